#pragma once
// The invoice core's learnings from Velon's journal: VAT matrix cells, invoice rules, a Z
// definition and the POS information line, proposed from the same filtered vouchers and the
// same context as the journal analysis's bank memory. The journal analysis knows nothing of
// them; the application installs them once at start:
//
//   cekirdek::fatura_yevmiye::yevmiye_ogrenimini_kur();
//   const yevmiye::YevmiyeAnaliz S = yevmiye::analiz(firma, yol);  // S.kdv_adaylar, S.z_oneri …
//
// Proposes only; every read of another store is soft.
#include "Cekirdek/banka/yevmiye.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::fatura_yevmiye {

using yevmiye::KdvAday;
using yevmiye::YevmiyeAnaliz;
using yevmiye::YevmiyeBaglam;
using yevmiye::YevmiyeFis;

// ---- Installing ------------------------------------------------------------------------------

// The name the learnings are installed under in the journal analysis.
inline const QString EK_ANALIZ_ADI = QStringLiteral("fatura");
// Installs the invoice, Z and POS learnings (in this order) into the journal analysis, and the
// VAT and rule sections below into the write of accepted learnings; a second call changes
// nothing.
void yevmiye_ogrenimini_kur();

// ---- Writing accepted VAT cells and invoice rules --------------------------------------------

// The accepted VAT cells against the matrix read afresh (a cell filled or an account used
// meanwhile is skipped), then the whole matrix through `kdv_tanim_yaz` in one call: all new
// cells or none. The number written.
int _kdv_yaz(const QString& firma, const QList<KdvAday>& adaylar, yevmiye::YevmiyeOgrenme& S);
// The rule a candidate becomes: `sira` 0, "<title> (yevmiyeden)" cut to 48, the key and the
// direction as conditions, `matrah`, `odeme` only when proposed, `kdv_turu`.
altyapi::Json _kural_kur(const yevmiye::KuralAday& aday);
// The accepted rules appended after the rules read afresh (a key already present skipped), in
// one write through `muhasebe_kural_yaz`; when the gate refuses the list, one rule at a time.
// The number written.
int _kurallari_yaz(const QString& firma, const QList<yevmiye::KuralAday>& adaylar, yevmiye::YevmiyeOgrenme& S);

// ---- The VAT candidate's type ------------------------------------------------------------------

// The type's display name (the code itself when the table lacks it) and its direction ("alis"
// or "satis"; empty when the table lacks the code).
QString kdv_tur_adi(const KdvAday& aday);
QString kdv_yonu(const KdvAday& aday);

// ---- Constants and formatters -----------------------------------------------------------------

// Document kinds of invoices: a voucher is an invoice voucher when a leg carries one.
const QStringList& _FATURA_TURLERI();
// Prefixes of goods and expense accounts, and of income accounts.
const QStringList& _GIDER_MAL_ONEK();
const QStringList& _GELIR_ONEK();
// Words never used in a rule key, beside the context's `eleme` words.
const QSet<QString>& _ANAHTAR_ELEME();

// "%20" for 20, "%1.5" for 1.5: a percent sign and the rate in its shortest form.
QString _oran_metni(double oran);
// A text between single quotes as the messages quote a key or a rule name ("'ABC'"); a text
// holding a single quote and no double quote goes between double quotes.
QString _tirnakli(const QString& metin);

// A counter that keeps its keys in first-seen order.
using Sayac = QList<QPair<QString, int>>;
void _say(Sayac& sayac, const QString& anahtar, int kac = 1);
// The key with the highest count; on equal counts the greatest key in text order.
QString _en_cok(const Sayac& sayac);

// ---- Invoice vouchers -------------------------------------------------------------------------

// Amounts per account code in first-seen order.
using Tutarlar = QList<QPair<QString, double>>;
// One invoice of an invoice voucher (one document number).
struct FaturaKalemi {
    QString no;      // the document number, empty for legs without one
    QString unvan;   // the most frequent leg detail
    Tutarlar matrah; // base account -> summed absolute amount
    Tutarlar cari;   // current account -> summed absolute amount
    QStringList kdv; // codes of its VAT legs, one per leg
};

// "alis", "satis" or empty (not an invoice voucher, or no direction can be told).
QString _fatura_yonu(const YevmiyeFis& fis);
// The invoices of a voucher of that direction, in first-seen order of their numbers.
QList<FaturaKalemi> _fatura_kalemleri(const YevmiyeFis& fis, const QString& yon);
// The VAT cell (rate, type) of a 191/391 account, or none.
std::optional<QPair<double, QString>> _kdv_sinifla(const QString& kod, const QString& ad);
// The rate of an account from its name or its code's last part, or none.
std::optional<double> _oran_bul(const QString& kod, const QString& ad);
// The rule key of a title: its first two distinctive words, joined by a blank.
QString _cari_anahtari(const QString& ad, const YevmiyeBaglam& C);
// A document number folded, only digits and the letters A-Z kept.
QString _no_anahtari(const QString& no);

// One invoice of the invoice centre as the index keeps it.
struct MerkezFatura {
    QString vkn;
    QString unvan;
    QString yon;
};
// The invoice centre's invoices by the number key of their invoice number (the first of a key
// wins); empty on any failure.
QHash<QString, MerkezFatura> _merkez_dizini(const QString& firma);

// ---- The analysers -----------------------------------------------------------------------------

// The invoice, Z and POS analysers: run on the filtered vouchers after the bank memory, in
// this order; each fills its own fields of the result.
void _fatura_analiz(const QList<YevmiyeFis>& fisler, const YevmiyeBaglam& C, YevmiyeAnaliz& S);
void _z_analiz(const QList<YevmiyeFis>& fisler, const YevmiyeBaglam& C, YevmiyeAnaliz& S);
void _pos_analiz(const QList<YevmiyeFis>& fisler, const YevmiyeBaglam& C, YevmiyeAnaliz& S);

} // namespace cekirdek::fatura_yevmiye
