#pragma once
// The inter-bank transfer book `Fis_Raporu/virman_defteri.json` (which account's voucher
// booked a transfer) and the batch run's transfer detections `Fis_Raporu/virman_tespit.json`.
#include "Banka_Aktarim/ekstre.h"

#include <QMap>

namespace banka_aktarim {

inline constexpr int VIRMAN_GUN_TOLERANS = 2;

QString virman_defteri_yolu(const QString& dizin);
QString virman_tespit_yolu(const QString& dizin);

// Book records; a missing file gives an empty list. With `siki` a file that exists but
// cannot be parsed, or that is not the book (not an object, `kayitlar` not a list of
// records), stops with a sentence (production must not rewrite it); without it, such a
// file reads as empty.
QList<Json> virman_defteri_oku(const QString& dizin, bool siki = false);

// Replaces the records written by `hesap_kodu` with `yeni_kayitlar`; with `aralik` only its
// records dated inside the (first day, last day) range are replaced. Returns the path;
// throws std::runtime_error when the write fails.
QString virman_defteri_yaz(const QString& dizin, const QString& hesap_kodu, QList<Json> yeni_kayitlar,
                           std::optional<QPair<QDate, QDate>> aralik = std::nullopt);

// Movements decided to another registered bank account get its code as `virman_kod`.
void virman_kodlarini_tamamla(HareketListesi& hareketler, const QList<BankaHesabi>& hesaplar, const QString& hesap_kodu);

// Movement position -> matched book record (a copy carrying `gevsek`).
QMap<int, Json> virman_eslestir(const HareketListesi& hareketler, const QList<Json>& defter, const QString& hesap_kodu);

QList<Json> virman_tespit_oku(const QString& dizin);

// The pair of a detection: its two account codes in ascending order (a missing leg counts as
// an empty code).
QPair<QString, QString> _tespit_cifti(const Json& tespit);

// Keeps the stored detections whose account pair (either order) is none of `ciftler`,
// appends `tespitler` and writes the file atomically. A file that exists but cannot be read
// as the detections is first copied aside as `virman_tespit.json.bozuk-<time>`, so that the
// rewrite loses nothing of it; when that copy fails nothing is written. Returns the path;
// throws std::runtime_error when the copy or the write fails.
QString virman_tespit_yaz(const QString& dizin, const QList<QPair<QString, QString>>& ciftler,
                          const QList<Json>& tespitler);

// Removes every stored detection whose `a` and `b` equal those of `tespit` (key order does
// not matter) and rewrites the rest. False, and the file left alone, when none was stored.
// Throws std::runtime_error when the write fails.
bool virman_tespit_sil(const QString& dizin, const Json& tespit);

// (number applied, detections that match nothing).
QPair<int, QList<Json>> virman_tespitlerini_uygula(const QString& dizin, const QString& hesap_kodu,
                                                   HareketListesi& hareketler, const QList<BankaHesabi>& hesaplar,
                                                   const QString& varsayilan_kod);

} // namespace banka_aktarim
