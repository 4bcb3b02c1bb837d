// Writing what the user accepted from the journal analysis, and the two month functions of
// downloading the journal from Velon.
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace cekirdek::yevmiye {

namespace ba = banka_aktarim;
using altyapi::Json;

// Builds the one-line summary from the parts that have something to report. With 3 learned lines,
// 120 records in total, 1 KDV cell and 2 skipped lines it gives "3 eşleştirme hafızaya alındı
// (toplam 120 kayıt) · 1 KDV hücresi tanımlandı · 2 atlandı". The skipped count is appended even
// when nothing was written.
QString YevmiyeOgrenme::durum_metni() const {
    QStringList p;
    if (!ogrenilen_satirlar.isEmpty())
        p << QStringLiteral("%1 eşleştirme hafızaya alındı (toplam %2 kayıt)")
                 .arg(QString::number(ogrenilen_satirlar.size()), QString::number(toplam_kayit));
    if (kdv_sayisi > 0) p << QStringLiteral("%1 KDV hücresi tanımlandı").arg(kdv_sayisi);
    if (kural_sayisi > 0) p << QStringLiteral("%1 fatura kuralı yazıldı").arg(kural_sayisi);
    if (z_yazildi) p << QStringLiteral("Z tanımı yazıldı");
    QString m = p.isEmpty() ? QStringLiteral("Yeni bir öğrenme yazılmadı") : p.join(QStringLiteral(" · "));
    if (!atlananlar.isEmpty()) m += QStringLiteral(" · %1 atlandı").arg(atlananlar.size());
    return m;
}

namespace {

struct EkYazimKaydi {
    QMutex kilit;
    EkYazim yazim;
};
// The function-local static is built on first use, so registering writers does not depend on the
// initialisation order of other source files.
EkYazimKaydi& _ek_yazim() {
    static EkYazimKaydi k;
    return k;
}
// Hands out a copy taken under the lock, so the writers run with the mutex free and one that calls
// ek_yazim_kur does not deadlock.
EkYazim _ek_yazim_al() {
    QMutexLocker k(&_ek_yazim().kilit);
    return _ek_yazim().yazim;
}

} // namespace

// Replaces the whole set at once; a run that has already taken its copy keeps using the earlier
// writers.
void ek_yazim_kur(EkYazim yazim) {
    QMutexLocker k(&_ek_yazim().kilit);
    _ek_yazim().yazim = std::move(yazim);
}

// Writes the Z definition only when no rule path is found for the firm, and returns true only
// after the write went through. An existing definition or a failed write becomes a line in
// S.atlananlar.
bool _z_yaz(const QString& firma, const ZOneri& oneri, YevmiyeOgrenme& S) {
    const std::optional<QString> var = _sessiz([&] { return z_akis::z_kural_yolu(firma); });
    if (var && !var->isEmpty()) {
        S.atlananlar << QStringLiteral("Z tanımı | zaten tanımlı — dokunulmadı");
        return false;
    }
    QList<z_akis::OranCifti> ciftler;
    for (const ZOneri::Cift& c : oneri.ciftler) ciftler.append({c.oran, {c.satis.kod, c.satis.ad}, {c.kdv.kod, c.kdv.ad}});
    QList<std::pair<QString, z_akis::Hesap>> tahsilat;
    for (const ZOneri::Tahsilat& t : oneri.tahsilat) tahsilat.append({t.tur, {t.hesap.kod, t.hesap.ad}});
    const z_akis::Hesap kopru = oneri.kopru ? z_akis::Hesap{oneri.kopru->kod, oneri.kopru->ad} : z_akis::Hesap{};
    // A failure here must not leave ogren: the bank memory may already be saved, and its counts
    // still have to reach the caller.
    try {
        z_akis::z_kural_yaz(firma, ciftler, tahsilat, kopru);
    } catch (const CumleliHata& e) {
        S.atlananlar << QStringLiteral("Z tanımı yazılamadı: %1").arg(e.cumle());
        return false;
    } catch (const std::exception& e) {
        S.atlananlar << QStringLiteral("Z tanımı yazılamadı: %1").arg(QString::fromUtf8(e.what()).trimmed());
        return false;
    }
    return true;
}

// Shorthand for accepting bank candidates alone; the other fields of the acceptance keep their
// defaults.
YevmiyeOgrenme ogren(const QString& firma, const QList<YevmiyeAday>& banka, const Ilerleme& ilerleme) {
    YevmiyeKabul k;
    k.banka = banka;
    return ogren(firma, k, ilerleme);
}

// Checks each bank candidate, saves the memory once, then runs the KDV, invoice rule and Z
// sections in that order. A rejected candidate is noted in atlananlar and does not stop the rest.
YevmiyeOgrenme ogren(const QString& firma, const YevmiyeKabul& kabuller, const Ilerleme& ilerleme) {
    const QString dizin = _firma_dizini(firma);
    _isletme_kapisi(dizin);
    // Lives until the function returns, so reading, changing and saving the memory all fall within
    // one hold of the lock.
    const firma::CalismaKilidi kilit(dizin);

    banka_akis::_bildir(ilerleme, 10, QStringLiteral("Hesap planı ve hafıza okunuyor…"));
    YevmiyeBaglam C = _baglam(dizin, firma);
    // The engine's writer replaces the whole file: a store that exists but could not be read
    // would be replaced by the new records alone. Read it again for the write, and stop naming
    // the file when it still cannot be read.
    if (C.ogrenilen_okunamadi && !kabuller.banka.isEmpty()) {
        // Needed only with bank candidates, because without them nothing below saves the memory.
        C.ogrenilen = ogrenme::yazilacak_hafiza(dizin);
        C.ogrenilen_okunamadi = false;
    }

    YevmiyeOgrenme R;
    R.firma = firma;
    const QDateTime simdi = QDateTime::currentDateTime();
    for (const YevmiyeAday& a : kabuller.banka) {
        // Shortened for the messages only; the checks and the record key use the full text.
        const QString pi40 = a.pi.left(40);
        if (C.banka_kodlar.contains(a.hesap) || C.vars_kodlar.contains(a.hesap)) {
            R.atlananlar << QStringLiteral("%1 → %2 | banka/bekleyen hesaba öğrenme yapılmaz").arg(pi40, a.hesap);
            continue;
        }
        const ba::ogren::Dogrulama d = ba::ogren::ogrenme_dogrula(a.pi, a.hesap, C);
        if (!d.gecerli) {
            R.atlananlar << QStringLiteral("%1 → %2 | %3").arg(pi40, a.hesap, d.sebep);
            continue;
        }
        const std::string anahtar = altyapi::ss(a.pi);
        // A known key with the same account goes on to kayit_yap; one with another account is left
        // as it is. If the memory holds 120.01 and the candidate says 320.05, the candidate is
        // skipped and 120.01 is named in the message.
        if (C.ogrenilen.kayitlar.contains(anahtar)) {
            const QString kayitli =
                fis_ortak::json_metin(fis_ortak::json_al(C.ogrenilen.kayitlar.at(anahtar), "hesap")).trimmed();
            if (kayitli != a.hesap) {
                R.atlananlar << QStringLiteral("%1 | hafızada farklı karar var (%2) — ezilmedi")
                                    .arg(pi40, kayitli.isEmpty() ? QStringLiteral("?") : kayitli);
                continue;
            }
        }
        // A candidate without a valid last date is recorded with the start time of this run, the
        // same for all such candidates.
        const QString durum =
            ba::ogren::kayit_yap(C, a.pi, a.hesap, a.son.isValid() ? a.son : simdi, a.ornek, KAYNAK, a.adet);
        R.ogrenilen_satirlar << QStringLiteral("ÖĞRENİLDİ (%1): %2 → %3 %4").arg(durum, pi40, a.hesap, C.plan.ad(a.hesap));
    }

    // When every candidate was rejected the memory file is not rewritten.
    if (!R.ogrenilen_satirlar.isEmpty()) {
        banka_akis::_bildir(ilerleme, 55, QStringLiteral("Hafıza kaydediliyor…"));
        // The sentence is kept but the run ends here, so none of the sections below is written
        // after a failed memory save.
        try {
            ba::ogrenilen_kaydet(dizin, C.ogrenilen, C.firma_adi);
        } catch (const altyapi::MotorDurdu& e) {
            throw MotorHatasi(e.cumle());
        }
    }
    // Counts the whole memory, including records from before this run.
    R.toplam_kayit = int(C.ogrenilen.kayitlar.size());

    // Each section reads its store afresh right before its gate: what a definition window
    // saved since the analysis survives. The job slot runs this behind its window-modal
    // progress dialog, so no window of this program saves in between.
    const EkYazim ek = _ek_yazim_al();
    if (!kabuller.kdv.isEmpty()) {
        banka_akis::_bildir(ilerleme, 70, QStringLiteral("KDV tanımları yazılıyor…"));
        // The writer also receives R, so it can add its own skipped lines; when none is
        // registered, the section is reported as skipped.
        if (ek.kdv) R.kdv_sayisi = ek.kdv(firma, kabuller.kdv, R);
        else R.atlananlar << QStringLiteral("KDV tanımları yazılamadı: fatura tanımları bu çalışmada yüklü değil");
    }
    if (!kabuller.kurallar.isEmpty()) {
        banka_akis::_bildir(ilerleme, 82, QStringLiteral("Fatura kuralları yazılıyor…"));
        if (ek.kurallar) R.kural_sayisi = ek.kurallar(firma, kabuller.kurallar, R);
        else R.atlananlar << QStringLiteral("Fatura kuralları yazılamadı: fatura tanımları bu çalışmada yüklü değil");
    }
    if (kabuller.z) {
        banka_akis::_bildir(ilerleme, 92, QStringLiteral("Z tanımı yazılıyor…"));
        R.z_yazildi = _z_yaz(firma, *kabuller.z, R);
    }

    banka_akis::_bildir(ilerleme, 100, QStringLiteral("Tamam."));
    return R;
}

// ---- Months of the journal download ----------------------------------------------------------------

namespace {

// The first day of the oldest loaded statement, from the movement archive; none when the
// archive is missing, unreadable or of another shape.
std::optional<QDate> ilk_ekstre_gunu(const QString& dizin) {
    const QString yol = ba::hareket_arsivi_yolu(dizin);
    if (!QFileInfo(yol).isFile()) return std::nullopt;
    const std::optional<Json> j = _sessiz([&] { return fis_ortak::json_oku(yol); });
    if (!j || !j->is_object()) return std::nullopt;
    const Json& hesaplar = fis_ortak::json_al(*j, "hesaplar");
    if (!hesaplar.is_object()) return std::nullopt;
    std::optional<QDate> ilk;
    for (const auto& [kod, bolum] : hesaplar.items()) {
        const Json& kaynaklar = fis_ortak::json_al(bolum, "kaynaklar");
        if (!kaynaklar.is_array()) continue;
        for (const Json& k : kaynaklar) {
            // Only the date part is parsed: "2024-03-15T10:20:00" is cut to "2024-03-15". A
            // missing or malformed value gives an invalid date and is passed over.
            const QDate g = QDate::fromString(fis_ortak::json_metin(fis_ortak::json_al(k, "bas")).left(10), Qt::ISODate);
            if (g.isValid() && (!ilk || g < *ilk)) ilk = g;
        }
    }
    return ilk;
}

// Lists the months from January to son_ay; the zero padding makes text order equal to date order,
// which the sort in ay_araligi relies on.
QStringList aylar_(int yil, int son_ay) {
    QStringList l;
    for (int ay = 1; ay <= son_ay; ++ay) l << QString::asprintf("%04d-%02d", yil, ay);
    return l;
}

} // namespace

// Proposes the months before the oldest statement: 2024-04-10 gives 2024-01 to 2024-03. With no
// statement, or one starting in January, today decides: a day in March 2025 gives 2025-01 and
// 2025-02, one in January 2025 gives all twelve months of 2024.
std::pair<int, QStringList> varsayilan_aylar(const QString& dizin, std::optional<QDate> bugun) {
    const QDate gun = bugun.value_or(QDate::currentDate());
    if (const std::optional<QDate> ilk = ilk_ekstre_gunu(dizin); ilk && ilk->month() > 1)
        return {ilk->year(), aylar_(ilk->year(), ilk->month() - 1)};
    if (gun.month() > 1) return {gun.year(), aylar_(gun.year(), gun.month() - 1)};
    return {gun.year() - 1, aylar_(gun.year() - 1, 12)};
}

// Spans from the first day of the earliest month to the last day of the latest, whatever the input
// order; gaps between months are not kept. An empty list gives two empty strings.
std::pair<QString, QString> ay_araligi(const QStringList& aylar) {
    QStringList l = aylar;
    std::sort(l.begin(), l.end());
    if (l.isEmpty()) return {};
    const QDate bas = QDate::fromString(l.first() + QStringLiteral("-01"), Qt::ISODate);
    const QDate son = QDate::fromString(l.last() + QStringLiteral("-01"), Qt::ISODate);
    const QString b = QStringLiteral("dd/MM/yyyy");
    // Stepping to the next month and back one day finds the month's length, leap years and
    // December included: 2024-02 gives 29/02/2024.
    return {bas.toString(b), son.isValid() ? son.addMonths(1).addDays(-1).toString(b) : QString()};
}

} // namespace cekirdek::yevmiye
