#pragma once
// Bank workflows: the frame every flow of a bank account shares (progress, the company-folder
// check, engine calls through the one bridge of paket.h), the publication of a produced file
// as a named copy in the template depot, the reconciliation run, and (with the bank run) the
// audit-only re-check and the saved summary of a bank account.
//
//   auto S = banka_akis::mutabakat_yap("ORNEK", [](int y, const QString& m) { ... });
//   if (S.temiz()) ...;  S.durum_metni();  S.veri["bakiye_farki"];
//
// A flow raises MotorHatasi with a finished sentence for every expected failure: an engine
// stop (its text trimmed), a missing program component, a file held open by another program,
// the company held by another run (firma::CalismaKilidi: every flow that writes into a company
// holds its run lock from the company-folder check to its end, so it stops before writing);
// any other fault propagates. A failed flow leaves no last-run record.
#include "Altyapi/json_yazici.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace cekirdek::banka_akis {

using altyapi::Json;

// Progress callback: whole percent and a Turkish message.
using Ilerleme = std::function<void(int yuzde, const QString& mesaj)>;

// Calls the callback when one is given.
void _bildir(const Ilerleme& ilerleme, int yuzde, const QString& mesaj);

// "Firma klasörü yok: %s" (the folder path).
QString firma_klasoru_yok_cumlesi(const QString& dizin);
// The company's folder through the one key guard (a bad key: DegerHatasi); raises MotorHatasi
// "Firma klasörü yok: %s" when it is not a folder.
QString firma_klasoru(const QString& firma);

// A production one of whose writes did not land (its report, its production record, its
// summary): the files it wrote before (`yazilanlar`: the voucher, its report) are removed, so
// that no tab shows a voucher as saved whose production failed, and it stops (MotorHatasi)
// with `cumle` and what became of them. A file that cannot be removed is named, never used.
[[noreturn]] void uretimi_geri_al(const QStringList& yazilanlar, const QString& cumle);
// Called inside a handler of a production's engine step: once the voucher stands (the first
// of `yazilanlar` named), it and its report go as above with the failure's sentence; before
// that the failure goes on unchanged.
[[noreturn]] void motor_hatasinda_geri_al(const QStringList& yazilanlar);
// Why a write step of a production did not land: the sentence `adim` returns, or that of the
// failure it raised; empty when it landed.
QString yazim_adimi(const std::function<QString()>& adim);
// A production's refusal when its last-run record (`gecmis::yaz`) did not land: the disk's
// or the writer's own reason, else that the file may be open in another program.
QString son_islem_cumlesi();

// ---- Publishing a produced file ----------------------------------------------------------------

// What a publication gives a record's three fields; all empty when nothing was published.
struct YayinAlanlari {
    QString durum;  // yeni, guncellendi or ayni
    QString yol;
    QString ad;
};

// The work of `sablonu_yayinla` once the record's defaults are resolved: nothing (fields
// untouched) when the produced file does not exist; empty fields on any failure (logged);
// else the publication. Never raises.
std::optional<YayinAlanlari> _yayinla(const QString& firma, const QString& dizin, const QString& tur,
                                      const QString& xlsx_yolu, const QString& hesap_kodu, const QString& donem,
                                      const QString& kural_yolu);

namespace ic {
template <class S>
QString xlsx_al(const S& k) {
    if constexpr (requires { QString(k.xlsx_yolu); }) return k.xlsx_yolu;
    else return {};
}
template <class S>
QString donem_al(const S& k) {
    if constexpr (requires { QString(k.donem); }) return k.donem;
    else return {};
}
template <class S>
QString kural_al(const S& k) {
    if constexpr (requires { QString(k.kural_yolu); }) return k.kural_yolu;
    else return {};
}
template <class S>
QString hesap_al(const S& k) {
    if constexpr (requires { QString(k.banka_hesabi.kod); }) return k.banka_hesabi.kod;
    else if constexpr (requires { QString(k.banka_hesabi.first); }) return k.banka_hesabi.first;
    else if constexpr (requires { QString(k.banka_hesabi->first); }) return k.banka_hesabi ? k.banka_hesabi->first : QString();
    else if constexpr (requires { QString(k.banka_hesabi->kod); }) return k.banka_hesabi ? k.banka_hesabi->kod : QString();
    else return {};
}
} // namespace ic

// Publishes the produced file of a flow's record `S` (any record with `firma` and the fields
// `yayin_durumu`, `yayin_yolu`, `yayin_adi`) as its named copy in the company's depot and
// returns the state (`yeni`, `guncellendi`, `ayni`), or empty. `dizin` is the company folder,
// `tur` the output kind ("banka", "kmh", "pos", ...). Left out or empty, `xlsx_yolu` and
// `donem` are the record's own; `hesap_kodu` not given is the code of the record's
// `banka_hesabi` (empty when it has none), an empty text leaves the account out of the name;
// `kural_yolu` not given is the record's own. A missing produced file returns empty and
// leaves the fields alone; any failure empties the three fields and returns empty; the flow
// goes on. The produced file stays where it is. Never raises.
template <class S>
QString sablonu_yayinla(S& kayit, const QString& dizin, const QString& tur, const QString& xlsx_yolu = {},
                        const std::optional<QString>& hesap_kodu = std::nullopt, const QString& donem = {},
                        const std::optional<QString>& kural_yolu = std::nullopt) {
    std::optional<YayinAlanlari> y;
    try {
        const QString dosya = xlsx_yolu.isEmpty() ? ic::xlsx_al(kayit) : xlsx_yolu;
        const QString kod = hesap_kodu ? *hesap_kodu : ic::hesap_al(kayit);
        const QString d = donem.isEmpty() ? ic::donem_al(kayit) : donem;
        const QString kural = kural_yolu ? *kural_yolu : ic::kural_al(kayit);
        y = _yayinla(kayit.firma, dizin, tur, dosya, kod, d, kural);
    } catch (...) {
        y = YayinAlanlari{};
    }
    if (!y) return {};
    kayit.yayin_durumu = y->durum;
    kayit.yayin_yolu = y->yol;
    kayit.yayin_adi = y->ad;
    return y->durum;
}

