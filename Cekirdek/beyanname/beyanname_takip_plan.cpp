// The planning of both roads a declaration's files take: the date range, filters and ids a
// Velon fetch asks for, the ids never sent to Velon again, the records left for the
// e-Beyanname portal and their retry pause, the two robots' command lines, the reason shown
// for missing files, and the portal's completion result filed into the pool.
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Altyapi/sayi_eki.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/atomik_dosya.h"
#include "Cekirdek/beyanname/beyanname_takip_ic.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/modul_adlari.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace cekirdek::beyanname_takip {

using ic::al;
using ic::metin;

namespace {

const QString ZAMAN_BICIMI = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString DAKIKA_BICIMI = QStringLiteral("yyyy-MM-dd HH:mm");
const QString TAKILDI = QStringLiteral("takıldı");
const QString GIRILEMEDI = QStringLiteral("e-Beyanname'ye girilemedi");
const QString ALINAMADI = QStringLiteral("e-Beyanname'den de alınamadı");
const QString EBEYANNAME = QStringLiteral("e-Beyanname");
const QString HAVUZ_YAZILAMADI = QStringLiteral("Havuz yazılamadı.");

bool sgk_mi(const Json& kayit) { return metin(kayit, "tur") == SGK; }
bool uydurma_mi(const Json& kayit) { return ic::dogru(al(kayit, "verilmedi")); }

// A Velon id as text; null and blanks are none.
QString oid(const Json& j) { return j.is_null() ? QString() : metin(j).trimmed(); }

// The id a Velon download of the record uses.
QString indirme_kimligi(const Json& kayit) {
    if (sgk_mi(kayit))
        if (const QString a = oid(al(kayit, "ana_oid")); !a.isEmpty()) return a;
    return oid(al(al(kayit, "velon"), "beyanOid"));
}

// A stored time, with or without seconds; invalid when unreadable.
QDateTime zaman_coz(const QString& s) {
    const QString t = s.trimmed();
    QDateTime z = QDateTime::fromString(t, ZAMAN_BICIMI);
    if (!z.isValid()) z = QDateTime::fromString(t, DAKIKA_BICIMI);
    return z;
}

QDateTime simdi_coz(const QString& simdi) {
    const QDateTime z = zaman_coz(simdi);
    return z.isValid() ? z : QDateTime::currentDateTime();
}

QDate bugun_ya_da(const QDate& d) { return d.isValid() ? d : QDate::currentDate(); }

// The moment of the next try, invalid when there is none.
QDateTime sonraki_an(const Json& kayit) {
    if (metin(kayit, "ebeyan_denendi").isEmpty() || metin(kayit, "ebeyan_hatasi").isEmpty()) return {};
    const QDateTime z = zaman_coz(metin(kayit, "ebeyan_denendi"));
    return z.isValid() ? z.addSecs(qint64(EBEYAN_TEKRAR_SAAT) * 3600) : QDateTime();
}

bool eksik_mi(const QString& d) { return d == durumlar::INMEDI || d == durumlar::EKSIK; }

} // namespace

QString ic::tasi(const QString& kaynak, const QString& hedef) {
    // A folder of the way that leads out of the company takes nothing: the guard's sentence.
    if (const QString neden = altyapi::klasor_olustur(QFileInfo(hedef).absolutePath());
        !neden.isEmpty() && !altyapi::yazim_baglantisi(hedef).isEmpty())
        return neden;
    if (altyapi::yerine_koy(kaynak, hedef).isEmpty()) return {};
    // Another drive: a copy beside the target replaces it, then the robot's file goes.
    const QString gecici = hedef + QStringLiteral(".yeni");
    QFile::remove(gecici);
    if (altyapi::dosya_kopyala(kaynak, gecici).isEmpty() && altyapi::yerine_koy(gecici, hedef).isEmpty()) {
        QFile::remove(kaynak);
        return {};
    }
    QFile::remove(gecici);
    const std::filesystem::filesystem_error e("dosya taşınamadı",
                                              std::filesystem::path(QFileInfo(hedef).absoluteFilePath().toStdU16String()),
                                              std::make_error_code(std::errc::io_error));
    return hata_metni::kullanici_cumlesi(e, hedef);
}


