#pragma once
// `--musteri-tablosu <JSON> [--yil <year>] [--sinif <codes>]`: Velon's customer list ("Müşteri
// Listesi") read into a JSON file of company records (Velon's company id, names, tax office,
// tax or ID number, dates). A year or classes narrow the list through Velon's own filter, and a
// list whose filter cannot be proven is never handed over: an unfiltered list would give
// companies the wrong book type. The job only reads; the file is written once at the end, to
// the path given (the caller's private temporary folder), and nowhere else.
#include "Altyapi/json_yazici.h"
#include "Velon_Gonder/surucu.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace velon_robot {

// Velon's class codes of the customer list and their names, in order.
const QList<QPair<QString, QString>>& VELON_SINIFLARI();
// Folded header keys and the record fields they fill, in matching order.
const QList<QPair<QString, QString>>& _MUSTERI_ALANLARI();

QString _MUSTERI_FILTRE_JS();
QString _MUSTERI_TABLO_JS();
QString _MUSTERI_FILTRE_KUR_JS();

// The filtered list's address: the menu address, "&" or "?", then
// "time=<ms>&yil=<year>&durum=&sinif=<class>&edefter=".
QString musteri_filtre_adresi(const QString& menu_adresi, const QString& yil, const QString& sinif, qint64 zaman_ms);
// The raw value of a query parameter of the address, or nothing when absent.
std::optional<QString> _adres_parametresi(const QString& adres, const QString& ad);

// One reading of the filter screen.
struct MusteriFiltreOkumasi {
    QString hazir;                 // the document's ready state
    std::optional<QString> yil;    // the year box's value; none without the box
    std::optional<QString> sinif;  // the class box's value; none without the box
    QString adres;
    QString metin;
    QString hata;                  // the script's failure
    bool dustu = false;            // the tab shows the login page
    bool takildi = false;          // the document never completed: Velon did not answer
};
// Whether the filter is proven: the boxes show the year and class; or, only when Velon's own
// filter function built the address, the address's `yil` and `sinif` do.
bool filtre_uygulandi_mi(const MusteriFiltreOkumasi& okuma, const QString& yil, const QString& sinif, bool velon_kurdu);

// The table as read: (company id, cell texts) rows and the header texts.
struct MusteriTablosu {
    QList<QPair<QString, QStringList>> satirlar;
    QStringList basliklar;
    QString hata;
};
// Company records from headers and rows (every value text, leading zeros kept).
QList<altyapi::Json> musteri_kayitlari_ayikla(const QStringList& basliklar, const QList<QPair<QString, QStringList>>& satirlar);

MusteriFiltreOkumasi _musteri_filtre_bekle(Surucu& s, double sure_sn = 25);
MusteriTablosu _musteri_satirlari_oku(Surucu& s, bool bos_olabilir, double sure_sn = 20);
// A session problem of a filter reading: its exit code (4), or nothing.
std::optional<int> _oturum_sorunu(std::unique_ptr<Surucu>& s, const MusteriFiltreOkumasi& okuma, const QString& kayit_dizini);

// The job; its exit code.
int musteri_tablosu(const QString& yol, const QString& yil, const QStringList& siniflar);

} // namespace velon_robot