// ---- Reconciliation ------------------------------------------------------------------------------

// The record of one reconciliation run.
struct MutabakatSonucu {
    QString firma;     // company key
    QString dizin;     // company folder
    Json veri = Json::object();  // the reconciliation engine's result map itself; empty before a run
    QStringList gunluk;          // the engine's non-blank printed lines of this run
    QString yayin_durumu;        // the overdraft voucher's depot copy, when one was published
    QString yayin_yolu;
    QString yayin_adi;

    // The engine's one status sentence of `veri`; empty when `veri` is empty.
    QString durum_metni() const;
    // Reconciled: `veri` not empty, the unexplained difference below 0.05 in absolute value,
    // no statement-only and no sub-ledger-only movement (the engine's own criterion).
    bool temiz() const;
};

// Reconciles the bank account of `kural_yolu` (empty = the main account) with its sub-ledger
// (without one but with overdraft use, with the produced voucher), publishes the overdraft
// voucher as kind "kmh" when one was written (`fis_uret` false asks for none) and writes the
// last reconciliation. Raises MotorHatasi (see the head of this file); a failure writes no
// last-reconciliation record, a depot failure only leaves the publication fields empty.
MutabakatSonucu mutabakat_yap(const QString& firma, const Ilerleme& ilerleme = {}, const QString& kural_yolu = {},
                              bool fis_uret = true);

} // namespace cekirdek::banka_akis

// ---- The bank run ------------------------------------------------------------------------------
// The record is defined in aktarim_sonucu.h; callers of these include it.
namespace fis_ortak {
class HesapPlani;
}

namespace cekirdek::banka_akis {

struct AktarimSonucu;
struct DenetimSatiri;

// The full run of one bank account (`kural_yolu` empty: the main account): general rules,
// account rules and chart, the engine's voucher and transfer report, the audit from scratch and
// its report, then the follow-ups; every engine line of the run goes to `gunluk`, none to the
// process's standard output. Raises MotorHatasi (see the head of this file).
AktarimSonucu aktarim_yap(const QString& firma, const Ilerleme& ilerleme = {}, const QString& kural_yolu = {});

// The audit-only re-check ("Fişi Yeniden Denetle") of the voucher as it lies on disk, after
// a correction by hand: the rules and the chart, the audit from scratch and its report, the
// voucher part read from the file when it exists, the stored AI review and the last-run entry
// "yalnız denetim" (the pending count of the same period kept). Never touches the voucher,
// publishes nothing, writes no upload-ledger, POS, overdraft or archive row. Raises
// MotorHatasi like the bank run; a held file reads "…, okunamadı:" and asks to close
// "dosyayı". A failure writes no last-run entry.
AktarimSonucu denetim_yap(const QString& firma, const Ilerleme& ilerleme = {}, const QString& kural_yolu = {});

// The account's result rebuilt from stored files only (rules, chart, the newest bank voucher
// of the account, the last-run entry, the audit report, the stored AI review): no engine
// runs and no statement is read. None when the account has no bank voucher output or anything
// cannot be read; never raises. Unchanged files give the cached record itself (the AI review
// writes into that same instance).
std::shared_ptr<AktarimSonucu> kayitli_ozet(const QString& firma, const QString& kural_yolu = {});

// Names of the warning checks of the record's audit, in audit order (names only); the one name
// "denetim özeti okunamadı" when they cannot be read.
QStringList _uyari_basliklari(const AktarimSonucu& S);

// Drops the saved summaries of the company (every company's for an empty key); their number.
int onbellek_dus(const QString& firma = {});

// The rule summary of a record from the merged rules and the chart: chart codes, rule rows,
// missing codes, chart-rule warnings, counter-account choices, the company's other bank
// accounts and the frequent accounts. The run, the re-check and the saved summary share it.
void _kural_ozetini_doldur(AktarimSonucu& S, const altyapi::Json& kural, const fis_ortak::HesapPlani& plan);

// The AI review of a run's matches, asked for by the user: sends only the match groups no earlier
// review of the account covered, keeps earlier suspects of groups that still exist, stores the
// review for the account and returns the same record `sonuc`, updated in place. Never raises:
// every failure ends as a sentence in `yz_notu`. The company folder is the record's `dizin`
// (else `Firmalar/<firma>`), the rule path the given one, else the record's.
AktarimSonucu& yz_incele(const QString& firma, AktarimSonucu& sonuc, const Ilerleme& ilerleme = {},
                         const QString& kural_yolu = {});
// Loads the account's stored AI review into a record without any request; marks it stale when
// the account's inputs are more than a second newer than the review.
void _yz_kaydini_uygula(AktarimSonucu& S, const QString& dizin, const QString& firma, const QString& kural_yolu);

// The checks of a written audit report and its modification time (dd.MM.yyyy HH:mm, only when
// a check was found); nothing for an empty path, a missing, unreadable or non-UTF-8 file.
std::pair<QList<DenetimSatiri>, QString> _denetim_raporu_oku(const QString& yol);

} // namespace cekirdek::banka_akis