// ---- Date ranges ----

QString _gg_aa_yyyy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

TarihAraligi secim_araligi(const QList<Json>& kayitlar, const QDate& bugun_) {
    const QDate bugun = bugun_ya_da(bugun_);
    QDate ilk, son;
    for (const Json& k : kayitlar) {
        const QDate d = QDate::fromString(metin(al(k, "onay"), "zaman").left(10), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid()) continue;
        if (!ilk.isValid() || d < ilk) ilk = d;
        if (!son.isValid() || d > son) son = d;
    }
    if (!ilk.isValid()) return {_gg_aa_yyyy(QDate(bugun.year(), 1, 1)), _gg_aa_yyyy(bugun)};
    return {_gg_aa_yyyy(ilk.addDays(-1)), _gg_aa_yyyy(son.addDays(1))};
}

TarihAraligi donem_araligi(int donem_yil, const QDate& simdi) {
    const QDate bugun = bugun_ya_da(simdi);
    const QDate bas(donem_yil, 1, 1);
    return {_gg_aa_yyyy(bas), _gg_aa_yyyy(bugun < bas ? bas : bugun)};
}

// ---- Velon ids ----

bool velon_kimligi_gecerli(const QString& oid) {
    if (oid.isEmpty()) return false;
    for (const QChar c : oid) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))) return false;
    }
    return true;
}

bool velon_kimligi_gecerli(const Json& oid) { return !oid.is_null() && velon_kimligi_gecerli(metin(oid)); }

bool velon_kimligi_bozuk(const Json& kayit) {
    const QString k = indirme_kimligi(kayit);
    return !k.isEmpty() && !velon_kimligi_gecerli(k);
}

bool velon_takildi(const Json& kayit) { return metin(kayit, "indirme_hatasi").toLower().contains(TAKILDI); }

QList<std::pair<QString, QString>> takilan_kimlikler(const Json& havuz) {
    QList<std::pair<QString, QString>> l;
    const Json& kayitlar = al(havuz, "kayitlar");
    if (!kayitlar.is_object()) return l;
    for (auto it = kayitlar.begin(); it != kayitlar.end(); ++it) {
        const Json& k = it.value();
        if (!k.is_object() || !velon_takildi(k)) continue;
        const QString id = indirme_kimligi(k);
        if (id.isEmpty()) continue;
        const std::pair<QString, QString> p{id, sgk_mi(k) ? QStringLiteral("sgk") : QStringLiteral("beyan")};
        if (!l.contains(p)) l << p;
    }
    std::sort(l.begin(), l.end());
    return l;
}

// ---- Download sets ----

QList<Json> indirilecekler(const QList<Json>& kayitlar, const QString& klasor_) {
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_);
    QList<Json> l;
    for (const Json& k : kayitlar) {
        if (uydurma_mi(k) || velon_kimligi_bozuk(k)) continue;
        if (!sgk_mi(k) && velon_takildi(k)) continue;
        if (durum(k, klasor) == durumlar::TAMAM) continue;
        l << k;
    }
    return l;
}

QList<Json> ebeyana_kalanlar(const QList<Json>& kayitlar, const QString& klasor_) {
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_);
    QList<Json> l;
    for (const Json& k : kayitlar) {
        if (uydurma_mi(k) || sgk_mi(k)) continue;
        if (!velon_kimligi_bozuk(k) && !velon_takildi(k)) continue;
        if (durum(k, klasor) == durumlar::TAMAM) continue;
        l << k;
    }
    return l;
}

