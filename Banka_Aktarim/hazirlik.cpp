#include "Banka_Aktarim/hazirlik.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Altyapi/yol_korumasi.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/denetim_ekstre.h"
#include "Banka_Aktarim/karar.h"
#include "Banka_Aktarim/kmh.h"
#include "Banka_Aktarim/virman_defteri.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>
#include <tuple>

namespace banka_aktarim {

using altyapi::yuvarla2;

namespace {

using ic::iso;


QString aylar_metni(const HareketListesi& h) {
    QStringList aylar;
    for (const auto& a : ekstre_aylari(h)) aylar << a.first;
    return aylar.join(QStringLiteral(", "));
}

} // namespace

void bakiye_degisimleri(HareketListesi& ham) {
    deltalar(ham);
    for (Hareket& h : ham) h.virman = std::abs(h.d_bak + h.d_ek) < 0.005 && std::abs(h.tutar) >= 0.005;
}

bool sifir_hareket_mi(const Hareket& h, bool ek_ayir) {
    return std::abs(h.tutar) < 0.005 && !(ek_ayir && std::abs(h.d_ek) >= 0.005);
}

QString fis_aciklamasi(const Json& kural, const QList<const Hareket*>& fistekiler) {
    const Json& ayarlar = json_al(kural, "ayarlar");
    QString sablon = json_metin(json_al(ayarlar, "fis_aciklama_sablonu"));
    if (sablon.isEmpty()) sablon = FIS_ACIKLAMA_SABLONU;
    const QString banka_adi = json_metin(json_al(json_al(kural, "banka_hesabi"), "ad"));
    QList<QPair<int, int>> aylar;
    QDateTime ref;
    for (const Hareket* h : fistekiler) {
        const QPair<int, int> a{h->tarih.date().year(), h->tarih.date().month()};
        if (!aylar.contains(a)) aylar << a;
        ref = h->fis_referans.value_or(h->tarih);
    }
    QStringList adlar;
    for (const auto& a : aylar) adlar << AY_ADLARI().at(a.second - 1);
    const QDate g = ref.date();
    return bicim_doldur(sablon,
                        {{QStringLiteral("ay_adi"), adlar.join(u'-')},
                         {QStringLiteral("ay"), QStringLiteral("%1").arg(g.month(), 2, 10, QLatin1Char('0'))},
                         {QStringLiteral("yil"), QString::number(g.year())},
                         {QStringLiteral("yy"), QStringLiteral("%1").arg(g.year() % 100, 2, 10, QLatin1Char('0'))},
                         {QStringLiteral("banka"), banka_adi}},
                        QStringLiteral("ayarlar.fis_aciklama_sablonu"))
        .left(200);
}

QString fis_aciklamasi(const Json& kural, const HareketListesi& fistekiler) {
    QList<const Hareket*> l;
    l.reserve(fistekiler.size());
    for (const Hareket& h : fistekiler) l << &h;
    return fis_aciklamasi(kural, l);
}

namespace {

// Rules, chart and accounts. False when a preparation without production stops at a missing
// voucher suffix.
bool kurallari_ve_hesaplari_oku(Hazirlik& s, const QString& kural_yolu, const HazirlikSecenekleri& sec) {
    const QString& dizin = s.dizin;
    s.kural = kurallari_yukle(dizin, kural_yolu);
    gerekli_anahtarlar(s.kural, {"surum", "firma", "banka_hesabi", "varsayilan_hesap", "ayarlar", "kurallar",
                                 "cari_hesap_gruplari", "atilacak_kelimeler", "hesap_plani_disi_kodlar"});
    s.plan = hesap_plani_oku(hesap_plani_bul(dizin));
    s.banka_kod = json_metin(json_al(json_al(s.kural, "banka_hesabi"), "kod"));
    if (!altyapi::guvenli_ad_mi(s.banka_kod)) throw altyapi::MotorDurdu(guvensiz_hesap_kodu_cumlesi(s.banka_kod));
    s.hesaplar = banka_hesaplari(dizin);
    const QString ek_mesaj = fis_eki_dogrula(s.hesaplar, s.banka_kod, s.kural);
    if (ek_mesaj.isEmpty()) return true;
    if (sec.uretim) throw altyapi::MotorDurdu(ek_mesaj);
    s.erken_durma = ErkenDurma::FisEkiYok;
    s.durma_metni = ek_mesaj;
    return false;
}

// Statement, with the balance changes over all of it (before the period narrowing, so the
// first movement of a narrowed period is measured against the one before it).
HareketListesi ekstreyi_oku(Hazirlik& s, const altyapi::Cikti& cikti) {
    s.ekstre_yolu = ekstre_bul(s.dizin, s.banka_kod);
    HareketListesi ham = ekstre_oku(s.ekstre_yolu, altyapi::Cikti([&s, &cikti](const QString& n) {
        if (const QString t = okuyucu_notu(n); !t.isEmpty()) s.donem_bilgi.okuyucu_notlari << t;
        cikti(n);
    }));
    if (ham.capacity() > ham.size() + ham.size() / 8) ham.squeeze();  // kept for the whole run
    bakiye_degisimleri(ham);
    s.donem_bilgi.ham = ham;
    if (!ham.isEmpty()) {
        s.donem_bilgi.bas = iso(ham.first().tarih);
        s.donem_bilgi.bit = iso(ham.last().tarih);
    }
    return ham;
}

// Period: the movements of the selected months into `donem`. False when a preparation
// without production stops at an empty period; production stops instead.
bool donemi_sec(Hazirlik& s, const HareketListesi& ham, const HazirlikSecenekleri& sec, const altyapi::Cikti& cikti,
                HareketListesi& donem) {
    int dusen = 0;
    std::tie(donem, dusen) = tarih_araligi_uygula(ham, json_al(s.kural, "ayarlar"));
    s.donem_bilgi.kismi = donem_kismi_mi(ham, donem);
    if (sec.uretim && dusen > 0) {
        const QString aylar = aylar_metni(donem);
        cikti(QStringLiteral("  BİLGİ: dönem seçimi %1 hareketi kapsam dışı bıraktı (ayarlar.donem_aylari). Fişe giren "
                             "aylar: %2")
                  .arg(dusen)
                  .arg(aylar.isEmpty() ? QStringLiteral("yok") : aylar));
    }
    if (!donem.isEmpty()) return true;
    if (sec.uretim && ham.isEmpty())
        throw altyapi::MotorDurdu(HAREKETSIZ_EKSTRE.arg(QFileInfo(s.ekstre_yolu).fileName()));
    if (sec.uretim)
        throw altyapi::MotorDurdu(QStringLiteral("Seçili dönemde hiç hareket yok — ekstre %1 aylarını kapsıyor, "
                                                 "seçili dönem hiçbirini içermiyor. Dönem seçimini genişletin "
                                                 "(ayarlar.donem_aylari).")
                                      .arg(aylar_metni(ham)));
    s.erken_durma = ErkenDurma::DonemBos;
    s.durma_metni = aylar_metni(ham);
    return false;
}

} // namespace

void arsive_yaz(const QString& dizin, const QString& banka_kod, const QString& ekstre_yolu, const HareketListesi& ham,
                const QString& fis, qsizetype fiste_olan, const altyapi::Cikti& cikti) {
    try {
        const ArsivOzeti oz = arsive_ekle(dizin, banka_kod, QFileInfo(ekstre_yolu).fileName(), ham, cikti, fis);
        // The movements a voucher of this account holds were left out and said; the others of
        // an earlier statement are booked again only when its voucher is gone or unrecorded.
        if (const qsizetype n = qsizetype(oz.cakismalar.size()) - fiste_olan; n > 0)
            cikti(QStringLiteral("  ⚠ ÇAKIŞAN DÖNEM: bu ekstredeki %1 hareket arşivde BAŞKA bir ekstre dosyasında da "
                                 "var — aynı hareketleri ikinci kez fişe yazıyor olabilirsiniz.")
                      .arg(n));
    } catch (const std::exception& e) {
        cikti(QStringLiteral("  BİLGİ: hareket arşivi yazılamadı (%1) — üretim etkilenmedi.")
                  .arg(QString::fromUtf8(e.what())));
    }
}

namespace {

// The movements of the period that a voucher of this account already holds (read from an
// earlier statement) are left out of this voucher and named with that voucher; a statement
// whose movements stand on another account is refused in production. The voucher this run
// would write is named from the period before anything is left out: an earlier statement
// whose voucher has that name is the one this run replaces, and holds nothing.
void arsivdekileri_ayir(Hazirlik& s, HareketListesi& donem, const HazirlikSecenekleri& sec, const altyapi::Cikti& cikti) {
    const QString bu_fis = cikti_adi(s.firma, QStringLiteral("banka_aktarim"), QStringLiteral("xlsx"),
                                     donem_etiketi(donem, nullptr, s.donem_bilgi.kismi), cikti_hesap_eki(s.kural));
    const QList<std::optional<ArsivdekiYer>> yerler =
        arsivde_ara(s.dizin, s.banka_kod, QFileInfo(s.ekstre_yolu).fileName(), donem, bu_fis);
    if (sec.uretim)
        if (const QString c = baska_hesapta_cumlesi(yerler, s.banka_kod, s.hesaplar); !c.isEmpty())
            throw altyapi::MotorDurdu(c);
    QList<FistekiHareket> fistekiler;
    HareketListesi kalan;
    for (qsizetype i = 0; i < donem.size(); ++i) {
        if (yerler[i] && yerler[i]->hesap_kodu == s.banka_kod) fistekiler.append({donem[i], *yerler[i]});
        else kalan << donem[i];
    }
    if (fistekiler.isEmpty()) return;
    if (kalan.isEmpty()) {
        QStringList fisler;
        for (const FistekiHareket& f : fistekiler)
            if (!fisler.contains(f.yer.fis)) fisler << f.yer.fis;
        if (sec.uretim)
            throw altyapi::MotorDurdu(QStringLiteral("HATA: bu ekstredeki %1 hareketin TAMAMI bu hesabın önceki fişinde "
                                                     "zaten var (%2) — yazılacak yeni hareket kalmadı.")
                                          .arg(fistekiler.size())
                                          .arg(fisler.join(QStringLiteral(", "))));
        // A reader of the decisions keeps them: there is nothing it could compare otherwise.
        return;
    }
    if (sec.uretim)
        for (const QString& c : fiste_olan_cumleleri(fistekiler)) cikti(QStringLiteral("  BİLGİ: ") + c);
    s.fiste_olanlar = std::move(fistekiler);
    donem = std::move(kalan);
}

// Candidates and learned matches.
void cari_ve_ogrenilenler(Hazirlik& s) {
    const Json& kural = s.kural;
    const CariEslemeAyari ca = cari_esleme_ayari(kural);
    s.cari = cari_kayitlar(s.plan, ca.gruplar, ca.atilacak, ca.unvanlar, ca.min_uzunluk,
                           cari_haric_kodlar(kural, s.plan, s.hesaplar));
    const Json& ogrenme = json_al(kural, "ogrenme");
    if (!kural_anahtari(json_al(ogrenme, "etkin"), true)) return;
    const QSet<QString> ele = eleme_kumesi(kural);
    try {
        s.ogrenilen = ogrenilen_yukle(s.dizin, &ele, s.banka_kod);
    } catch (const JsonOkumaHatasi& e) {
        throw altyapi::MotorDurdu(QStringLiteral("HATA: öğrenilmiş eşleştirmeler okunamadı (geçerli JSON değil): %1\n"
                                                 "  Ayrıntı: %2\n  Çözüm: dosyayı düzeltin ya da yedeğinden geri "
                                                 "yükleyin.")
                                      .arg(e.yol(), e.ayrinti()));
    }
}

// Settings.
void ayarlari_oku(Hazirlik& s) {
    const Json& ayarlar = json_al(s.kural, "ayarlar");
    s.EK_AYIR = kural_anahtari(json_al(ayarlar, "ek_hesap_ayristir"), false);
    s.ek_kod = s.EK_AYIR ? ek_hesap_coz(s.plan.kodlar(), json_metin(json_al(ayarlar, "ek_hesap_kodu"))).kod
                         : json_metin(json_al(ayarlar, "ek_hesap_kodu"));
    s.belge_turu = json_metin(json_al(ayarlar, "belge_turu"));
    if (s.belge_turu.isEmpty()) s.belge_turu = BELGE_TURU;
    s.fis_detay_siniri = FIS_DETAY_SINIRI;
    if (ayarlar.is_object() && ayarlar.contains("fis_detay_siniri")) {
        const Json& j = ayarlar["fis_detay_siniri"];
        s.fis_detay_siniri =
            j.is_number() ? std::optional<int>(int(std::clamp(j.get<double>(), -1e9, 1e9))) : std::nullopt;
    }
}

// Identities and the transfer book, then the decisions of every period movement.
void hareketlere_karar_ver(Hazirlik& s, HareketListesi& donem) {
    const Json& kural = s.kural;
    s.kimlik = virman_kimlikleri(s.hesaplar, s.banka_kod);
    s.kodlar = banka_kodu_kimlikleri(s.hesaplar, s.banka_kod);
    s.defter = virman_defteri_oku(s.dizin, true);
    const QString bas = kendi_bas_kelime(kural);
    for (Hareket& h : donem) {
        const auto v = virman_ara(h.aciklama, s.kimlik, &s.kodlar, bas);
        h.virman_kod = v ? v->hesap.kod : QString();
    }
    s.kendi = kendi_adayi(kendi_unvan_kelimeleri(kural, s.defter, donem), bas);

    const KararKurallari karar(json_al(kural, "kurallar"), s.cari, json_al(kural, "varsayilan_hesap"),
                               json_al(kural, "cari_esleme"), s.ogrenilen ? &*s.ogrenilen : nullptr,
                               json_al(kural, "ogrenme"), &s.kimlik, s.kendi, &s.kodlar);
    for (Hareket& h : donem) {
        const Karar k = karar.bul(h.aciklama, &h, h.tutar);
        h.hesap = k.kod;
        h.hesap_adi = k.ad;
        h.kural = k.kural;
        // A movement booked somewhere other than the transfer's counter bank is no transfer.
        if (!h.virman_kod.isEmpty() && h.hesap != h.virman_kod) h.virman_kod.clear();
    }
}

// Batch-run detections, transfer codes and the book. The movements the other account's
// voucher booked go to `atlananlar`; the positions of the others are returned.
QList<int> virmanlari_ayir(Hazirlik& s, HareketListesi& donem, const HazirlikSecenekleri& sec, const altyapi::Cikti& cikti) {
    if (sec.tespit_uygula) {
        const QString varsayilan_kod = json_metin(json_al(json_al(s.kural, "varsayilan_hesap"), "kod"));
        auto [uygulanan, tutmayan] = virman_tespitlerini_uygula(s.dizin, s.banka_kod, donem, s.hesaplar, varsayilan_kod);
        s.uygulanan_tespit = uygulanan;
        s.tutmayan_tespitler = tutmayan;
        if (sec.uretim && uygulanan > 0)
            cikti(QStringLiteral("  BİLGİ: %1 hareket toplu koşu virman tespitiyle karşı hesaba yazıldı (%2).")
                      .arg(uygulanan)
                      .arg(QStringLiteral("virman_tespit.json")));
        if (sec.uretim && !tutmayan.isEmpty())
            cikti(QStringLiteral("  ⚠ %1 virman tespiti bu ekstreyle tutmuyor — toplu koşuyu yenileyin.")
                      .arg(tutmayan.size()));
    }
    virman_kodlarini_tamamla(donem, s.hesaplar, s.banka_kod);
    const QMap<int, Json> eslesen = virman_eslestir(donem, s.defter, s.banka_kod);
    // One pass: the matched positions are walked in their (ascending) order beside the list.
    QList<int> kalan;
    kalan.reserve(donem.size() - eslesen.size());
    auto e = eslesen.cbegin();
    for (int i = 0; i < donem.size(); ++i) {
        if (e != eslesen.cend() && e.key() == i) {
            donem[i].virman_kaydi = e.value();
            s.atlananlar << donem[i];
            ++e;
        } else {
            donem[i].virman_kaydi.reset();
            kalan << i;
        }
    }
    if (sec.uretim && kalan.isEmpty())
        throw altyapi::MotorDurdu(QStringLiteral("HATA: bu hesabın ekstresindeki hareketlerin TAMAMI başka bir bankanın "
                                                 "fişinde yazılmış virmanlar — yazılacak satır kalmadı.\n  Defter: ") +
                                  virman_defteri_yolu(s.dizin));
    return kalan;
}

// Zero rows apart; the others are moved into `yazilan`.
void sifirlari_ayir(Hazirlik& s, HareketListesi& donem, const QList<int>& kalan, const HazirlikSecenekleri& sec) {
    HareketListesi& yazilan = s.yazilan;
    yazilan.reserve(kalan.size());
    s.yazilan_sirasi.reserve(kalan.size());
    for (int i : kalan) {
        if (sifir_hareket_mi(donem[i], s.EK_AYIR)) {
            s.sifirlar << donem[i];
        } else {
            // Moved, and copied back once numbered and dated (below).
            yazilan << std::move(donem[i]);
            s.yazilan_sirasi << i;
        }
    }
    if (sec.uretim && yazilan.isEmpty())
        throw altyapi::MotorDurdu(
            QStringLiteral("HATA: bu hesabın ekstresinde tutarı sıfırdan farklı hareket yok — yazılacak satır kalmadı."));
}

// Numbers, then the voucher dates and descriptions of the written movements.
void numarala_ve_tarihle(Hazirlik& s) {
    const Json& kural = s.kural;
    const Json& ayarlar = json_al(kural, "ayarlar");
    HareketListesi& yazilan = s.yazilan;
    evrak_no_ata(yazilan, json_al(kural, "evrak_no"));
    s.fis_no_kaynagi = fis_no_ata(yazilan, json_al(kural, "fis_no"));
    const QString ek = json_metin(json_al(ayarlar, "fis_eki")).trimmed();
    if (!ek.isEmpty()) {
        for (Hareket& h : yazilan) {
            h.fis_no += u'-' + ek;
            h.evrak_no += u'-' + ek;
        }
    }
    const QMap<QString, int> bolunen = fis_bol(yazilan, s.EK_AYIR, s.fis_detay_siniri);
    if (!bolunen.isEmpty()) s.fis_no_kaynagi.bolunen = bolunen;
    // Each voucher's movements, in statement order, grouped in one pass.
    s.fis_no_kaynagi.fis_nolar.clear();
    QHash<QString, QList<const Hareket*>> fistekiler;
    for (const Hareket& h : yazilan) {
        auto it = fistekiler.find(h.fis_no);
        if (it == fistekiler.end()) {
            s.fis_no_kaynagi.fis_nolar << h.fis_no;
            it = fistekiler.insert(h.fis_no, {});
        }
        it->append(&h);
    }

    // Voucher dates and descriptions.
    const bool referans_tarihi = !ayarlar.is_object() || !ayarlar.contains("fis_tarihi") ||
                                 json_metin(ayarlar["fis_tarihi"]) == QLatin1String("fis_referans");
    QHash<QString, QString> aciklamalar;
    for (const QString& no : s.fis_no_kaynagi.fis_nolar) aciklamalar.insert(no, fis_aciklamasi(kural, fistekiler.value(no)));
    fistekiler.clear();
    for (Hareket& h : yazilan) {
        h.fis_tarihi = referans_tarihi ? h.fis_referans.value_or(h.tarih) : h.tarih;
        h.fis_aciklama = aciklamalar.value(h.fis_no);
    }
}

} // namespace

Hazirlik hareketleri_hazirla(const QString& firma, const QString& kural_yolu, const HazirlikSecenekleri& sec,
                             const altyapi::Cikti& cikti) {
    Hazirlik s;
    s.firma = firma;
    s.dizin = firma_dizini(firma);
    const bool hesaplar_tamam = kurallari_ve_hesaplari_oku(s, kural_yolu, sec);
    if (!s.plan.sayfa_bilgisi().isEmpty()) cikti(QStringLiteral("  BİLGİ: hesap planı: ") + s.plan.sayfa_bilgisi());
    if (!hesaplar_tamam) return s;
    const HareketListesi ham = ekstreyi_oku(s, cikti);
    // Production counts the statement a second way before anything is written (the archive, the
    // voucher): a row the reader did not read never leaves a short voucher behind.
    if (sec.uretim)
        if (const QString c = denetim::okunmayan_satir_cumlesi(s.ekstre_yolu, ham); !c.isEmpty())
            throw altyapi::MotorDurdu(c);
    HareketListesi donem;
    if (!donemi_sec(s, ham, sec, cikti, donem)) return s;
    arsivdekileri_ayir(s, donem, sec, cikti);
    cari_ve_ogrenilenler(s);
    ayarlari_oku(s);

    // Opening values: the balance chain just before the period's first movement (its changes
    // were measured over the whole statement, so a narrowed period opens where the month
    // before it closed).
    std::tie(s.ACILIS_BAK, s.ACILIS_EK) = zincir_acilisi(donem.first());

    hareketlere_karar_ver(s, donem);
    const QList<int> kalan = virmanlari_ayir(s, donem, sec, cikti);
    sifirlari_ayir(s, donem, kalan, sec);
    numarala_ve_tarihle(s);
    // The period list carries the written movements' numbers too (the learning tool and the
    // screens match workbook rows by document number).
    for (int j = 0; j < s.yazilan.size(); ++j) donem[s.yazilan_sirasi[j]] = s.yazilan[j];
    s.donem = std::move(donem);
    s.fis_adi = cikti_adi(firma, QStringLiteral("banka_aktarim"), QStringLiteral("xlsx"),
                          donem_etiketi(s.yazilan, nullptr, s.donem_bilgi.kismi), cikti_hesap_eki(s.kural));
    if (sec.uretim) {
        // The voucher that holds the movements left out is never the one this run replaces.
        for (const FistekiHareket& f : s.fiste_olanlar)
            if (f.yer.fis == s.fis_adi)
                throw altyapi::MotorDurdu(QStringLiteral("HATA: bu dönemin fişi %1, önceki ekstrenin hareketlerini tutan "
                                                         "fişin yerine yazılacaktı — iki ekstreyi tek dönemde birleştirip "
                                                         "yeniden yükleyin.")
                                              .arg(f.yer.fis));
        // The archive before the workbook, with the workbook's name: a later statement
        // repeating these movements finds the voucher that holds them.
        arsive_yaz(s.dizin, s.banka_kod, s.ekstre_yolu, ham, s.fis_adi, s.fiste_olanlar.size(), cikti);
    }
    return s;
}

} // namespace banka_aktarim
