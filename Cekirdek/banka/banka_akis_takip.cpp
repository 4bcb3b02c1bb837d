// The follow-ups at the end of a bank run: the depot copy, the AI review input and the stored
// review, the upload-ledger entry, the POS voucher, the automatic overdraft reconciliation,
// the audit verdict on the log, the archive rows and the last-run record. None of them may
// invalidate the voucher: each failure goes to its own field of the record or to the log.
#include "Banka_Aktarim/muavin.h"
#include "Banka_Aktarim/mutabakat.h"
#include "Banka_Aktarim/mutabakat_sonucu.h"
#include "Cekirdek/banka/banka_akis_ic.h"
#include "Cekirdek/banka/pos_akis.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"

#include <QFileInfo>

namespace cekirdek::banka_akis {

namespace ba = banka_aktarim;

namespace {

const gunluk::Gunlukcu& akis_log() {
    static const gunluk::Gunlukcu g = gunluk::gunlukcu(QStringLiteral("cekirdek.akis"));
    return g;
}

// An empty path gives an empty name, which _takipler strips from its list before it touches the
// archive.
QString ad_of(const QString& yol) { return yol.isEmpty() ? QString() : QFileInfo(yol).fileName(); }

} // namespace

// Works only with an account and both ends of the period; when one is missing, the ledger, the
// record and the warning all stay as they were.
void _deftere_isle(AktarimSonucu& S, const QString& dizin) {
    const QString hesap = S.banka_hesabi.first;
    if (hesap.isEmpty() || S.donem_bas.isEmpty() || S.donem_bit.isEmpty()) return;
    try {
        // Asked before uretim_yaz, so that the row written below cannot come back as an overlap
        // with itself.
        const QList<Json> cakisan = islem_defteri::cakisan_kayitlar(dizin, hesap, S.donem_bas, S.donem_bit);
        Json ek = Json::object();
        ek["donem"] = altyapi::ss(S.donem);
        ek["dosya"] = altyapi::ss(ad_of(S.xlsx_yolu));
        ek["hareket"] = S.hareket_sayisi;
        ek["kismi"] = S.donem_kismi;
        ek["borc"] = altyapi::yuvarla2(S.toplam_borc);
        ek["alacak"] = altyapi::yuvarla2(S.toplam_alacak);
        Json nolar = Json::array();
        for (const QString& n : S.fis_nolar) nolar.push_back(altyapi::ss(n));
        ek["fis_nolar"] = nolar;
        ek["hata"] = S.hata_sayisi();
        ek["uyari"] = S.uyari_sayisi();
        const Json kayit = islem_defteri::uretim_yaz(dizin, hesap, S.donem_bas, S.donem_bit, ek);
        // An empty object stands for a write that gave no record. The hint to mark the upload and
        // the log line further down both test for it.
        S.defter_kaydi = kayit.is_object() ? kayit : Json::object();
        // The overlap warning comes first and does not depend on the write: with an overlap and an
        // empty record, the user still sees the warning and the log also gets its line.
        if (!cakisan.isEmpty()) {
            QStringList metinler;
            // The message names at most three overlaps: of five found, the first three appear in
            // it.
            for (qsizetype i = 0; i < cakisan.size() && i < 3; ++i) metinler << islem_defteri::kayit_metni(cakisan[i]);
            S.defter_uyarisi = QStringLiteral("MÜKERRER RİSKİ — bu tarih aralığının bir bölümü Velon'a AKTARILMIŞ olarak "
                                              "işaretli: %1. Aynı hareketleri ikinci kez yüklemeyin; yalnız düzeltme "
                                              "amacıyla üretildiyse eski fişi Velon'da iptal edin.")
                                   .arg(metinler.join(QStringLiteral(" · ")));
        } else if (!S.defter_kaydi.empty()) {
            S.defter_uyarisi = QStringLiteral("Bu şablonu Velon'a yükledikten sonra 'Velon'a yüklendi' olarak işaretleyin "
                                              "— sonraki dönem önerisi buna göre kurulur.");
        }
        if (S.defter_kaydi.empty())
            akis_log().warning(QStringLiteral("İşlem defteri yazılamadı (%1): %2")
                                   .arg(dizin, QStringLiteral("kayıt yazılamadı")));
    } catch (...) {
        akis_log().warning(
            QStringLiteral("İşlem defteri yazılamadı (%1): %2").arg(dizin, hata_metni::hata_yazisi(std::current_exception())));
        // Record and warning are reset together, so that a throw halfway, for example while the
        // overlap texts are built, does not leave one without the other.
        S.defter_kaydi = Json::object();
        S.defter_uyarisi.clear();
    }
}

// The rule file decides whether there is a POS step. An account without one returns before any
// progress message, and S.pos and S.pos_hatasi stay untouched.
void _pos_kos(AktarimSonucu& S, const QString& dizin, const QString& firma, const Ilerleme& ilerleme) {
    const QString hesap = S.banka_hesabi.first;
    QString pos_kural;
    try {
        pos_kural = pos_masrafi_aktarim::kural_yolu_bul(dizin, hesap);
    } catch (...) {
        // A search that throws counts as no rule found, so the bank run goes on without a POS
        // voucher.
        pos_kural.clear();
    }
    if (pos_kural.isEmpty()) return;
    _bildir(ilerleme, 96, QStringLiteral("POS masrafı fişi üretiliyor…"));
    try {
        // S.pos is assigned only when the call returns. _takipler relies on this when it tests
        // S.pos before using its output path.
        S.pos = pos_akis::pos_aktarim_yap(firma, {}, pos_kural);
    } catch (const MotorHatasi& e) {
        // A MotorHatasi already carries a sentence for the user, so it is kept as it is and logged
        // as a warning. Other exceptions get a prefix and are logged as errors with their text as
        // detail.
        S.pos_hatasi = e.cumle().trimmed();
        akis_log().warning(QStringLiteral("POS fişi üretilemedi (%1 · %2): %3").arg(firma, hesap, S.pos_hatasi));
    } catch (...) {
        const QString m = hata_metni::hata_yazisi(std::current_exception());
        S.pos_hatasi = QStringLiteral("POS fişi üretilemedi: %1").arg(m);
        akis_log().error(QStringLiteral("POS fişi üretilemedi (%1 · %2)").arg(firma, hesap), m);
    }
}

// Ends in one of four ways: nothing when the run did not use the overdraft, only a note when a
// sub-ledger is loaded, a result with its note, or an error text in S.kmh_hatasi.
void _kmh_kos(AktarimSonucu& S, const QString& dizin, const QString& firma, const QString& kural_yolu,
              const Ilerleme& ilerleme) {
    if (!S.kmh_kullanildi) return;
    const QString hesap = S.banka_hesabi.first;
    bool muavin_var = false;
    try {
        muavin_var = !ba::muavin_bul(dizin, hesap).isEmpty();
    } catch (...) {
        muavin_var = false;  // no sub-ledger for this account
    }
    if (muavin_var) {
        S.kmh_notu = QStringLiteral("Ek hesap (KMH) kullanımı var — muavin yüklü olduğu için otomatik mutabakat "
                                    "atlandı; Mutabakat sekmesinden 'Muavinle Karşılaştır' ile çalıştırın.");
        return;
    }
    _bildir(ilerleme, 97, QStringLiteral("Ek hesap (KMH) kullanımı görüldü — mutabakat çalışıyor…"));
    try {
        MutabakatSonucu M;
        M.firma = firma;
        M.dizin = dizin;
        // The engine runs inside motor_calistir, which hands it the output sink and returns both
        // the value (r.deger) and the run's log (r.gunluk). Both go into M, because the later
        // steps read M and not the engine.
        auto r = paket::motor_calistir(
            [&](const altyapi::Cikti& cikti) {
                return ba::mutabakat_modulu::calistir(firma, kural_yolu, {}, true, true, cikti);
            },
            nullptr, paket::AcikDosyaMetni{paket::AcikIslem::yazilamadi, paket::AcikDosya::cikti_dosyasi});
        M.veri = ba::mutabakat_json(r.deger);
        M.gunluk = r.gunluk;
        const QString kmh_fis = r.deger.kmh_fis_yolu;
        // A reconciliation may end without a voucher; then nothing is published, and the history
        // row below gets an empty file name.
        if (!kmh_fis.isEmpty())
            sablonu_yayinla(M, dizin, QStringLiteral("kmh"), kmh_fis, r.deger.hesap_kodu, r.deger.donem, kural_yolu);
        const QString durum = M.durum_metni();
        // The prefix in the summary marks the row as an automatic run made without a sub-ledger.
        gecmis::mutabakat_yaz(dizin, r.deger.donem, r.deger.hesap_kodu, r.deger.bakiye_farki, r.deger.aciklanamayan,
                              M.temiz(), QStringLiteral("OTOMATİK (muavinsiz) — ") + durum, ad_of(kmh_fis));
        // Set last on purpose of order: if publishing or the history write throws, kmh_mutabakat
        // is not set, the error field is filled instead, and the archive step in _takipler adds no
        // KMH file name.
        S.kmh_mutabakat = M;
        S.kmh_notu = durum;
    } catch (const MotorHatasi& e) {
        S.kmh_hatasi = e.cumle().trimmed();
        akis_log().warning(
            QStringLiteral("Otomatik KMH mutabakatı yapılamadı (%1 · %2): %3").arg(firma, hesap, S.kmh_hatasi));
    } catch (...) {
        const QString m = hata_metni::hata_yazisi(std::current_exception());
        // The user gets a fixed sentence that points to the log; the exception's own text goes
        // only to the log entry below.
        S.kmh_hatasi = QStringLiteral("KMH mutabakatı beklenmeyen bir hatayla durdu (ayrıntı günlükte).");
        akis_log().error(QStringLiteral("Otomatik KMH mutabakatı düştü (%1 · %2)").arg(firma, hesap), m);
    }
}

// Writes one summary line with the counts, then one line for each HATA or UYARI row; rows with
// another status are left out. An exception while logging is swallowed, so the follow-ups after it
// still run.
void _denetimi_gunlukle(const AktarimSonucu& S, const QString& nereden) {
    try {
        const gunluk::Gunlukcu log = gunluk::gunlukcu();
        const QString hesap = S.banka_hesabi.first.isEmpty() ? QStringLiteral("?") : S.banka_hesabi.first;
        const QString donem = S.donem.isEmpty() ? QStringLiteral("?") : S.donem;
        log.info(QStringLiteral("Denetim (%1) · %2 · %3 · %4 -> %5 hata · %6 uyarı")
                     .arg(nereden, S.firma, hesap, donem, QString::number(S.hata_sayisi()),
                          QString::number(S.uyari_sayisi())));
        for (const DenetimSatiri& d : S.denetim) {
            if (d.durum == QLatin1String("HATA")) log.info(QStringLiteral("  HATA  · %1 — %2").arg(d.ad, d.ozet));
            else if (d.durum == QLatin1String("UYARI")) log.info(QStringLiteral("  UYARI · %1 — %2").arg(d.ad, d.ozet));
        }
    } catch (...) {
    }
}

QStringList _uyari_basliklari(const AktarimSonucu& S) {
    try {
        QStringList l;
        for (const DenetimSatiri& d : S.uyarilar()) l << d.ad;
        return l;
    } catch (...) {
        // The placeholder takes the place of the titles, so that _son_islemi_yaz can still write
        // its record.
        return {QStringLiteral("denetim özeti okunamadı")};
    }
}

QString _son_islemi_yaz(const AktarimSonucu& S) {
    return gecmis::yaz(S.dizin, gecmis::BANKA, S.donem, S.hata_sayisi(), S.uyari_sayisi(),
                       QStringLiteral("%1 hareket · %2 satır").arg(QString::number(S.hareket_sayisi), QString::number(S.satir_sayisi)),
                       S.banka_hesabi.first, _uyari_basliklari(S), int(S.bekleyenler.size()));
}

// The order matters in places: the POS and KMH steps must come before the archive step, which
// reads the files they produced, and the groups are built from the run's movements while K is
// still at hand.
void _takipler(AktarimSonucu& S, KosuBaglami& K, const Ilerleme& ilerleme) {
    const QString dizin = S.dizin;
    const QString hesap = S.banka_hesabi.first;

    // 1. The depot copy.
    sablonu_yayinla(S, dizin, QStringLiteral("banka"));
    // 2-3. The AI review input and the stored review.
    S.yz_gruplari = _yz_gruplari(K.u.hareketler, S.varsayilan_hesap.first);
    // Shows what an earlier review stored and sends no request; new groups are sent only through
    // yz_incele.
    _yz_kaydini_uygula(S, dizin, S.firma, S.kural_yolu);
    // 4. The upload ledger.
    _deftere_isle(S, dizin);
    // 5. The POS voucher.
    _pos_kos(S, dizin, S.firma, ilerleme);
    // 6. The automatic overdraft reconciliation.
    _kmh_kos(S, dizin, S.firma, S.kural_yolu, ilerleme);
    // 7. The audit verdict on the log.
    _denetimi_gunlukle(S, QStringLiteral("üretim"));
    // 8. Archive rows of the files this run wrote: a regenerated output is back in the work area,
    // older outputs archived on purpose (the inbox, bulk loading) stay archived.
    try {
        QStringList adlar{ad_of(S.xlsx_yolu)};
        if (S.pos) adlar << ad_of(S.pos->xlsx_yolu);
        // The voucher path is read back from the result's JSON. A missing key gives an empty name,
        // while a value of another type throws and ends this step in the catch below.
        if (S.kmh_mutabakat) adlar << ad_of(QString::fromStdString(S.kmh_mutabakat->veri.value("kmh_fis_yolu", std::string())));
        // Outputs without a path have left empty names in the list; they are removed so that the
        // archive call gets only real file names.
        adlar.removeAll(QString());
        firma::hesap_arsivini_dus(S.firma, hesap, adlar);
    } catch (...) {
    }
    // 9. The last-run record.
    _son_islemi_yaz(S);
    // 10.
    _bildir(ilerleme, 100, S.durum_metni());
}

} // namespace cekirdek::banka_akis
