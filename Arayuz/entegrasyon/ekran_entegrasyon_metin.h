#pragma once
// What the integration board shows, without a widget: a company row's summary and cell texts,
// the filter-aware header titles, the last-query test, the scope suffix of the query buttons
// and the page's notes.
#include "Altyapi/json_yazici.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace arayuz::entegrasyon {

// One board row, built from the pool over the company's marked sources.
struct SatirOzeti {
    QString kaynak;    // "e-Fatura Alış 7 (+7) · e-Arşiv Alış —"
    QString ipucu;     // per source: label, line break, cell tooltip; blocks one empty line apart
    int belge = 0;     // distinct documents
    int yeni = 0;      // newly saved by Velon's fetch
    int hata = 0;      // marked sources in error
    QString zaman;     // latest query time YYYY-MM-DD HH:MM:SS, or empty
    int elenen = 0;    // duplicates merged
    QList<altyapi::Json> belgeler;
};
SatirOzeti _kaynak_metni(const altyapi::Json& havuz, const QString& sirket_id);

// Whether a row whose last query time is `zaman` passes the last-query choice `gun` (nothing:
// every row; 0 or more: queried within that many days up to today; -1: never queried; any other
// negative: never queried or older than its absolute value).
bool son_sorgu_uyar(const QString& zaman, std::optional<int> gun, const QDate& bugun = QDate());

// Cell texts of a row.
QString kaynak_ipucu(const SatirOzeti& s);
QString zaman_metni(const QString& zaman);
QString fatura_metni(const SatirOzeti& s);
QString fatura_ipucu(const SatirOzeti& s);
QString tevkifat_metni(int adet);
QString tevkifat_ipucu(int adet);

// The short period name of a period label: "tüm tarihler" for every date, else the label cut
// before its first " (".
QString donem_kisa_metni(const QString& veri, const QString& etiket);
// Header titles of the "ALIŞ TEVKİFAT" and "SON SORGU" columns.
QString tevkifat_basligi(const QString& donem_kisa, bool suzgec);
QString tevkifat_baslik_ipucu(const QString& donem_etiketi);
QString son_sorgu_basligi(bool etkin);
// " (%d tikli)", " (tümü %d)" or nothing.
QString kapsam_eki(int tikli, int toplam);
// "%d / %d eklenen firma", with the hidden count when there is one.
QString alt_not(int gorunen, int toplam, int gizli);
// The empty board's note, naming the company-store companies when there are any.
QString bos_not(int program_firmasi);

} // namespace arayuz::entegrasyon