Json indir_listesi(const QList<Json>& kayitlar) {
    Json beyan = Json::array(), sgk = Json::array();
    for (const Json& k : kayitlar) {
        if (oid(al(al(k, "velon"), "beyanOid")).isEmpty() || velon_takildi(k)) continue;
        if (sgk_mi(k)) {
            if (const QString id = indirme_kimligi(k); velon_kimligi_gecerli(id)) sgk.push_back(altyapi::ss(id));
            continue;
        }
        if (const QString id = oid(al(al(k, "velon"), "beyanOid")); velon_kimligi_gecerli(id))
            beyan.push_back(altyapi::ss(id));
        if (const Json& g = al(k, "gecmis"); g.is_array())
            for (const Json& e : g) {
                if (!e.is_object() || !al(e, "velon").is_object()) continue;
                if (const QString id = oid(al(e, "beyanOid")); velon_kimligi_gecerli(id)) beyan.push_back(altyapi::ss(id));
            }
    }
    return Json{{"beyan", beyan}, {"sgk", sgk}};
}

// ---- Command lines ----

QStringList sorgu_komutu(const QString& hedef, const QString& ilk, const QString& son, int yil, const QString& indir,
                         const QString& liste_yolu, bool musteriler, int donem_ay, int donem_yil, bool gibden_getir) {
    QStringList ek{QStringLiteral("--tarih-ilk"), ilk, QStringLiteral("--tarih-son"), son};
    if (musteriler && yil != 0) ek << QStringLiteral("--yil") << QString::number(yil);
    if (donem_ay != 0) ek << QStringLiteral("--donem-ay") << QString::number(donem_ay);
    if (donem_yil != 0) ek << QStringLiteral("--donem-yil") << QString::number(donem_yil);
    if (!indir.isEmpty()) ek << QStringLiteral("--indir") << indir;
    if (!liste_yolu.isEmpty()) ek << QStringLiteral("--indir-liste") << liste_yolu;
    if (gibden_getir) ek << QStringLiteral("--getir");
    return velon_gonder::rapor_komutu(RAPOR_TURU, {}, hedef, {}, ek);
}

QStringList ebeyan_komutu(const QString& cikti, const QString& hedefler_yolu) {
    return velon_gonder::robot_komutu({QStringLiteral("--gib-sorgu"), QStringLiteral("ofis"), QStringLiteral("--cikti"),
                                       cikti, QStringLiteral("--sorgu"), QStringLiteral("ebeyan-eksik"),
                                       QStringLiteral("--hedefler"), hedefler_yolu,
                                       QStringLiteral("--captcha-koprusu")});
}

// ---- e-Beyanname completion ----

