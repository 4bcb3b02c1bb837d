#include "Banka_Aktarim/uretim.h"

#include "Altyapi/yol_korumasi.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/fis_yazici.h"
#include "Banka_Aktarim/karar.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "Banka_Aktarim/virman_kimlik.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cmath>

namespace banka_aktarim {

using altyapi::ss;
using altyapi::yuvarla2;

namespace {

bool dogru(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number()) return j.get<double>() != 0;
    if (j.is_string()) return !j.get<std::string>().empty();
    return false;
}

QString iso(const QDateTime& t) { return t.date().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

UretimSonucu uret(const QString& firma, const QString& kural_yolu, const altyapi::Cikti& cikti) {
    UretimSonucu s;
    // 1-3.
    s.dizin = firma_dizini(firma);
    const QString& dizin = s.dizin;
    s.kural = kurallari_yukle(dizin, kural_yolu);
    gerekli_anahtarlar(s.kural, {"surum", "firma", "banka_hesabi", "varsayilan_hesap", "ayarlar", "kurallar",
                                 "cari_hesap_gruplari", "atilacak_kelimeler", "hesap_plani_disi_kodlar"});
    const Json& kural = s.kural;
    const Json& ayarlar = json_al(kural, "ayarlar");
    s.plan = hesap_plani_oku(hesap_plani_bul(dizin));
    const QString banka_kod = json_metin(json_al(json_al(kural, "banka_hesabi"), "kod"));
    if (!altyapi::guvenli_ad_mi(banka_kod))
        throw altyapi::MotorDurdu(QStringLiteral("HATA: banka hesap kodu geçersiz: '%1' — kural dosyasında "
                                                 "banka_hesabi.kod bir hesap kodu olmalı (ör. 102.01.001).")
                                      .arg(banka_kod));
    const QList<BankaHesabi> hesaplar = banka_hesaplari(dizin);
    const QString ek_mesaj = fis_eki_dogrula(hesaplar, banka_kod, kural);
    if (!ek_mesaj.isEmpty()) throw altyapi::MotorDurdu(ek_mesaj);

    // 4. Statement.
    const QString ekstre_yolu = ekstre_bul(dizin, banka_kod);
    HareketListesi ham = ekstre_oku(ekstre_yolu, cikti);

    // 10. Balance chain over the whole statement (before the period narrowing).
    if (!ham.isEmpty()) {
        double onceki_bak = yuvarla2(ham.first().bakiye - ham.first().tutar);
        double onceki_ek = ham.first().ek;
        for (Hareket& h : ham) {
            h.d_bak = yuvarla2(h.bakiye - onceki_bak);
            h.d_ek = yuvarla2(h.ek - onceki_ek);
            h.virman = std::abs(h.d_bak + h.d_ek) < 0.005 && std::abs(h.tutar) >= 0.005;
            onceki_bak = h.bakiye;
            onceki_ek = h.ek;
        }
    }
    s.donem_bilgi.ham = ham;
    if (!ham.isEmpty()) {
        s.donem_bilgi.bas = iso(ham.first().tarih);
        s.donem_bilgi.bit = iso(ham.last().tarih);
    }

    // 5-6. Period.
    auto [donem, dusen] = tarih_araligi_uygula(ham, ayarlar);
    s.donem_bilgi.kismi = donem_kismi_mi(ham, donem);
    if (dusen > 0) {
        QStringList aylar;
        for (const auto& a : ekstre_aylari(donem)) aylar << a.first;
        cikti(QStringLiteral("  BİLGİ: dönem seçimi %1 hareketi kapsam dışı bıraktı (ayarlar.donem_aylari). Fişe giren "
                             "aylar: %2")
                  .arg(dusen)
                  .arg(aylar.isEmpty() ? QStringLiteral("yok") : aylar.join(QStringLiteral(", "))));
    }
    if (donem.isEmpty()) {
        QStringList aylar;
        for (const auto& a : ekstre_aylari(ham)) aylar << a.first;
        throw altyapi::MotorDurdu(QStringLiteral("Seçili dönemde hiç hareket yok — ekstre %1 aylarını kapsıyor, seçili "
                                                 "dönem hiçbirini içermiyor. Dönem seçimini genişletin "
                                                 "(ayarlar.donem_aylari).")
                                      .arg(aylar.join(QStringLiteral(", "))));
    }

    // 7. Archive.
    try {
        const ArsivOzeti oz = arsive_ekle(dizin, banka_kod, QFileInfo(ekstre_yolu).fileName(), ham, cikti);
        if (!oz.cakismalar.empty())
            cikti(QStringLiteral("  ⚠ ÇAKIŞAN DÖNEM: bu ekstredeki %1 hareket arşivde BAŞKA bir ekstre dosyasında da var "
                                 "— aynı hareketleri ikinci kez fişe yazıyor olabilirsiniz.")
                      .arg(oz.cakismalar.size()));
    } catch (const std::exception& e) {
        cikti(QStringLiteral("  BİLGİ: hareket arşivi yazılamadı (%1) — üretim etkilenmedi.").arg(QString::fromUtf8(e.what())));
    }

    // 8. Candidates and learned matches.
    const Json& cari_ayar = json_al(kural, "cari_esleme");
    const CariEslemeAyari ca = cari_esleme_ayari(kural);
    const QList<CariKayit> cari = cari_kayitlar(s.plan, ca.gruplar, ca.atilacak, ca.unvanlar, ca.min_uzunluk,
                                                cari_haric_kodlar(kural, s.plan, hesaplar));
    const Json& ogrenme = json_al(kural, "ogrenme");
    std::optional<OgrenilenSozluk> ogrenilen;
    if (!(json_al(ogrenme, "etkin").is_boolean() && !json_al(ogrenme, "etkin").get<bool>())) {
        const QSet<QString> ele = eleme_kumesi(kural);
        try {
            ogrenilen = ogrenilen_yukle(dizin, &ele, banka_kod);
        } catch (const JsonOkumaHatasi& e) {
            throw altyapi::MotorDurdu(QStringLiteral("HATA: öğrenilmiş eşleştirmeler okunamadı (geçerli JSON değil): %1\n"
                                                     "  Ayrıntı: %2\n  Çözüm: dosyayı düzeltin ya da yedeğinden geri "
                                                     "yükleyin.")
                                          .arg(e.yol(), e.ayrinti()));
        }
    }

    // 9. Settings.
    s.EK_AYIR = dogru(json_al(ayarlar, "ek_hesap_ayristir"));
    const QString ek_kod = s.EK_AYIR ? ek_hesap_coz(s.plan.kodlar(), json_metin(json_al(ayarlar, "ek_hesap_kodu"))).kod
                                     : json_metin(json_al(ayarlar, "ek_hesap_kodu"));
    QString belge_turu = json_metin(json_al(ayarlar, "belge_turu"));
    if (belge_turu.isEmpty()) belge_turu = BELGE_TURU;

    // 11. Opening values.
    s.ACILIS_BAK = yuvarla2(donem.first().bakiye - donem.first().tutar);
    s.ACILIS_EK = donem.first().ek;

    // 12. Identities and the transfer book.
    const VirmanKimlikleri kimlik = virman_kimlikleri(hesaplar, banka_kod);
    const BankaKodlari kodlar = banka_kodu_kimlikleri(hesaplar, banka_kod);
    const QList<Json> defter = virman_defteri_oku(dizin, true);
    const QString bas = kendi_bas_kelime(kural);
    for (Hareket& h : donem) {
        const auto v = virman_ara(h.aciklama, kimlik, &kodlar, bas);
        h.virman_kod = v ? v->hesap.kod : QString();
    }
    // 13. Own-title candidate.
    const std::optional<CariKayit> kendi = kendi_adayi(kendi_unvan_kelimeleri(kural, defter, donem), bas);
    // 14. Decisions.
    const Json& varsayilan = json_al(kural, "varsayilan_hesap");
    const QString varsayilan_kod = json_metin(json_al(varsayilan, "kod"));
    for (Hareket& h : donem) {
        const Karar k = hesap_bul(h.aciklama, json_al(kural, "kurallar"), cari, s.plan, varsayilan, cari_ayar,
                                  ogrenilen ? &*ogrenilen : nullptr, ogrenme, &kimlik, kendi, &h, &kodlar, h.tutar);
        h.hesap = k.kod;
        h.hesap_adi = k.ad;
        h.kural = k.kural;
        // A movement booked somewhere other than the transfer's counter bank is no transfer.
        if (!h.virman_kod.isEmpty() && h.hesap != h.virman_kod) h.virman_kod.clear();
    }
    // 15. Batch-run detections.
    const auto [uygulanan, tutmayan] = virman_tespitlerini_uygula(dizin, banka_kod, donem, hesaplar, varsayilan_kod);
    if (uygulanan > 0)
        cikti(QStringLiteral("  BİLGİ: %1 hareket toplu koşu virman tespitiyle karşı hesaba yazıldı (%2).")
                  .arg(uygulanan)
                  .arg(QStringLiteral("virman_tespit.json")));
    if (!tutmayan.isEmpty())
        cikti(QStringLiteral("  ⚠ %1 virman tespiti bu ekstreyle tutmuyor — toplu koşuyu yenileyin.").arg(tutmayan.size()));
    // 16-17. Transfer codes and the book.
    virman_kodlarini_tamamla(donem, hesaplar, banka_kod);
    const QMap<int, Json> eslesen = virman_eslestir(donem, defter, banka_kod);
    HareketListesi kalan;
    for (int i = 0; i < donem.size(); ++i) {
        if (eslesen.contains(i)) {
            donem[i].virman_kaydi = eslesen.value(i);
            s.atlananlar << donem[i];
        } else {
            kalan << donem[i];
        }
    }
    if (kalan.isEmpty())
        throw altyapi::MotorDurdu(QStringLiteral("HATA: bu hesabın ekstresindeki hareketlerin TAMAMI başka bir bankanın "
                                                 "fişinde yazılmış virmanlar — yazılacak satır kalmadı.\n  Defter: ") +
                                  virman_defteri_yolu(dizin));
    // 19. Zero rows.
    HareketListesi yazilan;
    for (const Hareket& h : kalan) {
        if (std::abs(h.tutar) < 0.005 && !(s.EK_AYIR && std::abs(h.d_ek) >= 0.005)) s.sifirlar << h;
        else yazilan << h;
    }
    if (yazilan.isEmpty())
        throw altyapi::MotorDurdu(
            QStringLiteral("HATA: bu hesabın ekstresinde tutarı sıfırdan farklı hareket yok — yazılacak satır kalmadı."));

    // 20-22. Numbers.
    evrak_no_ata(yazilan, json_al(kural, "evrak_no"));
    s.fis_no_kaynagi = fis_no_ata(yazilan, json_al(kural, "fis_no"));
    const QString ek = json_metin(json_al(ayarlar, "fis_eki")).trimmed();
    if (!ek.isEmpty()) {
        for (Hareket& h : yazilan) {
            h.fis_no += u'-' + ek;
            h.evrak_no += u'-' + ek;
        }
    }
    std::optional<int> sinir = FIS_DETAY_SINIRI;
    if (ayarlar.is_object() && ayarlar.contains("fis_detay_siniri")) {
        const Json& j = ayarlar["fis_detay_siniri"];
        sinir = j.is_number() ? std::optional<int>(int(j.get<double>())) : std::nullopt;
    }
    const QMap<QString, int> bolunen = fis_bol(yazilan, s.EK_AYIR, sinir);
    if (!bolunen.isEmpty()) s.fis_no_kaynagi.bolunen = bolunen;
    s.fis_no_kaynagi.fis_nolar.clear();
    for (const Hareket& h : yazilan)
        if (!s.fis_no_kaynagi.fis_nolar.contains(h.fis_no)) s.fis_no_kaynagi.fis_nolar << h.fis_no;

    // 23-24. Voucher dates and descriptions.
    const bool referans_tarihi = !ayarlar.is_object() || !ayarlar.contains("fis_tarihi") ||
                                 json_metin(ayarlar["fis_tarihi"]) == QLatin1String("fis_referans");
    QString sablon = json_metin(json_al(ayarlar, "fis_aciklama_sablonu"));
    if (sablon.isEmpty()) sablon = FIS_ACIKLAMA_SABLONU;
    const QString banka_adi = json_metin(json_al(json_al(kural, "banka_hesabi"), "ad"));
    QMap<QString, QString> aciklamalar;
    for (const QString& no : s.fis_no_kaynagi.fis_nolar) {
        QList<QPair<int, int>> aylar;
        QDateTime ref;
        for (const Hareket& h : yazilan) {
            if (h.fis_no != no) continue;
            const QPair<int, int> a{h.tarih.date().year(), h.tarih.date().month()};
            if (!aylar.contains(a)) aylar << a;
            ref = h.fis_referans.value_or(h.tarih);
        }
        QStringList adlar;
        for (const auto& a : aylar) adlar << AY_ADLARI().at(a.second - 1);
        const QDate g = ref.date();
        aciklamalar[no] = bicim_doldur(sablon,
                                       {{QStringLiteral("ay_adi"), adlar.join(u'-')},
                                        {QStringLiteral("ay"), QStringLiteral("%1").arg(g.month(), 2, 10, QLatin1Char('0'))},
                                        {QStringLiteral("yil"), QString::number(g.year())},
                                        {QStringLiteral("yy"), QStringLiteral("%1").arg(g.year() % 100, 2, 10, QLatin1Char('0'))},
                                        {QStringLiteral("banka"), banka_adi}},
                                       QStringLiteral("ayarlar.fis_aciklama_sablonu"))
                              .left(200);
    }
    for (Hareket& h : yazilan) {
        h.fis_tarihi = referans_tarihi ? h.fis_referans.value_or(h.tarih) : h.tarih;
        h.fis_aciklama = aciklamalar.value(h.fis_no);
    }

    // 25. Output path.
    const QString donem_etk = donem_etiketi(yazilan, nullptr, s.donem_bilgi.kismi);
    s.cikti = QDir(cikti_dizini(dizin, ALT_RAPOR))
                  .filePath(cikti_adi(firma, QStringLiteral("banka_aktarim"), QStringLiteral("xlsx"), donem_etk,
                                      cikti_hesap_eki(kural)));

    // 26-27. Lines, then the workbook (built and checked in memory, then replaced).
    QList<FisSatiri> satirlar;
    for (Hareket& h : yazilan) {
        struct Bacak { QString kod; double borc, alacak; };
        QList<Bacak> b;
        const double t = h.tutar;
        if (!s.EK_AYIR) {
            if (t < 0) b << Bacak{h.hesap, -t, 0} << Bacak{banka_kod, 0, -t};
            else b << Bacak{banka_kod, t, 0} << Bacak{h.hesap, 0, t};
        } else {
            if (!h.virman) b << (t < 0 ? Bacak{h.hesap, -t, 0} : Bacak{h.hesap, 0, t});
            if (std::abs(h.d_bak) > 0.004) b << (h.d_bak > 0 ? Bacak{banka_kod, h.d_bak, 0} : Bacak{banka_kod, 0, -h.d_bak});
            if (std::abs(h.d_ek) > 0.004) b << (h.d_ek > 0 ? Bacak{ek_kod, h.d_ek, 0} : Bacak{ek_kod, 0, -h.d_ek});
        }
        QList<Bacak> sirali;
        for (const Bacak& x : b) if (x.borc > 0) sirali << x;
        for (const Bacak& x : b) if (!(x.borc > 0)) sirali << x;
        double tb = 0, ta = 0;
        for (const Bacak& x : sirali) {
            tb += yuvarla2(x.borc);
            ta += yuvarla2(x.alacak);
            satirlar << FisSatiri{h.fis_no, h.fis_tarihi->date(), h.fis_aciklama, x.kod, h.evrak_no, h.tarih.date(),
                                  h.aciklama.left(250), yuvarla2(x.borc), yuvarla2(x.alacak), belge_turu};
        }
        if (!altyapi::para_esit(yuvarla2(tb), yuvarla2(ta)))
            throw altyapi::MotorDurdu(QStringLiteral("HATA: %1 tarihli hareketin fiş satırları dengesiz (borç %2, alacak %3): "
                                                     "%4 — ekstrenin bakiye zinciri bu harekette kopuk.")
                                          .arg(h.tarih.date().toString(QStringLiteral("dd.MM.yyyy")), para(tb), para(ta),
                                               h.aciklama.left(80)));
        h.satir_sayisi = int(sirali.size());
    }
    fis_yaz(s.cikti, satirlar);

    // 28. Transfer book.
    QList<Json> kayitlar;
    for (const Hareket& h : yazilan) {
        if (h.virman_kod.isEmpty()) continue;
        kayitlar << Json{{"yazan", ss(banka_kod)}, {"yazan_donem", ss(donem_etk)}, {"karsi", ss(h.virman_kod)},
                         {"tarih", ss(iso(h.tarih))}, {"tutar", yuvarla2(h.tutar)}, {"aciklama", ss(h.aciklama.left(120))},
                         {"fis_no", ss(h.fis_no)}, {"evrak_no", ss(h.evrak_no)}};
    }
    if (!kayitlar.isEmpty() || !kimlik.isEmpty() || !defter.isEmpty()) {
        try {
            virman_defteri_yaz(dizin, banka_kod, kayitlar,
                               QPair<QDate, QDate>{donem.first().tarih.date(), donem.last().tarih.date()});
        } catch (const altyapi::MotorDurdu&) {
            throw;
        } catch (const std::exception& e) {
            throw altyapi::MotorDurdu(QStringLiteral("HATA: virman defteri yazılamadı: %1 (%2)")
                                          .arg(virman_defteri_yolu(dizin), QString::fromUtf8(e.what())));
        }
    }

    // 29. Names.
    s.adlar[banka_kod] = banka_adi;
    if (!ek_kod.isEmpty() && !s.adlar.contains(ek_kod))
        s.adlar[ek_kod] = s.plan.contains(ek_kod) ? s.plan.ad(ek_kod) : QStringLiteral("Banka Kredileri");
    for (const Hareket& h : yazilan) {
        if (s.adlar.contains(h.hesap)) continue;
        s.adlar[h.hesap] = !h.hesap_adi.isEmpty() ? h.hesap_adi : s.plan.ad(h.hesap);
    }
    for (const BankaHesabi& b : hesaplar) {
        if (s.adlar.contains(b.kod)) continue;
        s.adlar[b.kod] = !b.ad.isEmpty() ? b.ad : b.banka.section(QStringLiteral(" - "), 0, 0);
    }
    s.hareketler = yazilan;
    return s;
}

} // namespace banka_aktarim
