/*
 * Keeps the learned store, which maps a fingerprint to an account, in step with what the user
 * decides, and produces the transfer again where the operation asks for it. The changing
 * operations hold the company's lock and first load the store in a way that throws when it cannot
 * be read, so a damaged file is not replaced by a nearly empty one. The decisions, deletions and
 * restorations then work on the whole store in memory and write it back only when something
 * changed. Two of the operations finish by regenerating the transfer, while the listing takes no
 * lock and treats a failed read as an empty store.
 */
#include "Cekirdek/banka/ogrenme.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/motor_durdu.h"
#include "Banka_Aktarim/ogren.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace cekirdek::ogrenme {

namespace {

// Where the engine's reader looks: the company folder itself, else the rule folder.
QString hafiza_yolu(const QString& dizin) {
    const QString kok = QDir(dizin).filePath(QStringLiteral("ogrenilen.json"));
    if (QFileInfo(kok).isFile()) return kok;
    return QDir(dizin).filePath(fis_ortak::ALT_KURAL + QStringLiteral("/ogrenilen.json"));
}

} // namespace

QString okunamayan_hafiza_cumlesi(const QString& yol, const QString& ayrinti) {
    // Both texts go into one arg call, so a percent sign followed by a digit in the path or the
    // detail is not taken for a placeholder.
    return QStringLiteral("Öğrenilen eşleştirmeler dosyası okunamadı (%1): %2\n\nDosyanın üzerine yazılmadı — "
                          "yazılsaydı hafızadaki bütün eşleştirmeler kaybolurdu. Dosyayı düzeltin ya da yedekten geri "
                          "alın, sonra tekrar deneyin.")
        .arg(QDir::toNativeSeparators(yol), ayrinti);
}

// Loads the store for a caller that is about to change it. Each kind of read failure listed here
// becomes a MotorHatasi with the same sentence, which ends the operation before its write;
// returning an empty store instead would let the next write wipe the existing matches.
banka_aktarim::OgrenilenSozluk yazilacak_hafiza(const QString& dizin) {
    // Used for the error text alone; the load is given the folder and finds the file itself.
    const QString yol = hafiza_yolu(dizin);
    try {
        return banka_aktarim::ogrenilen_yukle(dizin);
    } catch (const fis_ortak::JsonOkumaHatasi& e) {
        // The exception's own path wins because it names the file that failed; the computed one
        // steps in when it carries none.
        throw MotorHatasi(okunamayan_hafiza_cumlesi(e.yol().isEmpty() ? yol : e.yol(), e.ayrinti()));
    } catch (const altyapi::MotorDurdu& e) {
        throw MotorHatasi(okunamayan_hafiza_cumlesi(yol, e.cumle()));
    } catch (const altyapi::DosyaOkumaHatasi& e) {
        throw MotorHatasi(okunamayan_hafiza_cumlesi(yol, e.cumle()));
    } catch (const altyapi::Json::exception& e) {
        throw MotorHatasi(okunamayan_hafiza_cumlesi(yol, QString::fromUtf8(e.what())));
    } catch (const std::system_error& e) {
        // System error texts can come in the local code page, unlike the JSON library's message
        // above, so decoding them as UTF-8 could garble Turkish letters.
        throw MotorHatasi(okunamayan_hafiza_cumlesi(yol, QString::fromLocal8Bit(e.what())));
    }
}

// ---- Operations -----------------------------------------------------------------------------------