Json ebeyan_hedefleri(const Json& havuz, const QString& klasor_, int yil, int ay, const QStringList& anahtarlar,
                      const QString& simdi, Json* atlanan) {
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_);
    const QDateTime an = simdi_coz(simdi);
    QStringList secili;
    for (const QString& a : anahtarlar)
        if (!a.isEmpty()) secili << a;
    if (secili.isEmpty() && (yil == 0 || ay == 0)) return Json::array();
    const Json& kayitlar = al(havuz, "kayitlar");
    if (!kayitlar.is_object()) return Json::array();

    QList<Json> hedefler;
    for (auto it = kayitlar.begin(); it != kayitlar.end(); ++it) {
        const Json& k = it.value();
        if (!k.is_object() || sgk_mi(k) || uydurma_mi(k) || metin(k, "tur").isEmpty()) continue;
        if (!secili.isEmpty()) {
            if (!secili.contains(altyapi::qs(it.key()))) continue;
        } else if (ic::tamsayi(al(k, "yil")).value_or(0) != yil || ic::tamsayi(al(k, "ay")).value_or(0) != ay) {
            continue;
        }
        if (!eksik_mi(_surum_durumu(k, klasor))) continue;
        if (const QDateTime sonraki = sonraki_an(k); sonraki.isValid() && an < sonraki) {
            if (atlanan) {
                if (!atlanan->is_array()) *atlanan = Json::array();
                atlanan->push_back(Json{{"anahtar", it.key()},
                                        {"firma", altyapi::ss(metin(k, "firma"))},
                                        {"tur", altyapi::ss(metin(k, "tur"))},
                                        {"sonraki", altyapi::ss(sonraki.toString(DAKIKA_BICIMI))}});
            }
            continue;
        }
        QString bit = metin(k, "donem_bit");
        if (bit.isEmpty()) {
            const int ky = ic::tamsayi(al(k, "yil")).value_or(0), ka = ic::tamsayi(al(k, "ay")).value_or(0);
            if (ky == 0 || ka < 1 || ka > 12) continue;
            bit = QStringLiteral("%1-%2-01").arg(ic::basamakli(ky, 4), ic::basamakli(ka, 2));
        }
        hedefler << Json{{"anahtar", it.key()},
                         {"kimlik", altyapi::ss(metin(k, "kimlik"))},
                         {"firma", altyapi::ss(metin(k, "firma"))},
                         {"tur", altyapi::ss(metin(k, "tur"))},
                         {"bas", altyapi::ss(metin(k, "donem_bas"))},
                         {"bit", altyapi::ss(bit)},
                         {"yukleme", altyapi::ss(metin(al(k, "onay"), "zaman"))}};
    }
    std::stable_sort(hedefler.begin(), hedefler.end(), [](const Json& a, const Json& b) {
        return std::pair(metin(a, "firma"), metin(a, "tur")) < std::pair(metin(b, "firma"), metin(b, "tur"));
    });
    Json l = Json::array();
    for (Json& h : hedefler) l.push_back(std::move(h));
    return l;
}

QString ebeyan_sonraki_deneme(const Json& kayit) {
    const QDateTime z = sonraki_an(kayit);
    return z.isValid() ? z.toString(DAKIKA_BICIMI) : QString();
}

QString saat_tr(const QString& iso) {
    if (iso.size() < 16 || iso.at(4) != u'-') return iso;
    return iso.mid(8, 2) + u'.' + iso.mid(5, 2) + u' ' + iso.mid(11, 5);
}

