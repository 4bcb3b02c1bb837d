#pragma once
// The preview window of an integrator's Excel invoice list, opened after the reading job has
// read it: the title row and the columns of the five fixed fields as the reader (or the AI)
// found them, corrected in place, the rows as they read with that mapping, and the ledger the
// list goes to. Every correction derives the records again from the cells already read; the
// window asks the AI nothing and writes nothing — the caller takes the preview in when `kabul`
// is set.
#include "Cekirdek/fatura/fatura_akis.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace arayuz::diyalog_fatura_excel {

using altyapi::Json;
using cekirdek::fatura_akis::Onizleme;

// Rows shown in the preview table, and the widest column in pixels.
inline constexpr int ONIZLEME_SATIR = 60;
inline constexpr int _SUTUN_AZAMI = 240;

// "YYYY-MM-DD" as "DD.MM.YYYY"; any other value trimmed.
QString iso_tarih(const QString& metin);
// The screen text of a list's own column value: empty for nothing, money format for a number,
// "Evet"/"Hayır" for a truth value, the text otherwise.
QString hucre_metni(const Json& deger);

// ---- Texts of the window, without a window ----

// A column's letter: A … Z for the first 26 columns (index from 0), then its number from 1.
QString sutun_harfi(int indis);
// An entry of a fixed field's box: the column's title, two blanks and the letter in brackets.
QString rol_kutusu_metni(const cekirdek::fatura_excel::Sutun& sutun);
// The mapping note: who made the mapping, the reading's AI note and the mapping's notes.
QString esleme_notu(const Onizleme& o);
// The line above the table naming the list's own columns.
QString kisim2_metni(const Onizleme& o);
// The note beside the ledger box: (text, warning).
QPair<QString, bool> yon_notu(const QString& ipucu, const QString& yon);
// The status line under the table: (text, warning).
QPair<QString, bool> durum_metni(const Onizleme& o);
// The import button's caption.
QString ice_al_metni(const Onizleme& o);

class FaturaExcelDiyalogu : public QDialog {
    Q_OBJECT
public:
    explicit FaturaExcelDiyalogu(const Onizleme& onizleme, QWidget* ust = nullptr);

    Onizleme O;
    bool kabul = false;

    void _sayfa_degisti();
    void _baslik_degisti();
    void _rol_degisti();
    void _yon_degisti();
    void _tazele();

    QLabel* esleme_etiketi = nullptr;
    QComboBox* yon_kutusu = nullptr;
    QLabel* yon_etiketi = nullptr;
    QComboBox* sayfa_kutusu = nullptr;
    QSpinBox* baslik_kutusu = nullptr;
    QList<QPair<QString, QComboBox*>> rol_kutulari;  // fixed field code -> its box, in field order
    QLabel* kisim2_etiketi = nullptr;
    QTableWidget* tablo = nullptr;
    QLabel* durum = nullptr;
    QPushButton* dugme_al = nullptr;
    QPushButton* dugme_vazgec = nullptr;

private:
    void tabloyu_doldur();
    void yon_notunu_yaz();
    QList<QPair<QString, int>> secim() const;
    int baslik_satiri_ekranda() const;
    bool kuruluyor_ = false;
};

} // namespace arayuz::diyalog_fatura_excel
