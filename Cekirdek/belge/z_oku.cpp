/*
 * Reads photos of Z reports into a company's record pool and sees to it that a reading the pool
 * cannot take is kept. A run expands the selected files, copies each photo into the company
 * folder, has the copy read, turns each report into a draft and stores a photo's drafts under the
 * pool lock. What the pool does not take goes, with a waiting identity, into a file beside it, and
 * later runs or the public save call move it over. Code that needs both locks takes the pool's
 * first, then the waiting file's. Once the pool has its records, month totals are evaluated and
 * problem-free drafts approved.
 */
#include "Cekirdek/belge/z_oku.h"

#include "Altyapi/dosya_kilidi.h"
#include "Altyapi/para.h"
#include "Cekirdek/belge/arsiv_acici.h"
#include "Cekirdek/belge/serbest_akis_ic.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_okuma.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cmath>

namespace cekirdek::z_akis {

namespace {

using fis_ortak::json_al;
using fis_ortak::json_metin;

std::string _s(const QString& m) { return m.toStdString(); }

const QString ANAHTAR_YOK =
    QStringLiteral("API anahtarı kayıtlı değil — fotoğraf okunamadı, değerleri onay ekranından elle girin.");
const QString BOS_CEVAP = QStringLiteral("Fotoğrafta Z raporu bulunamadı — değerleri elle girin.");
// Why a reading did not reach a pool that another window or program holds.
const QString HAVUZ_TUTULUYOR = QStringLiteral("Z raporu kayıt havuzu başka bir programda açık; kapatınca yeniden deneyin.");

// Only a JSON number counts: a text such as "12", a null or a non-finite value gives none, so
// callers can round and compare the result without testing it again.
std::optional<double> _sayi(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// The path is lowered but the extensions are not, so an entry of FOTO_UZANTILARI matches only when
// it is written in lower case.
bool _foto_mu(const QString& yol) {
    const QString k = yol.toLower();
    return std::any_of(FOTO_UZANTILARI.cbegin(), FOTO_UZANTILARI.cend(), [&](const QString& u) { return k.endsWith(u); });
}

// Removes the work folder of the archive expansion on every way out.
struct Temizleyici {
    QString dizin;
    ~Temizleyici() { arsiv_acici::temizle(dizin); }
};

// A path the expansion handed back is used only when it is a regular file (not a link) inside
// the work folder.
bool _calisma_dosyasi(const QString& yol, const QString& dizin) {
    const QFileInfo fi(yol);
    if (fi.isSymLink() || !fi.isFile()) return false;
    // Canonical paths resolve links and ".." in the folders above the file too. The added slash
    // keeps a folder "work1" from accepting a file in "work12", and the test for an empty root
    // matters because a vanished folder would otherwise leave "/" as the prefix, which fits every
    // absolute Unix path.
    const QString kok = QFileInfo(dizin).canonicalFilePath();
    const QString tam = fi.canonicalFilePath();
    return !kok.isEmpty() && tam.startsWith(kok + u'/');
}

QString _bekleyen_yolu(const QString& dizin) { return QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + BEKLEYEN_OKUMALAR); }

gunluk::Gunlukcu _log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.z_oku")); }

// The waiting readings: one entry per photo, its reports (`kayitlar`) and, when none of them
// reached the pool, the photo's bottom total (`kontrol`); of a damaged file what still reads.
serbest_akis::BekleyenDosyasi _bekleyenler(const QString& yol) {
    serbest_akis::BekleyenDosyasi d = serbest_akis::_bekleyen_dosyasi(yol, "okumalar");
    // Entries without reports are dropped here, so the loops over the entries find something in
    // `kayitlar`, and an emptied entry disappears at the next write of the list.
    d.kayitlar.removeIf([](const Json& e) { return json_al(e, "kayitlar").empty(); });
    return d;
}

bool _bekleyenleri_yaz(const QString& yol, const QList<Json>& l, bool bozuk = false) {
    return serbest_akis::_bekleyenleri_yaz(yol, l, "okumalar", bozuk);
}

// Every report of the entries gets its waiting identity; whether one was given.
bool _kimlikleri_ver(QList<Json>& l) {
    bool yeni = false;
    // The call stands to the left of `||` on purpose: with `yeni` first, the short circuit would
    // stop giving identities after the first new one.
    for (Json& e : l)
        for (Json& k : e["kayitlar"]) yeni = serbest_akis::_kimlik_ver(k) || yeni;
    return yeni;
}

// Keeps one photo's reports beside the pool. False when even that cannot be written.
bool _bekleyene_ekle(const QString& dizin, const Json& kayitlar, const std::optional<Json>& kontrol) {
    const QString yol = _bekleyen_yolu(dizin);
    try {
        // Only the waiting file is locked here. The reading run comes here after `_havuza_dusur`
        // has returned and released the pool, so the lock order of pool first, waiting file second
        // is not reversed.
        const FirmaKayitKilidi kilit(dizin, yol);
        serbest_akis::BekleyenDosyasi d = _bekleyenler(yol);
        if (d.okunamadi) return false;  // what waits there must not be written over
        Json e{{"kayitlar", kayitlar}};
        if (kontrol) e["kontrol"] = *kontrol;
        QList<Json> l{e};
        // The identity is given before the first write, so that a later transfer can tell a report
        // the pool already holds from one it still has to store.
        _kimlikleri_ver(l);
        d.kayitlar << l;
        return _bekleyenleri_yaz(yol, d.kayitlar, d.bozuk);
    } catch (const CumleliHata& e) {
        // Its lock file could not be made either (a full disk): the reason is said.
        sema::yazim_nedeni_ayarla(e.cumle());
        _log().warning(QStringLiteral("Okunan Z raporu bekletilemedi: %1").arg(e.cumle()));
        return false;
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Okunan Z raporu bekletilemedi: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

// What the pool let in of one photo's reports.
struct Dusus {
    // `tutuluyor` means the lock was not obtained because someone else holds the pool;
    // `yazilamiyor` means a store call returned number 0 or something else failed. The caller
    // words its message by this difference and stops trying for the rest of the run only in the
    // first case.
    enum class Havuz { acik, tutuluyor, yazilamiyor };
    Havuz havuz = Havuz::acik;
    QString neden;  // why an unwritable pool did not take them
    QList<std::pair<QString, int>> sonuclar;  // (result, number) of the reports stored
    Json kalan = Json::array();               // the reports not stored, in order
};

// Drops one photo's reports into the pool under its lock, each as `kayit_dus` does; with
// `bos` the one blank draft is added as it is. When the pool is held by another window or
// program beyond the wait, or cannot be written, the reports not stored come back.
Dusus _havuza_dusur(const QString& firma, const QString& dizin, const QList<Json>& kayitlar, bool bos) {
    Dusus d;
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        for (const Json& k : kayitlar) {
            // After the first refusal the remaining reports are not tried, which keeps their
            // order. Of three reports with the second refused, `sonuclar` holds the first and
            // `kalan` the second and third.
            if (d.havuz != Dusus::Havuz::acik) {
                d.kalan.push_back(k);
                continue;
            }
            const auto [sonuc, no] = bos ? std::pair<QString, int>{EKLENDI, kayit_ekle(firma, k)} : kayit_dus(firma, k);
            // Number 0 stands for a report that was not stored. Its reason is fetched at once and
            // travels in `neden`, because the caller clears the write reason before it turns to
            // the waiting file.
            if (no == 0) {
                d.havuz = Dusus::Havuz::yazilamiyor;
                d.neden = yazim_cumlesi();
                d.kalan.push_back(k);
                continue;
            }
            d.sonuclar.append({sonuc, no});
        }
    } catch (const DepoMesgulHatasi&) {
        d.havuz = Dusus::Havuz::tutuluyor;
        for (const Json& k : kayitlar) d.kalan.push_back(k);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Z havuzu açılamadı: %1").arg(QString::fromUtf8(e.what())));
        d.havuz = Dusus::Havuz::yazilamiyor;
        for (const Json& k : kayitlar) d.kalan.push_back(k);
    }
    return d;
}

// The pool's own steps after a reading: the month evaluation of the bottom totals, then every
// problem-free draft approved; the counts go into `S`.
void _havuz_adimlari(const QString& firma, ZOkumaSonucu& S) {
    // The evaluation runs before the records are listed, so the approval below works on the pool
    // as the evaluation left it. A month without an expected total is not counted as failing.
    S.kontroller = dip_degerlendir(firma);
    for (const DipSonucu& d : S.kontroller)
        if (!d.tutuyor && d.beklenen_toplam) ++S.tutmayan;
    QList<int> bekleyen;
    for (const Json& k : aktif_kayitlar(firma)) {
        const Json& s = json_al(k, "sorunlar");
        // A missing `sorunlar` field counts as no problems, just like an empty list. This is why
        // the blank drafts of `z_oku` carry their reason in that field: it keeps them out of the
        // automatic approval.
        if (json_metin(json_al(k, "durum")) != ONAYLI && (!s.is_array() || s.empty()))
            bekleyen << int(_sayi(json_al(k, "no")).value_or(0));
    }
    if (!bekleyen.isEmpty()) toplu_onayla(firma, bekleyen, true);
    // The records are listed again so that the ones just approved are counted. Both counts cover
    // the active records of the whole pool, not only this reading, and an approved record that
    // still has problems adds to both.
    for (const Json& k : aktif_kayitlar(firma)) {
        if (json_metin(json_al(k, "durum")) == ONAYLI) ++S.dogrulanan;
        const Json& s = json_al(k, "sorunlar");
        if (s.is_array() && !s.empty()) ++S.sorunlu;
    }
}

} // namespace

namespace {

// `bekleyen_okumalari_kaydet`; `tutuluyor` tells whether the pool was found held.
int _bekleyenleri_kaydet(const QString& firma, bool& tutuluyor, bool beklemeden = false) {
    tutuluyor = false;
    QString yol;
    try {
        const QString dizin = firma::firma_dizini(firma);
        yol = _bekleyen_yolu(dizin);
        // Without a waiting file the call ends before any lock is taken, so the usual case costs
        // no wait on a held pool.
        if (!QFileInfo::exists(yol)) return 0;
        // With `beklemeden` a held pool is detected by asking, without waiting for the lock; the
        // caller still learns of it through `tutuluyor`.
        if (beklemeden && depo_tutuluyor_mu(_havuz_yolu(dizin))) {
            tutuluyor = true;
            return 0;
        }
        // The pool first, then the waiting readings: the order every holder of both takes.
        const FirmaKayitKilidi havuz(dizin, _havuz_yolu(dizin));
        const FirmaKayitKilidi kilit(dizin, yol);
        serbest_akis::BekleyenDosyasi b = _bekleyenler(yol);
        // A damaged file waits for the user's decision; one that cannot be opened, for later.
        if (b.bozuk || b.okunamadi) return 0;
        QList<Json> l = b.kayitlar;
        // Every report carries its identity on disk before it reaches the pool; a report the
        // pool holds already (stored before the program was cut off) is not stored again.
        if (_kimlikleri_ver(l)) _bekleyenleri_yaz(yol, l);
        const QHash<QString, int> kayitli = serbest_akis::_havuzdaki_kimlikler(_havuz_yolu(dizin));
        QList<Json> kalan;
        int kaydedilen = 0;
        for (const Json& e : l) {
            // Once an entry has left something behind, the later ones are kept unchanged, so
            // readings never overtake each other on their way into the pool.
            if (!kalan.isEmpty()) {
                kalan << e;
                continue;
            }
            QList<Json> kayitlar;
            QList<int> kume;
            for (const Json& k : json_al(e, "kayitlar")) {
                // A report whose identity the pool already knows is not stored again, but its
                // number joins `kume`. It therefore counts as saved, leaves the waiting file and
                // takes part in the bottom total of its photo.
                const QString id = json_metin(json_al(k, serbest_akis::BEKLEME_KIMLIGI));
                if (!id.isEmpty() && kayitli.contains(id)) kume << kayitli.value(id);
                else kayitlar << k;
            }
            const Dusus d = _havuza_dusur(firma, dizin, kayitlar, false);
            if (d.havuz == Dusus::Havuz::tutuluyor) tutuluyor = true;
            for (const auto& [sonuc, no] : d.sonuclar) kume << no;
            kaydedilen += int(kume.size());
            const Json& kontrol = json_al(e, "kontrol");
            // The bottom total is booked as soon as one report of the photo has a number, and it
            // goes back to the file only while none has. With two reports of which one is stored,
            // it is booked for that one and the other waits without it, so it is not booked a
            // second time later.
            if (!kume.isEmpty() && kontrol.is_object()) dip_kontrol_ekle(firma, kontrol, kume);
            if (!d.kalan.empty()) {
                Json geri{{"kayitlar", d.kalan}};
                if (kume.isEmpty() && kontrol.is_object()) geri["kontrol"] = kontrol;
                kalan << geri;
            }
        }
        // The number of entries alone would not show every change: an entry of two reports that
        // loses one still leaves one entry. Without this write the file would keep listing the
        // stored report.
        if (kaydedilen > 0 || kalan.size() != l.size()) _bekleyenleri_yaz(yol, kalan);
        return kaydedilen;
    } catch (const DepoMesgulHatasi& e) {
        // Another program holding only the draft file is no hold of the pool.
        if (e.depo() == yol) serbest_akis::_bekleme_engeli() = serbest_akis::bekleme_tutuluyor_cumlesi(yol);
        else tutuluyor = true;
        return 0;
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Bekleyen Z okumaları kaydedilemedi: %1").arg(QString::fromUtf8(e.what())));
        return 0;
    }
}

} // namespace

namespace {

// `bekleyen_okumalari_kaydet`; `tutuluyor` tells whether the pool was found held.
int _kaydet_ve_onayla(const QString& firma, bool& tutuluyor, bool beklemeden) {
    const int n = _bekleyenleri_kaydet(firma, tutuluyor, beklemeden);
    if (n > 0) {
        // The reports are already in the pool at this point, so a failure of the evaluation or
        // approval is only logged and the saved count is still returned. The counts gathered in
        // `S` are not used here.
        try {
            ZOkumaSonucu S;
            _havuz_adimlari(firma, S);
        } catch (const std::exception& e) {
            _log().warning(QStringLiteral("Kaydedilen Z okumalarının onayı yapılamadı: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    return n;
}

} // namespace

// Returns how many waiting reports are now in the pool, including those found there by their
// identity. A result of 0 can mean nothing waits, the pool is held, the file is damaged or an
// error was logged; none of these throws.
int bekleyen_okumalari_kaydet(const QString& firma, bool beklemeden) {
    bool tutuluyor = false;
    return _kaydet_ve_onayla(firma, tutuluyor, beklemeden);
}

// Counts reports, not photos: one waiting photo with three reports gives 3. A failure also gives
// 0, so the result alone does not prove that nothing waits.
int bekleyen_okuma_sayisi(const QString& firma) {
    try {
        int n = 0;
        for (const Json& e : _bekleyenler(_bekleyen_yolu(firma::firma_dizini(firma))).kayitlar) n += int(json_al(e, "kayitlar").size());
        return n;
    } catch (const std::exception&) {
        return 0;
    }
}

bool bekleyenler_bozuk(const QString& firma) {
    try {
        return _bekleyenler(_bekleyen_yolu(firma::firma_dizini(firma))).bozuk;
    } catch (const std::exception&) {
        return false;
    }
}

QString bekleyen_cumlesi(int n) {
    return QStringLiteral("%1 okuma kayda geçmeyi bekliyor — önce kaydedin: Z kayıt havuzunu tutan programı kapatın, "
                          "okumalar havuz boşalınca kendiliğinden kaydedilir.")
        .arg(n);
}

void bekleyenler_kaydedilmeli(const QString& firma) {
    const QString yol = _bekleyen_yolu(firma::firma_dizini(firma));
    // `tutuluyor` and `neden` are filled by the saving callback and read by the sentence callback,
    // so the sentence is right only after a save attempt. A held pool, or a write failure with
    // nothing more exact than the general sentence, gets this module's own wording; otherwise the
    // specific reason is passed on.
    bool tutuluyor = false;
    QString neden;
    serbest_akis::_bekleyen_kapisi(
        yol, "okumalar",
        [&] {
            const int n = _kaydet_ve_onayla(firma, tutuluyor, false);
            neden = sema::yazim_cumlesi(HAVUZ_YAZILAMADI);
            return n;
        },
        [&] { return bekleyen_okuma_sayisi(firma); },
        [&](int n) { return tutuluyor || neden == HAVUZ_YAZILAMADI ? bekleyen_cumlesi(n) : serbest_akis::bekleyen_cumlesi(n, neden); });
}

// The damaged file has to be accepted first, because the transfer returns 0 without storing
// anything as long as the file reads as damaged.
int bozuk_bekleyenleri_kaydet(const QString& firma) {
    const QString dizin = firma::firma_dizini(firma);
    serbest_akis::_bozuk_bekleyenleri_kabul_et(dizin, _bekleyen_yolu(dizin), "okumalar");
    return bekleyen_okumalari_kaydet(firma);
}

// Builds the text from the fields alone, so they must be filled before the call. With three
// photos, no new record and two waiting reports, the first part names just the three photos and
// the next one tells why the reports wait.
QString ZOkumaSonucu::durum_metni() const {
    QStringList p;
    // "0 yeni kayıt" never stands for reports that wait for the pool.
    if (eklenen.isEmpty() && bekleyen)
        p << QStringLiteral("%1 fotoğraf işlendi").arg(foto_sayisi);
    else
        p << QStringLiteral("%1 fotoğraf işlendi, %2 yeni kayıt düştü").arg(QString::number(foto_sayisi), QString::number(eklenen.size()));
    if (bekleyen)
        p << (havuz_tutuluyor ? QStringLiteral("Z havuzu şu an başka bir pencerede açık; okunan rapor taslak olarak bekliyor — "
                                               "kapatınca kaydedilecek")
                              : QStringLiteral("Z havuzu yazılamadı (%1); okunan rapor taslak olarak bekliyor — havuz "
                                               "yazılabilir olunca kaydedilecek")
                                    .arg(havuz_cumlesi.isEmpty() ? HAVUZ_YAZILAMADI : havuz_cumlesi));
    for (const auto& [ad, mesaj] : arsiv_notlari) p << QStringLiteral("%1: %2").arg(ad, mesaj);
    if (dogrulanan) p << QStringLiteral("havuzdaki %1 kayıt fişe hazır").arg(dogrulanan);
    if (!guncellenen.isEmpty()) p << QStringLiteral("%1 eksik kayıt yeni fotoğraftan TAMAMLANDI").arg(guncellenen.size());
    if (mukerrer) p << QStringLiteral("%1 blok zaten kayıtlıydı — MÜKERRER, atlandı").arg(mukerrer);
    if (tutmayan) p << QStringLiteral("%1 ayda dip toplam TUTMADI — şeritteki farka bakın (fiş yine üretilebilir)").arg(tutmayan);
    if (sorunlu) p << QStringLiteral("%1 kayıtta tutarlılık sorunu işaretli").arg(sorunlu);
    p << serbest_akis::_hata_parcalari(hatalar, bos_acilan, kaybolan, kayip_nedeni, QStringLiteral("fotoğraf"),
                                       QStringLiteral("%1 fotoğraf OKUNMADI — bu ayın yapay zekâ harcama sınırı doldu, sınır gelecek "
                                                      "ayın başında yenilenir; boş kayıt açıldı"));
    if (!bekleme_bozuk.isEmpty()) p << bekleme_bozuk;
    // Both counts describe the whole pool, so one older record with a problem is enough to bring
    // the request to look through the records. After a run that found the pool held they are 0,
    // and the same request appears.
    const QString kapanis = dogrulanan && !sorunlu ? QStringLiteral("Velon şablonunu üretebilirsiniz.")
                                                   : QStringLiteral("İşaretli kayıtları gözden geçirin.");
    return p.join(QStringLiteral(" · ")) + QStringLiteral(" — ") + kapanis;
}

// The returned path is relative to the company folder: `z_oku` joins it to that folder for the
// reader and stores it in the record as `gorsel`.
QString foto_kaydet(const QString& firma, const QString& kaynak) {
    return serbest_akis::_girdi_kopyala(firma::firma_dizini(firma), z_raporu_aktarim::GIRDI_KLASORU, kaynak);
}

// Converts one report as the reader returned it into a draft record. Missing or unreadable fields
// do not stop it: they stay empty or absent, and what was assumed or derived is written into
// `notu` for the person who checks the draft.
Json yz_kayit_cevir(const Json& rapor, const QString& gorsel, const QString& kaynak, const std::optional<QList<double>>& oranlar) {
    QStringList notlar;
    const auto metin = [&](const char* a) { return json_metin(json_al(rapor, a)); };
    Json k = Json::object();
    QString tur = metin("tur");
    if (tur != u"gunluk" && tur != u"aylik") {
        tur = QStringLiteral("gunluk");
        notlar << QStringLiteral("Günlük mü aylık mı fotoğraftan anlaşılamadı — kontrol edin.");
    }
    k["tur"] = _s(tur);
    // The cut at 10 and 7 characters leaves room for a full date and for a year with month; a time
    // behind the date is dropped. The content itself is not checked here.
    k["tarih"] = _s(metin("tarih").left(10));
    k["donem"] = _s(metin("donem").left(7));
    k["z_no"] = _s(metin("z_no").trimmed().left(40));
    Json kdv = Json::array();
    if (const Json& l = json_al(rapor, "kdv"); l.is_array())
        for (const Json& e : l) {
            const auto oran = _sayi(json_al(e, "oran")), brut = _sayi(json_al(e, "brut"));
            // A row needs both a rate and a gross amount, otherwise it is left out. Net and VAT
            // are optional and stay absent when unread, so that a missing amount is not mistaken
            // for a real 0.
            if (!e.is_object() || !oran || !brut) continue;
            Json g{{"oran", altyapi::yuvarla2(*oran)}, {"brut", altyapi::yuvarla2(*brut)}};
            if (const auto v = _sayi(json_al(e, "net"))) g["net"] = altyapi::yuvarla2(*v);
            if (const auto v = _sayi(json_al(e, "kdv"))) g["kdv"] = altyapi::yuvarla2(*v);
            kdv.push_back(std::move(g));
        }
    std::optional<double> toplam = _sayi(json_al(rapor, "toplam")), topkdv = _sayi(json_al(rapor, "topkdv"));
    // Only when no row survived is the breakdown derived, and then as a single row from the two
    // printed totals. Rows that were read are never replaced or completed by this.
    if (kdv.empty()) {
        const QList<double> o = oranlar && !oranlar->isEmpty() ? *oranlar : genel_oranlar();
        // A value that is no number makes both count as absent.
        const std::optional<double> t = toplam && topkdv ? toplam : std::nullopt;
        const std::optional<double> tk = toplam && topkdv ? topkdv : std::nullopt;
        // A total of 250 with a VAT total of 0.00 becomes one row at rate 0 with gross and net
        // 250, provided 0 is among the known rates. The limit of 0.005 treats anything that would
        // round to 0.00 as zero.
        if (t && *t > 0 && tk && std::abs(*tk) < 0.005 && o.contains(0.0)) {
            const double b = altyapi::yuvarla2(*t);
            kdv.push_back(Json{{"oran", 0.0}, {"brut", b}, {"net", b}, {"kdv", 0.0}});
            notlar << QStringLiteral("TOPKDV 0,00 — %0 (KDV'siz) satış olarak alındı.");
        } else if (t && tk && *t != 0 && *tk != 0) {
            // For a total of 1200 with VAT 200 the net is 1000, which fits 20 percent; when
            // `oran_turet` returns 20, the row gets gross 1200, net 1000 and VAT 200. A result
            // that is not positive leaves the breakdown empty, with a note to enter it by hand.
            const double r = oran_turet(*t, *tk, o);
            if (r > 0) {
                kdv.push_back(Json{{"oran", r},
                                   {"brut", altyapi::yuvarla2(*t)},
                                   {"net", altyapi::yuvarla2(*t - *tk)},
                                   {"kdv", altyapi::yuvarla2(*tk)}});
                notlar << QStringLiteral("KDV oranı TOPKDV/TOPLAM'dan %%1 türetildi.").arg(fis_ortak::g_metni(r));
            } else {
                notlar << QStringLiteral("TOPKDV/TOPLAM oranı yasal KDV oranlarına oturmadı — kırılımı elle girin.");
            }
        }
    }
    k["kdv"] = std::move(kdv);
    Json tahsilat = Json::array();
    // A payment type that is unread or 0 gets no row; a negative amount is kept.
    for (const char* t : {"nakit", "pos", "yemek"})
        if (const auto v = _sayi(json_al(rapor, t)); v && *v != 0) tahsilat.push_back(Json{{"tur", t}, {"tutar", altyapi::yuvarla2(*v)}});
    k["tahsilat"] = std::move(tahsilat);
    k["kaynak"] = _s(kaynak);
    k["gorsel"] = _s(gorsel);
    k["durum"] = _s(TASLAK);
    const QString guven = metin("guven");
    k["guven"] = _s(guven.isEmpty() ? QStringLiteral("orta") : guven);
    QStringList not_parcalari;
    if (const QString n = metin("notu"); !n.isEmpty()) not_parcalari << n;
    not_parcalari << notlar;
    k["notu"] = _s(not_parcalari.join(QStringLiteral(" · ")));
    // The printed totals are stored as read, each on its own, even when the breakdown came from
    // them. An unread total leaves its field out instead of setting it to 0.
    if (toplam) k["toplam"] = altyapi::yuvarla2(*toplam);
    if (topkdv) k["topkdv"] = altyapi::yuvarla2(*topkdv);
    return k;
}

ZOkumaSonucu z_oku(const QString& firma, const QStringList& yollar, const banka_akis::Ilerleme& ilerleme) {
    const QString dizin = banka_akis::firma_klasoru(firma);
    QStringList secilen;
    for (const QString& y : yollar)
        if (!y.trimmed().isEmpty()) secilen << y;
    if (secilen.isEmpty()) throw MotorHatasi(QStringLiteral("Okunacak fotoğraf seçilmedi."));

    ZOkumaSonucu S;
    S.firma = firma;
    const arsiv_acici::Genisletme g = arsiv_acici::genislet(secilen, FOTO_UZANTILARI);
    // Created right after the expansion so that the throws below also remove the work folder. The
    // folder is gone when the run ends, which is why records refer to the copy made by
    // `foto_kaydet` and not to the expanded file.
    const Temizleyici temizleyici{g.dizin};
    QList<std::pair<QString, QString>> notlar;
    for (const auto& n : g.notlar) notlar.append({n.first, n.second});
    // Files the user picked directly are taken as they are; only paths that came out of an archive
    // must pass the test for a regular file inside the work folder.
    const QSet<QString> kendi(secilen.cbegin(), secilen.cend());
    QStringList fotolar;
    for (const QString& y : g.yollar) {
        if (!kendi.contains(y) && !_calisma_dosyasi(y, g.dizin)) {
            notlar.append({QFileInfo(y).fileName(), QStringLiteral("düz dosya olmadığı için atlandı.")});
            continue;
        }
        fotolar << y;
    }
    if (fotolar.isEmpty()) {
        QString m = QStringLiteral("Seçilen arşivlerde Z raporu fotoğrafı bulunamadı.");
        for (const auto& [ad, mesaj] : notlar) m += QStringLiteral("\n%1: %2").arg(ad, mesaj);
        throw MotorHatasi(m);
    }
    // All file types are checked before the first photo is copied or read, so one unsupported file
    // stops the run while nothing has been stored yet.
    for (const QString& y : fotolar)
        if (!_foto_mu(y))
            throw MotorHatasi(QStringLiteral("Desteklenmeyen dosya türü: %1\nZ raporu fotoğrafı PNG/JPG/WebP/GIF ya da bunları "
                                             "içeren ZIP/RAR olmalı.")
                                  .arg(QFileInfo(y).fileName()));

    // The known rates; a missing or broken file stops the reading here.
    QList<double> oranlar;
    const Json genel = fis_ortak::json_oku(z_raporu_aktarim::GENEL_KURAL());
    if (const Json& l = json_al(json_al(genel, "kdv"), "oranlar"); l.is_array())
        for (const Json& e : l)
            if (const auto v = _sayi(e)) oranlar << *v;
    // Asked once for the whole run. Without a key the photos are still copied, and each gets a
    // blank draft with the reason, to be filled in by hand.
    const bool anahtar = yapay_zeka::etkin();

    // Readings an earlier run had to leave beside a held pool go in first, in their order. Once
    // the pool was found held, the photos wait beside it without waiting for it again.
    bool tutuluyor = false;
    _bekleyenleri_kaydet(firma, tutuluyor);
    {
        const QString bekleme = _bekleyen_yolu(firma::firma_dizini(firma));
        S.bekleme_bozuk = serbest_akis::bozuk_bekleme_notu(bekleme, _bekleyenler(bekleme), bekleyen_okuma_sayisi(firma));
    }
    const auto dusur = [&](const QList<Json>& kayitlar, bool bos, const std::optional<Json>& kontrol) {
        Dusus d;
        if (tutuluyor) {
            d.havuz = Dusus::Havuz::tutuluyor;
            for (const Json& k : kayitlar) d.kalan.push_back(k);
        } else {
            d = _havuza_dusur(firma, dizin, kayitlar, bos);
        }
        if (d.havuz == Dusus::Havuz::tutuluyor) tutuluyor = S.havuz_tutuluyor = true;
        if (!d.neden.isEmpty()) S.havuz_cumlesi = d.neden;
        if (!d.kalan.empty()) {
            // The bottom total goes along to the waiting file only when no report of the photo was
            // stored. If at least one was, the main loop books it for the stored numbers, so it
            // ends up in one place and not in both.
            const bool hic_girmedi = d.sonuclar.isEmpty();
            // Clears the reason left by the pool's failure, which `d.neden` already holds. What is
            // read below after a failed write then belongs to the waiting file, and the loss
            // message can name both causes separately.
            sema::yazim_nedeni_ayarla({});
            if (_bekleyene_ekle(dizin, d.kalan, hic_girmedi ? kontrol : std::nullopt)) {
                S.bekleyen += int(d.kalan.size());
            } else {
                S.kaybolan += int(d.kalan.size());
                const QString havuz = d.havuz == Dusus::Havuz::tutuluyor ? HAVUZ_TUTULUYOR
                                      : d.neden.isEmpty()                ? HAVUZ_YAZILAMADI
                                                                         : d.neden;
                S.kayip_nedeni = serbest_akis::_kayip_nedeni(havuz, sema::yazim_cumlesi(HAVUZ_YAZILAMADI));
            }
        }
        return d;
    };

    S.foto_sayisi = int(fotolar.size());
    const int n = S.foto_sayisi;
    for (int i = 0; i < n; ++i) {
        const QString& yol = fotolar[i];
        const QString ad = QFileInfo(yol).fileName();
        // The progress follows the photos already finished: with four photos it reports 1, 25, 50
        // and 75, and 100 comes only with the final status text.
        banka_akis::_bildir(ilerleme, std::max(1, 100 * i / n),
                            QStringLiteral("%1 okunuyor… (%2/%3)").arg(ad, QString::number(i + 1), QString::number(n)));
        if (const QString bos = serbest_akis::_bos_belge_cumlesi(yol); !bos.isEmpty()) {
            S.hatalar.append({ad, bos});
            continue;
        }
        QString gorsel;
        try {
            // The copy comes before the reading, and the reader gets the copy, so the image kept
            // in the record is the one its values came from. If copying fails, the photo is listed
            // as an error and gets no draft.
            gorsel = foto_kaydet(firma, yol);
        } catch (const serbest_akis::KopyaHatasi& e) {
            S.hatalar.append({ad, QStringLiteral("Fotoğraf kopyalanamadı: %1").arg(e.neden())});
            continue;
        } catch (const std::exception& e) {
            S.hatalar.append({ad, QStringLiteral("Fotoğraf kopyalanamadı: %1").arg(QString::fromUtf8(e.what()))});
            continue;
        }
        QString sebep;
        yz_okuma::ZOkumasi okuma;
        if (!anahtar) {
            sebep = ANAHTAR_YOK;
        } else {
            try {
                okuma = yz_okuma::z_raporu_oku(QDir(dizin).filePath(gorsel), firma);
            } catch (const yapay_zeka::YapayZekaHatasi& e) {
                sebep = e.cumle();
            }
        }
        if (!sebep.isEmpty() || okuma.raporlar.isEmpty()) {
            Json bos{{"kaynak", "foto"}, {"gorsel", _s(gorsel)}, {"durum", _s(TASLAK)},
                     {"sorunlar", Json::array({_s(sebep.isEmpty() ? BOS_CEVAP : sebep)})}};
            const Dusus d = dusur({bos}, true, std::nullopt);
            for (const auto& [sonuc, no] : d.sonuclar) S.eklenen << no;
            if (!sebep.isEmpty()) {
                // Holds the index of the error appended on the next line, so the order matters:
                // with two errors listed, 2 is stored and the new error becomes entry 2. It is set
                // only when the blank draft reached the pool. A photo read without finding a
                // report opens a draft too but adds no error.
                if (!d.sonuclar.isEmpty()) S.bos_acilan << int(S.hatalar.size());
                S.hatalar.append({ad, sebep});
            }
            continue;
        }
        QList<Json> kayitlar;
        for (const Json& r : okuma.raporlar) {
            Json k = yz_kayit_cevir(r, gorsel, QStringLiteral("foto"), oranlar);
            Json sorunlar = Json::array();
            // The problems found here decide what happens later: a draft with an empty list is
            // approved automatically at the end of the run, any other stays for the user.
            for (const QString& m : dogrula(k, oranlar)) sorunlar.push_back(_s(m));
            k["sorunlar"] = std::move(sorunlar);
            kayitlar << k;
        }
        QList<int> kume;
        // `dusur` returns a temporary, and the loop binds its member directly, which keeps the
        // whole object alive until the loop ends. Numbers of duplicates go into `kume` as well, so
        // the photo's bottom total also covers reports that were already stored.
        for (const auto& [sonuc, no] : dusur(kayitlar, false, okuma.kontrol).sonuclar) {
            if (sonuc == EKLENDI) S.eklenen << no;
            else if (sonuc == GUNCELLENDI) S.guncellenen << no;
            else ++S.mukerrer;
            kume << no;
        }
        if (!kume.isEmpty() && okuma.kontrol) dip_kontrol_ekle(firma, *okuma.kontrol, kume);
    }
    // The pool may have come free meanwhile: what waits goes in now.
    if (S.bekleyen > 0 && !tutuluyor) S.bekleyen -= std::min(S.bekleyen, _bekleyenleri_kaydet(firma, tutuluyor));
    if (tutuluyor) {
        // The pool's own steps (the month evaluation, the approval) wait for the next reading.
        S.havuz_tutuluyor = true;
        banka_akis::_bildir(ilerleme, 100, S.durum_metni());
        S.arsiv_notlari = notlar;
        return S;
    }

    // Runs once after all photos, so that a month whose reports are spread over several photos is
    // judged with all of them in the pool.
    _havuz_adimlari(firma, S);
    banka_akis::_bildir(ilerleme, 100, S.durum_metni());
    S.arsiv_notlari = notlar;
    return S;
}

} // namespace cekirdek::z_akis