InmemeSebebi inmeme_sebebi(const Json& kayit, std::optional<bool> ebeyan_bilgisi, const QString& simdi) {
    const bool sgk = sgk_mi(kayit);
    const QString ebeyan_hatasi = metin(kayit, "ebeyan_hatasi");
    const QString velon_hatasi = metin(kayit, "indirme_hatasi");
    if (!sgk && !ebeyan_hatasi.isEmpty()) {
        const QString taban = QStringLiteral("Velon'dan inmedi; e-Beyanname'de %1 arandı: %2.")
                                  .arg(altyapi::sayi_ekli(saat_tr(metin(kayit, "ebeyan_denendi")), altyapi::SayiEki::Bulunma),
                                       ebeyan_hatasi);
        const QDateTime sonraki = sonraki_an(kayit);
        if (sonraki.isValid() && simdi_coz(simdi) < sonraki)
            return {SEBEP_EBEYAN_BULUNAMADI, QStringLiteral("— e-Beyanname'de yok"),
                    taban + QStringLiteral(" %1 sonra yeniden denenir. Acil ise Velon'un %2 ekranından elle "
                                           "indirip klasöre koyabilirsiniz.")
                                .arg(altyapi::sayi_ekli(saat_tr(sonraki.toString(DAKIKA_BICIMI)), altyapi::SayiEki::Ayrilma),
                                     modul_adlari::BEYANNAME_TAKIBI.toString())};
        return {SEBEP_EBEYAN_BEKLIYOR, QStringLiteral("— e-Beyanname'den alınacak"),
                taban + QStringLiteral(" Sıradaki 'Velon'dan Al'dan sonra yeniden denenir.")};
    }
    if (!sgk && ebeyan_bilgisi.has_value() && !*ebeyan_bilgisi)
        return {SEBEP_EBEYAN_BILGI_YOK, QStringLiteral("— e-Beyanname bilgisi yok"),
                QStringLiteral("Velon'dan inmedi%1. Program bu dosyayı e-Beyanname'den kendisi alabilir: Ayarlar › Ofis "
                               "İşlemleri › e-Beyanname bilgilerini girin.")
                    .arg(velon_hatasi.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(velon_hatasi))};
    if (velon_kimligi_bozuk(kayit)) {
        if (sgk)
            return {SEBEP_VELON_KIMLIK_BOZUK, QStringLiteral("— Velon indiremiyor"),
                    QStringLiteral("Velon bu kaydın kimliğini bozuk verdiği için dosyası Velon'dan istenemiyor. SGK "
                                   "tahakkuku e-Beyanname'den alınamaz — Velon'un %1 ekranından elle indirin.")
                        .arg(modul_adlari::BEYANNAME_TAKIBI.toString())};
        return {SEBEP_VELON_KIMLIK_BOZUK, QStringLiteral("— e-Beyanname'den alınacak"),
                QStringLiteral("Velon bu kaydın kimliğini bozuk verdiği için dosyası Velon'dan istenemiyor; program "
                               "e-Beyanname'den kendisi alır.")};
    }
    if (!velon_hatasi.isEmpty()) {
        if (sgk)
            return {SEBEP_VELON_REDDETTI, QStringLiteral("— Velon'dan inmedi"),
                    QStringLiteral("Velon'dan inmedi: %1. SGK tahakkuku e-Beyanname'den alınamaz — 'İnmeyenleri İndir' "
                                   "ile yeniden deneyin.")
                        .arg(velon_hatasi)};
        return {SEBEP_VELON_REDDETTI, QStringLiteral("— Velon'dan inmedi"),
                QStringLiteral("Velon'dan inmedi: %1. Program e-Beyanname'den kendisi dener; 'İnmeyenleri İndir' ile "
                               "Velon'dan da yeniden denenebilir.")
                    .arg(velon_hatasi)};
    }
    return {SEBEP_YOK, QStringLiteral("— inmedi"),
            QStringLiteral("Dosyalar inmedi ya da eksik — 'İnmeyenleri İndir' ile indirin.")};
}

int ebeyan_denemesi_yaz(const QStringList& anahtarlar, const QString& sebep, const QString& kok,
                        const QString& simdi_) {
    QStringList secili;
    for (const QString& a : anahtarlar)
        if (!a.isEmpty()) secili << a;
    if (secili.isEmpty()) return 0;
    const QString simdi = simdi_.isEmpty() ? ic::simdiki_zaman() : simdi_;
    const QString neden = sebep.isEmpty() ? GIRILEMEDI : sebep;
    int damgalanan = 0;
    const bool yazildi = havuz_guncelle(havuz_yolu(kok), [&](Json& havuz) {
        Json& kayitlar = havuz["kayitlar"];
        if (!kayitlar.is_object()) return false;
        for (const QString& a : secili) {
            const std::string k = altyapi::ss(a);
            if (!kayitlar.contains(k) || !kayitlar[k].is_object()) continue;
            kayitlar[k]["ebeyan_denendi"] = altyapi::ss(simdi);
            kayitlar[k]["ebeyan_hatasi"] = altyapi::ss(neden);
            ++damgalanan;
        }
        return damgalanan > 0;
    });
    return yazildi ? damgalanan : 0;
}

Json ic::sonuc_dosyasi_oku(const QString& json_yolu) {
    QFile f(json_yolu);
    if (!f.open(QIODevice::ReadOnly))
        throw std::filesystem::filesystem_error(
            "sonuç dosyası açılamadı", std::filesystem::path(QFileInfo(json_yolu).absoluteFilePath().toStdU16String()),
            std::make_error_code(std::errc::no_such_file_or_directory));
    const QByteArray icerik = f.readAll();
    f.close();
    Json sonuc = Json::object();
    if (!icerik.trimmed().isEmpty()) {
        QString neden;
        const std::optional<Json> j = altyapi::json_coz(icerik, &neden);
        if (!j || !j->is_object())
            throw DegerHatasi(QStringLiteral("%1 okunamadı: %2")
                                  .arg(QFileInfo(json_yolu).fileName(), j ? QStringLiteral("bir nesne değil") : neden));
        sonuc = *j;
    }
    return sonuc;
}

