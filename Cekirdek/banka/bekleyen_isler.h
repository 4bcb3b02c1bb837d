#pragma once
// The office's pending jobs: what has to be done today, across all companies. The facts are
// already on disk — the last-run records know audit results, the upload ledger knows periods
// that never reached Velon, the output badges know stale voucher files, the Z pool knows
// records awaiting approval, the integration pool knows query errors and unbooked invoices.
// This module turns each finding into a job with a type, a level, a target screen and an
// instruction, and orders them by priority. The integration board sits above this module:
// its jobs come from the reader it installs (`entegrasyon_okuyucusunu_ayarla`).
//
// It only reads: no engine runs, no statement is opened, no file is written, no lock is
// taken, no state is kept between calls. Reading failures never escape and are never
// reported as a zero count: an unreadable ledger or Z pool becomes a job of its own.
// Also here: the home page's label pills, recent operations and relative time texts.
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace cekirdek::bekleyen_isler {

// Job types in priority order: a lower number is more urgent.
inline constexpr int HATA = 0;
inline constexpr int GONDERILMEDI = 1;
inline constexpr int BAYAT = 2;
inline constexpr int BAKILMALI = 3;
inline constexpr int MUTABAKAT = 4;
inline constexpr int URETILMEDI = 5;
inline constexpr int ONAY = 6;
inline constexpr int ENT_HATA = 7;
inline constexpr int ENT_MUHASEBE = 8;

// Levels.
inline const QString S_HATA = QStringLiteral("hata");
inline const QString S_UYARI = QStringLiteral("uyari");
inline const QString S_EYLEM = QStringLiteral("eylem");
inline const QString S_OK = QStringLiteral("ok");

// Targets: the company page, its Z report tab, the integration page.
inline const QString H_FIRMA = QStringLiteral("firma");
inline const QString H_Z = QStringLiteral("z");
inline const QString H_ENTEGRASYON = QStringLiteral("entegrasyon");

// Type -> level, target, instruction, group title, unit (types without a unit are absent).
const std::map<int, QString>& SEVIYE();
const std::map<int, QString>& HEDEF();
const std::map<int, QString>& EYLEM();
const std::map<int, QString>& GRUP_BASLIK();
const std::map<int, QString>& GRUP_BIRIM();

// The tables with the fallback of an unknown type: level `eylem`, target `firma`, no
// instruction, the title "Bekleyen işler", no unit.
QString seviye(int tur);
QString hedef(int tur);
QString eylem(int tur);
QString grup_basligi(int tur);
QString grup_birimi(int tur);

// The own instruction of the jobs that report an unreadable record file.
extern const QString TEKRAR_DENE;

// One account to rerun: (company key, account code, bank rule file).
struct CalistirmaHedefi {
    QString firma;
    QString hesap;
    QString kural_yolu;
    bool operator==(const CalistirmaHedefi&) const = default;
};

// One pending job.
struct Is {
    int tur = HATA;
    QString seviye;
    QString hedef;
    QString firma;       // company key; for integration jobs the pool's company name
    QString metin;       // one-line text
    QString ayrinti;     // detail (tooltip)
    QString hesap;       // bank account code, or empty
    QString kural_yolu;  // rule file of that account, or empty
    QString eylem;       // instruction: the type's unless the job carries its own
    std::optional<int> sayi;            // count behind the job, or none
    QList<CalistirmaHedefi> hedefler;   // run targets (stale-file jobs only)
    QString sirket_id;                  // integration jobs: the Velon company id
    bool operator==(const Is&) const = default;
};

// The jobs of one type, for a card of the home page.
struct Grup {
    int tur = HATA;
    QString kategori;  // "ofis" or "banka"
    QString seviye;
    QString baslik;
    QString eylem;
    QList<Is> isler;       // in list order
    int firma_sayisi = 0;  // distinct companies
    int toplam = 0;        // sum of the jobs' non-zero counts
    QString birim;         // unit, or empty
    QList<CalistirmaHedefi> hedefler;
};

// One recent operation of the home page.
struct SonIslem {
    QString firma;
    QString tarih;   // YYYY-MM-DD HH:MM
    QString metin;
    QString seviye;  // hata, uyari or ok
    bool operator==(const SonIslem&) const = default;
};

// A job of type `tur` with the type's level, target and instruction.
Is yeni_is(int tur, const QString& firma, const QString& metin, const QString& ayrinti = {});

// The company's Z records awaiting approval: 0 without a Z rule file; the working records
// whose `durum` is not approved; none when the pool cannot be read.
std::optional<int> z_onay_bekleyen(const firma::Firma& f);
std::optional<int> z_onay_bekleyen(const QString& firma);

// The jobs of one company, in the order of its findings. `ciktilar` are the company's outputs
// when the caller has listed them already; otherwise they are listed here (a failure counts
// as no outputs). The records of the company record `f` are used as loaded; the upload ledger
// and the Z pool are read here. A record without folder is found by its key, which must pass
// the key guard (DegerHatasi).
QList<Is> firma_isleri(const firma::Firma& f, const std::optional<QList<firma::Cikti>>& ciktilar = std::nullopt);
// The one job of a company whose records could not be read: type HATA, "kayıtları okunamadı",
// with the TEKRAR_DENE instruction.
Is kayitlari_okunamadi_isi(const QString& firma);
// The jobs of the integration pool under the data root `kok` (the current one when empty),
// as the installed integration reader gives them; empty on any failure and without a reader.
QList<Is> entegrasyon_isleri(const QString& kok = {});

// Reads the integration jobs (types ENT_HATA and ENT_MUHASEBE) under the data root it is given
// (the current one when empty); one that throws gives no jobs.
using EntegrasyonOkuyucu = std::function<QList<Is>(const QString& kok)>;
// Installs the integration reader, replacing an earlier one; an empty function removes it,
// and there are no integration jobs, as for an office that does not use integration. Safe
// from any thread.
void entegrasyon_okuyucusunu_ayarla(EntegrasyonOkuyucu okuyucu);
// All jobs of all companies and the integration jobs, in priority order; cut to `en_fazla`
// after sorting when it is positive.
QList<Is> bekleyen_isler(int en_fazla = 0);

// Sorts in place by (type, company key), stably, and returns the list.
QList<Is>& sirala(QList<Is>& isler);
// The pending-jobs card header: "Bekleyen iş yok" or "1 hata · 1 yapılacak · 2 bakılmalı".
QString ozet(const QList<Is>& isler);
// One group per type, ascending.
QList<Grup> grupla(const QList<Is>& isler);
// "ofis" for the integration types, "banka" for all others.
QString grup_kategorisi(int tur);
// The company label pill of a job on a group card.
QString etiket(const Is& i);
// The name shortened to at most `sinir` characters, ending in "…" when cut.
QString kisa_firma_adi(const QString& ad, int sinir = 22);
// The latest runs of the companies (already loaded records only), newest first, at most `adet`.
QList<SonIslem> son_islemler(const QList<firma::Firma>& firmalar, int adet = 6);
// "bugün 17:22", "dün 17:22", "03.05 17:22"; a text that begins with no ISO date unchanged.
QString zaman_metni(const QString& tarih, const QDate& bugun = QDate::currentDate());

} // namespace cekirdek::bekleyen_isler
