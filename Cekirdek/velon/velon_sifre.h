#pragma once
// The result file of the Velon robot's "velon-sifreleri" report (Velon's tax-portal and
// e-Bildirge password lists of every customer): reserved in a fresh folder that only the current
// user can read, written sealed by the robot, read once by the application and deleted at once
// with its folder, whatever the job's end. The lists are never logged or kept.
#include "Altyapi/json_yazici.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace cekirdek::velon_sifre {

// The report kind.
inline const QString RAPOR_TURU = QStringLiteral("velon-sifreleri");

// A new file name "<onek><random>.json" in a fresh private folder (made now; the file is not);
// empty when no private folder can be made.
QString sonuc_yolu(const QString& onek);
// The map in the result file (empty when it is missing or cannot be read or unsealed); the file
// and its private folder are deleted in every case.
altyapi::Json sonuc_oku(const QString& yol);

// ---- One company's passwords from Velon's two raw tables ----------------------------------------
// Matching is by the company's Velon id, else by its Velon short name only when that short name
// is unique, so that one company's password never lands on another company's card. Nothing
// here raises or writes anything.

// Header word → field of a table, in default order.
using Sutunlar = QList<QPair<QString, QString>>;
const Sutunlar& GIB_SUTUN();
const Sutunlar& SGK_SUTUN();
// The four SGK fields, in order.
const QStringList& SGK_ALANLAR();
// Folding of names and header words: Turkish letters to plain ones, upper case, single blanks.
QString _kat(const QString& metin);
// The sentence of a table that was not read ("menu_yok", "yetki", "tablo_yok", else
// "okunamadı").
QString _DURUM(const QString& durum);

// The fields in the order of the text boxes on the screen (the default order when a header
// word is missing).
QStringList sutun_sirasi(const QStringList& basliklar, const Sutunlar& sutunlar);
// The resolved rows of one raw table: {ad, ids, <field>: value}; rows with another number of
// values are dropped.
QList<altyapi::Json> satirlar(const altyapi::Json& tablo, const Sutunlar& sutunlar);
// A name cut at the first " - " into (company, workplace); no " - ": (name, "").
QPair<QString, QString> _sirket_ve_isyeri(const QString& ad);
// The rows of the company and the reason when none may be taken.
struct Uyanlar {
    QList<altyapi::Json> satirlar;
    QString sebep;
};
using AdIslevi = std::function<QString(const altyapi::Json& satir)>;
Uyanlar _uyanlar(const QList<altyapi::Json>& satirlar, const QString& sirket_id, const QString& kisa_ad, bool tekil = true,
                 const AdIslevi& ad_fn = {});
// {gib: null | {kullanici, parola}, sgk: [{kullanici, isyeri_kodu, sistem_sifresi, isyeri_sifresi,
// isyeri}], notlar: [...], bilgiler: [...]} of one company.
altyapi::Json firma_sifreleri(const altyapi::Json& ham, const QString& sirket_id, const QString& kisa_ad, bool tekil = true);
// Whether at most one customer of the declaration pool's `musteriler` carries the short name.
bool tekil_mi(const altyapi::Json& havuz, const QString& kisa_ad);

} // namespace cekirdek::velon_sifre