namespace {

namespace og = banka_aktarim::ogren;
using altyapi::qs;
using altyapi::ss;
using fis_ortak::json_al;
using fis_ortak::json_metin;

// Also the marker by which `ogren_ve_uret` picks the learned lines out of the engine's output, so
// changing this text alone would leave its result without learned lines.
const QString OGRENILDI = QStringLiteral("ÖĞRENİLDİ");
const QString OK = QStringLiteral(" → ");
const QString BEKLEYENDE_DEGIL = QStringLiteral(" | bu açıklama artık bekleyende değil (ekstre ya da kurallar değişmiş olabilir)");
const QString EKSTREDE_YOK = QStringLiteral(" | bu açıklama çekirdeği ekstrede yok (ekstre değişmiş olabilir)");

// For messages only: lookups and records use the full fingerprint, so two that share their first
// 40 characters look alike in the log but stay separate in the store.
QString kisa(const QString& pi) { return pi.left(40); }
QString gorunen(const QString& pi) { return pi.isEmpty() ? og::BOS_PI : kisa(pi); }

// The name the store is written under: the rule file's `firma`, else the company key.
QString firma_adi(const og::Baglam& C, const QString& firma) {
    const QString f = json_metin(json_al(C.kural, "firma"));
    return f.isEmpty() ? firma : f;
}

// The record without the keys beginning with "_".
Json temiz_kayit(const Json& k) {
    Json r = Json::object();
    if (!k.is_object()) return r;
    for (auto it = k.begin(); it != k.end(); ++it)
        if (!it.key().starts_with('_')) r[it.key()] = it.value();
    return r;
}

// What an operation works on between reading and writing. `tum` is what goes back to disk;
// `kararlari_isle` lends it to `C` for a while and then takes it back.
struct Hazirlik {
    QString dizin;
    banka_aktarim::OgrenilenSozluk tum;  // the whole store, no account filter
    og::Baglam C;
};

// The company folder, the whole store (refused when it cannot be read, before anything is
// written) and the account's learning context.
Hazirlik hazirla(const QString& firma, const QString& kural_yolu, const Ilerleme& ilerleme = {}, int yuzde = -1,
                 const QString& mesaj = {}) {
    Hazirlik H;
    H.dizin = _firma_dizini(firma);
    // The default of -1 means no progress message, which is how the operations without a progress
    // callback call this.
    if (yuzde >= 0) banka_akis::_bildir(ilerleme, yuzde, mesaj);
    H.tum = yazilacak_hafiza(H.dizin);
    H.C = _motoru_cagir([&](const altyapi::Cikti&) { return og::baglam(firma, kural_yolu); });
    return H;
}

void hafizayi_yaz(const Hazirlik& H, const banka_aktarim::OgrenilenSozluk& tum, const QString& firma) {
    banka_aktarim::ogrenilen_kaydet(H.dizin, tum, firma_adi(H.C, firma));
}

// Records the decisions against the fingerprint groups of the period's movements (with
// `yalniz_bekleyen` only the pending ones) in the whole store; the lines go into the result.
// `degisen` is set when a recorded decision gives a movement another account than the run
// gives it now. Whether something was recorded.
bool kararlari_isle(Hazirlik& H, const Kararlar& kararlar, bool yalniz_bekleyen, OgrenmeSonucu& S,
                    bool* degisen = nullptr) {
    // A movement counts as pending when its account is still the context's default account
    // `vars_kod`.
    og::BaglamHareketleri hareketler;
    for (const auto& h : H.C.hareketler)
        if (!yalniz_bekleyen || h.hesap == H.C.vars_kod) hareketler << h;
    // Groups by their real fingerprint; movements without one cannot be learned.
    QHash<QString, og::BaglamHareketleri> gruplar;
    for (const auto& [pi, l] : og::gruplar_pi(hareketler))
        if (!l.first().pi.isEmpty()) gruplar.insert(l.first().pi, l);

    // Validation through the context; records made in the whole store.
    og::Baglam& C = H.C;
    // From here the context holds the whole store in place of its own, so validation and recording
    // see every record and other accounts' entries survive the write. `H.tum` must not be used
    // until it is moved back below; an exception in between also skips the caller's write.
    C.ogrenilen = std::move(H.tum);
    bool yazildi = false;
    for (const auto& [pi, kod_] : kararlar) {
        const QString kod = kod_.trimmed();
        // A key of transaction-type words alone is refused first, whether or not the statement
        // still holds it: that refusal is what the user must act on (write a rule).
        if (banka_aktarim::yalniz_islem_turu(pi)) {
            S.atlananlar << gorunen(pi) + OK + kod + QStringLiteral(" | ") + banka_aktarim::islem_turu_reddi(pi);
            S.atlanan_izler << pi;
            continue;
        }
        // An empty fingerprint goes straight to the not-found branch, so it is reported as skipped
        // and cannot be recorded.
        const auto it = pi.isEmpty() ? gruplar.cend() : gruplar.constFind(pi);
        if (it == gruplar.cend()) {
            S.atlananlar << gorunen(pi) + OK + kod + (yalniz_bekleyen ? BEKLEYENDE_DEGIL : EKSTREDE_YOK);
            S.atlanan_izler << pi;
            continue;
        }
        const og::Dogrulama d = og::ogrenme_dogrula(pi, kod, C);
        if (!d.gecerli) {
            S.atlananlar << gorunen(pi) + OK + kod + QStringLiteral(" | ") + d.sebep;
            S.atlanan_izler << pi;
            continue;
        }
        // One differing movement is enough, and the flag stays set across decisions. With
        // movements on 770.01 and 770.02 in a group, the decision 770.01 sets it because of the
        // second one.
        if (degisen)
            for (const og::BaglamHareketi& h : *it) *degisen = *degisen || h.hesap.trimmed() != kod;
        // The group's last movement supplies the date and description for the record, and the
        // group's size its count.
        const og::BaglamHareketi& son = it->last();
        const QString durum =
            og::kayit_yap(C, pi, kod, son.tarih, son.aciklama, QStringLiteral("ekran"), int(it->size()));
        S.ogrenilen_satirlar << QStringLiteral("%1 (%2): %3").arg(OGRENILDI, durum, kisa(pi)) + OK + kod + u' ' +
                                    C.plan.ad(kod);
        yazildi = true;
    }
    // Hands the store back with the new records; without this the caller would write a moved-from
    // store.
    H.tum = std::move(C.ogrenilen);
    S.gunluk = S.ogrenilen_satirlar + S.atlananlar;
    return yazildi;
}

// The regeneration with the run's progress p shown as 10 + ⌊0.9·p⌋.
void yeniden_uret(OgrenmeSonucu& S, const QString& firma, const QString& kural_yolu, const Ilerleme& ilerleme) {
    // Stays empty when the caller gave no callback, so the run receives no callback either. The
    // first 10 points belong to the learning step: p = 0 shows 10, p = 50 shows 55, p = 100 shows
    // 100. The tiny addend keeps a product that rounds just below a whole number from losing a
    // point.
    Ilerleme eslenen;
    if (ilerleme)
        eslenen = [&ilerleme](int p, const QString& m) { ilerleme(10 + int(std::floor(0.9 * p + 1e-9)), m); };
    S.aktarim = banka_akis::aktarim_yap(firma, eslenen, kural_yolu);
}

QString kopya_alinamadi_cumlesi() {
    return QStringLiteral("Elle düzeltilmiş aktarım dosyasının güvenlik kopyası alınamadı; dosya yeniden üretilmedi, "
                          "düzeltmeleriniz dosyada duruyor. Yedek klasörünün yazılabilir olduğunu denetleyip tekrar "
                          "deneyin.");
}

} // namespace

