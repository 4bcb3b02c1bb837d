#pragma once
// The free-voucher document correction window: one document beside the values read from it —
// date, type, number, seller, tax number, total, the VAT split, the direction — and a manual
// base or counter account for this document only. It writes no file: "Kaydet" hands the
// fields to the pool's gate `kayit_onayla`, which stores them, re-resolves the accounts and
// returns the record's data problems.
//
// The two account buttons hold only a manual choice: an account a definition resolved is
// never copied into them (a copy would become a manual choice and pin the document to the old
// account after the definition changes). An empty button means "from the definitions".
//
// The save's checks are a plain function from the field texts to the fields or the refusal
// sentence (`kayit_alanlari`), tested without a window.
#include "Altyapi/json_yazici.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <variant>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QVBoxLayout;

namespace arayuz::diyalog_serbest_onay {

using altyapi::Json;
using Hesap = QPair<QString, QString>;

// The seven document types in the type box's order: (key, name).
const QList<QPair<QString, QString>>& TURLER();

inline const QString BOS_HESAP = QStringLiteral("— tanımlardan (seçmek için tıklayın)");

// What the save reads from the window, as typed.
struct OnayGirdisi {
    QString tarih;
    QString tur;
    QString belge_no;
    QString satici;
    QString vkn;
    QString toplam;
    bool kdv_ayristir = true;
    QList<QPair<QString, QString>> kdv;  // (rate cell, amount cell), top to bottom
    QString yon;                          // "gider" or "gelir"
    Hesap hesap, hesap_ilk;               // the manual base account now and at opening
    Hesap karsi, karsi_ilk;               // the manual counter account now and at opening
};

// The fields for `kayit_onayla`, or the sentence that refuses the save.
std::variant<Json, QString> kayit_alanlari(const OnayGirdisi& g);

class SerbestOnayDiyalogu : public QDialog {
    Q_OBJECT
public:
    SerbestOnayDiyalogu(const QString& firma, const Json& kayit, QWidget* ust = nullptr);

    // The window's current input.
    OnayGirdisi girdi() const;
    // The save: checks, then the gate; accepts when the record was stored without problems.
    void kaydet();
    // An account button's gesture: the picker over the chart's selectable accounts.
    void hesap_sec(bool karsi_mi);
    // "Belgeyi Aç".
    void belgeyi_ac();

    // ---- Inside, open for tests ----
    Json kayit;
    QString belge_yolu;  // the document when it exists, else empty
    Hesap hesap, hesap_ilk, karsi, karsi_ilk;
    QScrollArea* resim_alani = nullptr;
    QLabel* resim = nullptr;
    QLabel* belge_notu = nullptr;
    QPushButton* dugme_ac = nullptr;
    QLineEdit *tarih, *belge_no, *satici, *vkn, *toplam;
    QComboBox *tur, *yon;
    QCheckBox* ayristir;
    QTableWidget* kdv_tablosu;
    QPushButton *dugme_oran, *dugme_hesap, *dugme_karsi, *dugme_kaydet, *dugme_vazgec;
    QLabel* uyari;

private:
    // The window's parts, built once by the constructor.
    void _belge_sutununu_kur(QHBoxLayout* yatay);
    void _alanlari_kur(QVBoxLayout* sag);
    void _kdv_kirilimini_kur(QVBoxLayout* sag);
    void _hesaplari_kur(QVBoxLayout* sag);
    void _not_ve_dugmeleri_kur(QVBoxLayout* sag);
    void _not(const QStringList& satirlar);
    void _hesap_yazilari();
    void _tur_degisti(int i);
    QString firma_;
};

} // namespace arayuz::diyalog_serbest_onay
