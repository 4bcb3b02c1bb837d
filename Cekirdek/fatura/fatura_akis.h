#pragma once
// The invoice flow's file names (fatura_dosyalari.h) and the dropping of its in-memory data,
// as the company store uses them. The invoice pool, its imported lists and its caches are
// built with the invoice core; until then the company store sees a company without invoice
// data and dropping the caches drops nothing. Beside them, what journal learning reads of the invoice core: the VAT
// types, the VAT matrix and the invoice rules of the rule file, the rule test and the
// counterparty search on the chart.
#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Cekirdek/firma/fatura_dosyalari.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::fatura_akis {

using altyapi::Json;

// Drops the invoice core's in-memory data of the company `ad`; without a company, empties
// the flow's chart, accounting-context and office-pool caches. Never fails, also when there
// is nothing to drop. The company store reaches it as its `fatura` flow cache.
void onbellegi_dus(const QString& ad = {});

// ---- VAT types and the VAT matrix -------------------------------------------------------------

// One VAT type: code, display name, direction ("alis" or "satis"), account prefix and the
// name keys that recognise it in an account name.
struct KdvTuru {
    QString kod;
    QString ad;
    QString yon;
    QString onek;
    QStringList anahtarlar;
};
// The VAT types in table order.
const QList<KdvTuru>& KDV_TURLERI();
// Code -> display name, code -> direction.
const QHash<QString, QString>& KDV_TUR_ADLARI();
const QHash<QString, QString>& KDV_TUR_YONU();
// The default type of a direction: "alis" -> "yurtici", "satis" -> "normal".
const QHash<QString, QString>& KDV_VARSAYILAN();

// The first rate written with a percent sign before or after a number ("%20", "%1,5", "18 %")
// that lies between 0 and 100; nothing otherwise (a number without a percent sign is no rate).
std::optional<double> oran_ayikla(const QString& metin);

// The company's VAT matrix cells from key `kdv` of the invoice rule file, each
// {oran (2 decimals), tur, hesap {kod, ad}}; rows of the older two-role form
// ({hesaplanan, indirilecek}) read as a `normal` and a `yurtici` cell; unknown types and
// cells without an account are dropped; sorted by rate, then type order. No file: no cells.
// A file that cannot be read raises its reader's failure (fis_ortak::JsonOkumaHatasi).
QList<Json> kdv_tanimlari(const QString& firma);

// ---- Invoice rules ------------------------------------------------------------------------------

// The company's invoice rules from key `muhasebe_kurallari`: objects with at least one
// condition object, `sira` a whole number (its place from 1 when missing), account fields as
// trimmed {kod, ad}, `kdv_turu` only when it is a VAT type; sorted by `sira`. No file: none.
// A file that cannot be read raises its reader's failure.
QList<Json> muhasebe_kurallari(const QString& firma);

// True when every condition of the rule holds for the record (a rule without conditions never
// holds). Field "yon" reads "Alım Faturaları" or "Satış Faturaları" from the record's `yon`;
// "*" any text field of the record; other fields the record's value of that key.
bool kural_uydu(const Json& kural, const Json& kayit);

// Every invoice of the invoice centre as a rule record ({yon, unvan, vkn, fatura_tipi,
// fatura_no, tarih, kaynak, alanlar}). Only the invoice centre writes its invoices; until it
// exists a company has none.
QList<Json> merkez_kural_kayitlari(const QString& firma);

// ---- Counterparty search ---------------------------------------------------------------------

// The accounting context of a company as the counterparty search needs it: the chart and the
// matchable current-account records with their matching settings. `hazir` when the chart
// could be read.
struct MuhasebeBaglami {
    bool hazir = false;
    banka_aktarim::HesapPlani plan;
    QList<banka_aktarim::CariKayit> kayitlar;
    int en_az = 2;
    int tek_kelime_min = 6;
    int kirpik_harf = 0;
};
MuhasebeBaglami muhasebe_baglami(const QString& firma);

struct CariBulgu {
    QString kod;
    QString ad;
    QString iz;  // the words that matched
};
// The counterparty card of a title with the bank engine's word matcher: the card's first
// distinctive word must stand in the title, and the card class must fit the direction (a
// negative amount is a purchase: cards 3xx and 4xx; a positive one a sale: 1xx and 2xx). One
// card or none; never fails on data.
std::optional<CariBulgu> cari_hesap_bul(const MuhasebeBaglami& B, const QString& unvan, double tutar);

} // namespace cekirdek::fatura_akis