// A result counts as completed only once `yeniden_uret` has filled `aktarim`. With nothing learned
// the regeneration's own status is still shown, since it ran anyway.
QString OgrenmeSonucu::durum_metni() const {
    if (!aktarim) return QStringLiteral("Öğrenme tamamlanamadı.");
    if (ogrenilen_satirlar.isEmpty())
        return QStringLiteral("Yeni öğrenilecek bir eşleştirme bulunamadı — ") + aktarim->durum_metni();
    return QStringLiteral("%1 eşleştirme öğrenildi, aktarım yeniden üretildi — %2")
        .arg(QString::number(ogrenilen_sayisi()), aktarim->durum_metni());
}

// Trimming removes the two separating spaces when the name is empty, so 770.01 without a name
// gives just "770.01".
QString OgrenilenKayit::hesap_metni() const { return QString(hesap + QStringLiteral("  ") + hesap_adi).trimmed(); }

// Uses the key names that `listele` reads, and includes `parmak_izi`, without which `geri_yukle`
// would skip the record.
Json OgrenilenKayit::ham() const {
    Json j = Json::object();
    j["parmak_izi"] = ss(parmak_izi);
    j["hesap"] = ss(hesap);
    j["hesap_adi"] = ss(hesap_adi);
    j["ornek"] = ss(ornek);
    j["kaynak"] = ss(kaynak);
    j["adet"] = adet;
    j["son"] = ss(son);
    j["eklenme"] = ss(eklenme);
    return j;
}

