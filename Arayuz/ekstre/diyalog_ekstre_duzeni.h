#pragma once
// The statement-layout window (`EkstreDuzeniDiyalogu`): the column roles of a PDF bank
// statement whose header the engine does not know. The user (or the AI, from the header texts
// alone) gives every column a role; the preview reads the statement with that mapping and
// proves it by the balance chain; a green preview can be saved as a layout of the bank, keyed
// by the header row's signature, in the program's layouts file. Only a successful save closes
// the window as accepted (`kaydedildi`).
//
//   diyalog_ekstre_duzeni::EkstreDuzeniDiyalogu d(pdf_yolu, this);
//   if (modal::ac(d) == QDialog::Accepted && d.kaydedildi) bildir(DUZEN_KAYDEDILDI);
#include "Cekirdek/firma/ekstre_duzen.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace arayuz::isciler {
class IsYurutucu;
}

namespace arayuz::diyalog_ekstre_duzeni {

// The option boxes: (value, text) in order.
extern const QList<QPair<QString, QString>> ONDALIK;
extern const QList<QPair<QString, QString>> SIRA;
extern const QList<QPair<QString, QString>> TASMA;

// A word-wrapped label that reports its height for the available width.
QLabel* _sarmali(const QString& metin, QWidget* ust);

class EkstreDuzeniDiyalogu : public QDialog {
    Q_OBJECT
public:
    static inline const QString YZ_EKI = QStringLiteral(
        "  — roller YAPAY ZEKÂ önerisidir; bant yeşilse kaydedebilirsiniz, değilse elle düzeltin.");
    static inline const QString SECENEK_EKI = QStringLiteral(" — seçenek değişti, 'Önizle' deyin");

    // `duzen_yolu`: the layouts file (the program's own by default).
    explicit EkstreDuzeniDiyalogu(const QString& yol, QWidget* parent = nullptr, const QString& duzen_yolu = {});
    ~EkstreDuzeniDiyalogu() override;

    // The chosen role of every column in order (empty for an unused column).
    QStringList roller() const;
    // Reads the statement with the mapping and shows it.
    void onizle();
    // Waits for a running suggestion before closing.
    void done(int sonuc) override;

    bool kaydedildi = false;

    // ---- Inside, open for tests ----
    QString yol, duzen_yolu;
    cekirdek::ekstre_duzen::Analiz analiz;
    cekirdek::ekstre_duzen::Onizleme son;
    QList<QPair<cekirdek::ekstre_duzen::Sutun, QComboBox*>> _kutular;
    QPointer<isciler::IsYurutucu> _yz_yurutucu;
    int _yz_aday = -1;
    bool _bayat = false;  // an option changed after the last preview

    QComboBox* aday_kutusu;
    QPushButton* dugme_yz;
    QPushButton* dugme_sil;
    QGroupBox* grup_sutunlar;
    QWidget* form_alani;
    QFormLayout* form;
    QLabel* zorunlu;
    QTableWidget* tablo;
    QComboBox *kutu_ondalik, *kutu_sira, *kutu_tasma;
    QLineEdit* ad;
    QLabel* bant;
    QPushButton *dugme_onizle, *dugme_kaydet, *dugme_vazgec;

    const cekirdek::ekstre_duzen::Aday* _aday() const;
    void _analiz();
    void _aday_degisti();
    void _yz_oner();
    void _yz_bitti(const QStringList& roller);
    void _yz_hata(const QString& mesaj);
    void _kaydet();
    void _tanimi_sil();
    void _bant(const QString& metin, const QString& tur);
    void _secenek_degisti();
};

} // namespace arayuz::diyalog_ekstre_duzeni