EbeyanSonucu ebeyan_sonucunu_isle(const QString& json_yolu, const QString& kok, const QString& klasor_,
                                  const QString& simdi_) {
    const Json sonuc = ic::sonuc_dosyasi_oku(json_yolu);
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_.isEmpty() ? beyanname_klasoru(kok) : klasor_);
    const QString simdi = simdi_.isEmpty() ? ic::simdiki_zaman() : simdi_;

    EbeyanSonucu r;
    const bool yazildi = havuz_guncelle(havuz_yolu(kok), [&](Json& havuz) {
        Json& kayitlar = havuz["kayitlar"];
        if (!kayitlar.is_object()) kayitlar = Json::object();
        const Json& sonuclar = al(sonuc, "sonuclar");
        if (!sonuclar.is_array()) return true;
        for (const Json& e : sonuclar) {
            if (!e.is_object()) continue;
            const std::string anahtar = altyapi::ss(metin(e, "anahtar"));
            if (anahtar.empty() || !kayitlar.contains(anahtar) || !kayitlar[anahtar].is_object()) continue;
            Json& kayit = kayitlar[anahtar];
            kayit["ebeyan_denendi"] = altyapi::ss(simdi);
            QString hata = metin(e, "hata").trimmed();
            bool tasindi = false;
            for (const QString& belge : {BELGE_BEYANNAME, BELGE_TAHAKKUK}) {
                const QString verilen = metin(e, belge.toUtf8().constData()).trimmed();
                if (verilen.isEmpty()) continue;
                // Only a file the robot left beside its result is taken; any other path is not
                // a delivery and is never touched.
                const QString kaynak = ic::sonuc_klasorundeki_dosya(verilen, json_yolu);
                if (kaynak.isEmpty()) {
                    ic::log().warning(QStringLiteral("Sonuç klasöründe olmayan dosya alınmadı: %1").arg(verilen));
                    continue;
                }
                const QString hedef = QDir(klasor_yolu(klasor, kayit)).filePath(dosya_adi(kayit, belge));
                if (const QString h = ic::tasi(kaynak, hedef); !h.isEmpty()) {
                    if (hata.isEmpty()) hata = QStringLiteral("dosya yazılamadı: %1").arg(h);
                    continue;
                }
                tasindi = true;
                if (!kayit["dosyalar"].is_object()) kayit["dosyalar"] = Json::object();
                kayit["dosyalar"][altyapi::ss(belge)] = altyapi::ss(ic::goreli_yol(klasor, hedef));
                if (belge == BELGE_TAHAKKUK) kayit["tahakkuk"] = tahakkuk_oku(hedef);
            }
            if (tasindi) kayit["dosya_kaynagi"] = altyapi::ss(EBEYANNAME);
            if (eksik_mi(_surum_durumu(kayit, klasor))) {
                const QString neden = hata.isEmpty() ? ALINAMADI : hata;
                kayit["ebeyan_hatasi"] = altyapi::ss(neden);
                ++r.bulunamadi;
                const QString ad = metin(kayit, "firma").isEmpty() ? metin(kayit, "kimlik") : metin(kayit, "firma");
                r.hatalar << QStringLiteral("%1 %2: %3").arg(ad, tur_adi(metin(kayit, "tur")), neden);
            } else {
                kayit.erase("ebeyan_hatasi");
                kayit.erase("indirme_hatasi");
                ++r.indi;
            }
        }
        return true;
    });
    if (!yazildi) r.hatalar << HAVUZ_YAZILAMADI;
    return r;
}

} // namespace cekirdek::beyanname_takip