// Learns from the corrections made by hand in the transfer workbook, then rebuilds that workbook.
// The order matters: learn from it, copy it, and only then overwrite it.
OgrenmeSonucu ogren_ve_uret(const QString& firma, const QString& kural_yolu, const Ilerleme& ilerleme) {
    OgrenmeSonucu S;
    S.firma = firma;
    // Held until the function returns, so it covers the learning, the copy and the regeneration
    // together.
    const firma::CalismaKilidi kilit(_firma_dizini(firma));
    const QString dizin = _firma_dizini(firma);
    banka_akis::_bildir(ilerleme, 5, QStringLiteral("Elle düzeltmeler okunuyor (XLSX)…"));
    // The returned store is dropped; the call is here for its exception, which stops an unreadable
    // store before the learning starts.
    yazilacak_hafiza(dizin);
    // Context and workbook learning in one engine call: nothing can come between them.
    QStringList satirlar;
    const QString kitap = _motoru_cagir(
        [&](const altyapi::Cikti& cikti) {
            og::Baglam C = og::baglam(firma, kural_yolu);
            const QString yol = og::aktarim_kitabi(C);
            // Checked before the learning, so a workbook that cannot be read ends the call here.
            altyapi::okunabilir_sart(yol);
            og::excelden(C, cikti);
            return yol;
        },
        &satirlar);
    S.gunluk = satirlar;
    for (const QString& s : satirlar)
        if (s.startsWith(OGRENILDI)) S.ogrenilen_satirlar << s;

    // Regeneration rewrites the workbook: its corrected form (amounts, texts, added lines
    // too) is kept first.
    temizlik::YedekDurumu durum = temizlik::YedekDurumu::Bos;
    // An empty path is not by itself a failure: only `Alinamadi` stops the run, and it does so
    // before regeneration, leaving the user's workbook in place.
    const QString zip = temizlik::guvenlik_yedegi({kitap}, dizin, ETIKET_ELLE_DUZELTME.arg(firma), &durum);
    if (durum == temizlik::YedekDurumu::Alinamadi) throw MotorHatasi(kopya_alinamadi_cumlesi());
    if (!zip.isEmpty())
        S.gunluk << QStringLiteral("  BİLGİ: elle düzeltilmiş aktarım dosyasının kopyası: %1")
                        .arg(QDir::toNativeSeparators(zip));

    yeniden_uret(S, firma, kural_yolu, ilerleme);
    return S;
}

// Applies decisions to pending movements only, then regenerates even if every decision was
// skipped; the reasons for skipping stay in the result.
OgrenmeSonucu ogret_ve_uret(const QString& firma, const QString& kural_yolu, const Kararlar& kararlar,
                            const Ilerleme& ilerleme) {
    OgrenmeSonucu S;
    S.firma = firma;
    const firma::CalismaKilidi kilit(_firma_dizini(firma));
    Hazirlik H = hazirla(firma, kural_yolu, ilerleme, 3, QStringLiteral("Ekstre ve kurallar okunuyor…"));
    if (kararlari_isle(H, kararlar, true, S)) {
        banka_akis::_bildir(ilerleme, 8, QStringLiteral("Öğrenilenler kaydediliyor…"));
        // Must precede the regeneration, which is given only the company and rule path and so
        // cannot see records that exist just in `H`.
        hafizayi_yaz(H, H.tum, firma);
    }
    yeniden_uret(S, firma, kural_yolu, ilerleme);
    return S;
}

// Records decisions for any movement of the period, pending or not, and leaves the workbook as it
// is.
OgrenmeSonucu ogret(const QString& firma, const QString& kural_yolu, const Kararlar& kararlar) {
    OgrenmeSonucu S;
    S.firma = firma;
    const firma::CalismaKilidi kilit(_firma_dizini(firma));
    Hazirlik H = hazirla(firma, kural_yolu);
    // The account's voucher, while nothing it was made from changed: the run's accounts now are
    // its postings, so decisions that keep them leave it fresh.
    QString taze_kitap;
    // Asked before the store is written, because that write changes something the voucher's
    // freshness depends on. A failure here is logged and leaves `taze_kitap` empty: the decisions
    // are still recorded, and only the signature is not renewed.
    try {
        const QString yol = og::aktarim_kitabi(H.C);
        if (QFileInfo::exists(yol) && firma::cikti_tazeligi(firma, yol, kural_yolu).durum == firma::TAZE) taze_kitap = yol;
    } catch (...) {
        firma::_yutulan_hata("öğrenme tazeliği", std::current_exception());
    }
    bool degisen = false;
    if (kararlari_isle(H, kararlar, false, S, &degisen)) {
        hafizayi_yaz(H, H.tum, firma);
        // If a movement is on 770.01 and the decision is also 770.01, the voucher's postings still
        // hold and its signature is renewed. A decision for 770.02 leaves the signature alone, so
        // the voucher is not passed off as current.
        if (!taze_kitap.isEmpty() && !degisen) firma::ogrenilen_imzasi_kaydet(H.dizin, taze_kitap);
    }
    return S;
}

OgrenmeSonucu unut(const QString& firma, const QString& kural_yolu, const QStringList& piler) {
    OgrenmeSonucu S;
    S.firma = firma;
    const firma::CalismaKilidi kilit(_firma_dizini(firma));
    Hazirlik H = hazirla(firma, kural_yolu);
    // A reference into `H.tum`, so erasing here changes exactly what is written below.
    Json& k = H.tum.kayitlar;
    for (const QString& pi : piler) {
        const std::string anahtar = ss(pi);
        // A fingerprint listed twice is removed once; the second time it is no longer in the
        // store.
        if (pi.isEmpty() || !k.contains(anahtar)) continue;
        // A copy taken before the erase, which would destroy the record it is read from.
        Json r = temiz_kayit(k[anahtar]);
        k.erase(anahtar);
        S.ogrenilen_satirlar << QStringLiteral("SİLİNDİ: %1 -> %2 %3")
                                    .arg(kisa(pi), json_metin(json_al(r, "hesap")), json_metin(json_al(r, "hesap_adi")));
        // Moved last, since the log line above still reads it. These records are what a caller can
        // hand to `geri_yukle` to undo the deletion.
        S.silinen_kayitlar << std::move(r);
    }
    if (!S.silinen_kayitlar.isEmpty()) hafizayi_yaz(H, H.tum, firma);
    S.gunluk = S.ogrenilen_satirlar;
    return S;
}

OgrenmeSonucu geri_yukle(const QString& firma, const QString& kural_yolu, const QList<Json>& kayitlar) {
    OgrenmeSonucu S;
    S.firma = firma;
    const firma::CalismaKilidi kilit(_firma_dizini(firma));
    Hazirlik H = hazirla(firma, kural_yolu);
    Json& k = H.tum.kayitlar;
    for (const Json& r : kayitlar) {
        if (!r.is_object()) continue;
        const QString pi = json_metin(json_al(r, "parmak_izi"));
        const std::string anahtar = ss(pi);
        // The key comes from the record's own `parmak_izi` field. A match learned again in the
        // meantime is kept, and of two given records with the same fingerprint the first wins.
        if (pi.isEmpty() || k.contains(anahtar)) continue;
        k[anahtar] = r;
        S.ogrenilen_satirlar << QStringLiteral("GERİ ALINDI: %1 -> %2 %3")
                                    .arg(kisa(pi), json_metin(json_al(r, "hesap")), json_metin(json_al(r, "hesap_adi")));
    }
    if (!S.ogrenilen_satirlar.isEmpty()) hafizayi_yaz(H, H.tum, firma);
    S.gunluk = S.ogrenilen_satirlar;
    return S;
}

QList<OgrenilenKayit> listele(const QString& firma) {
    const QString dizin = _firma_dizini(firma);
    banka_aktarim::OgrenilenSozluk s;
    try {
        s = banka_aktarim::ogrenilen_yukle(dizin);
    } catch (...) {
        return {};  // missing, unreadable or invalid: the window opens empty
    }
    QList<OgrenilenKayit> l;
    for (auto it = s.kayitlar.begin(); it != s.kayitlar.end(); ++it) {
        const Json& r = it.value();
        OgrenilenKayit o;
        o.parmak_izi = qs(it.key());
        o.hesap = json_metin(json_al(r, "hesap"));
        o.hesap_adi = json_metin(json_al(r, "hesap_adi"));
        o.ornek = json_metin(json_al(r, "ornek"));
        o.kaynak = json_metin(json_al(r, "kaynak"));
        const Json& adet = json_al(r, "adet");
        // Whole numbers are taken as they are and fractions are cut, so 3.7 gives 3. Infinity and
        // NaN are kept out because converting them to int is undefined; a missing or textual count
        // leaves the field's default.
        if (adet.is_number_integer()) o.adet = int(adet.get<qint64>());
        else if (adet.is_number_float() && std::isfinite(adet.get<double>())) o.adet = int(adet.get<double>());
        o.son = json_metin(json_al(r, "son"));
        o.eklenme = json_metin(json_al(r, "eklenme"));
        l << o;
    }
    std::sort(l.begin(), l.end(), [](const OgrenilenKayit& a, const OgrenilenKayit& b) {
        // Descending text comparison: the greatest `son` comes first and records without one go to
        // the end. The fingerprint, unique as the store's key, settles ties, so the order is the
        // same on each call.
        return std::tie(a.son, a.eklenme, a.parmak_izi) > std::tie(b.son, b.eklenme, b.parmak_izi);
    });
    return l;
}

} // namespace cekirdek::ogrenme
