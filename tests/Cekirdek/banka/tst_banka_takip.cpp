// The follow-ups of a bank run and the AI review of its matches: the upload ledger with its
// duplicate risk, the POS voucher, the automatic overdraft reconciliation, the audit verdict
// on the log, archive rows, the last-run record, and the review against the fake AI service.
#include "Banka_Aktarim/parmak_izi.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/banka_akis_ic.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "destek/banka_fikstur.h"
#include "destek/firma_kurucu.h"
#include "destek/gunluk_toplayici.h"
#include "destek/mutabakat_kurucu.h"
#include "destek/yz_ortami.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::banka_akis;
using altyapi::Json;
using test_destek::EkstreSatiri;
using test_destek::FirmaKurucu;
using test_destek::Hareket3;

namespace {

const QString BANKA = QStringLiteral("102.01.001");

QList<Hareket3> temiz_nisan() {
    return {{QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK*TR12*ODEME", -1500},
            {QDate(2026, 4, 10), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 2500},
            {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -25.5}};
}

Json pos_kural(const QString& desen = QStringLiteral("KS\\s*[:=]\\s*([0-9]+(?:[.,][0-9]+)?)\\s*TL")) {
    Json k;
    k["banka"] = "AKBANK";
    k["hesaplar"] = {{"gider", {{"kod", "780.01.001"}, {"ad", "Pos Komisyon"}}},
                     {"pos_girisleri", {{"kod", "120.01.001"}, {"ad", "Pos Girişleri"}}}};
    k["pos_satiri"] = {{"tanima_yontemi", "icerir"}, {"anahtarlar", Json::array({"UYE ISYERI"})}};
    k["komisyon_deseni"] = {{"regex", altyapi::ss(desen)}, {"regex_bayrak", "IGNORECASE"}, {"yakalanan_grup", 1},
                            {"ondalik_ayraci", "."}};
    return k;
}

// A review answer with one suspect per given (description, account).
SahteYzSunucu::Yanit inceleme(const QString& degerlendirme, const QList<QPair<QString, QString>>& supheli) {
    QJsonArray a;
    for (const auto& [ac, h] : supheli) a.append(QJsonObject{{"aciklama", ac}, {"hesap", h}, {"neden", "şüpheli"}});
    return SahteYzSunucu::json_mesaj(QJsonObject{{"degerlendirme", degerlendirme}, {"supheliler", a}});
}

QString istek_metni(const SahteYzSunucu::Istek& r) {
    return r.json()[QStringLiteral("messages")].toArray()[0].toObject()[QStringLiteral("content")].toArray()[0]
        .toObject()[QStringLiteral("text")].toString();
}

} // namespace

class TstBankaTakip : public QObject {
    Q_OBJECT

    std::unique_ptr<YzOrtami> o_;
    std::unique_ptr<FirmaKurucu> f_;

    FirmaKurucu& firma(const QList<Hareket3>& hareketler, const Json& kural = test_destek::kucuk_ana_kural()) {
        f_ = std::make_unique<FirmaKurucu>(o_->kok.veri_koku(), "ORNEK");
        f_->kural_yaz(kural);
        f_->plan_yaz(test_destek::KUCUK_PLAN);
        // A statement runs in date order: movements added for a case take their day's place.
        QList<Hareket3> sirali = hareketler;
        std::stable_sort(sirali.begin(), sirali.end(), [](const Hareket3& a, const Hareket3& b) { return a.tarih < b.tarih; });
        f_->ekstre_yaz(FirmaKurucu::zincir(10000, sirali));
        return *f_;
    }
    AktarimSonucu kos(QList<int>* yuzdeler = nullptr) {
        return aktarim_yap("ORNEK", [=](int y, const QString&) {
            if (yuzdeler) *yuzdeler << y;
        });
    }

private Q_SLOTS:
    void init() {
        o_ = std::make_unique<YzOrtami>();
        QVERIFY(o_->baslat());
        ayarlar::uygula();
    }
    void cleanup() {
        f_.reset();
        o_.reset();
    }

    // A clean run: the depot copy, the match groups, the ledger entry with its reminder, the
    // audit verdict on the log without detail lines, the last-run record; no POS, no overdraft.
    void temiz_kosu() {
        test_destek::GunlukToplayici log;
        firma(temiz_nisan());
        QList<int> yuzdeler;
        const AktarimSonucu S = kos(&yuzdeler);
        QCOMPARE(yuzdeler, (QList<int>{5, 12, 30, 70, 92, 100}));  // no 96 and no 97
        QVERIFY(S.temiz());
        QCOMPARE(S.yayin_durumu, QStringLiteral("yeni"));
        QVERIFY(QFileInfo(S.yayin_yolu).isFile());
        QCOMPARE(S.yz_gruplari.size(), 3);
        QCOMPARE(S.yz_gruplari[2].hesap, QStringLiteral("780.01.001"));
        QCOMPARE(S.yz_gruplari[2].karar, QStringLiteral("K2 Masraf"));
        QCOMPARE(S.yz_gruplari[2].anahtar,
                 banka_aktarim::parmak_izi(QStringLiteral("HESAP ISLETIM UCRETI")) + QStringLiteral("|780.01.001"));
        QVERIFY(!S.pos && S.pos_hatasi.isEmpty());
        QVERIFY(!S.kmh_kullanildi && S.kmh_notu.isEmpty() && !S.kmh_mutabakat);

        QCOMPARE(S.defter_kaydi.value("bas", ""), std::string("2026-04-03"));
        QCOMPARE(S.defter_kaydi.value("bit", ""), std::string("2026-04-28"));
        QCOMPARE(S.defter_kaydi.value("velon", ""), std::string("bekliyor"));
        QCOMPARE(S.defter_kaydi.value("hareket", 0), 3);
        QCOMPARE(S.defter_kaydi.value("dosya", ""), std::string("ORNEK_banka_aktarim_2026-04.xlsx"));
        QCOMPARE(S.defter_uyarisi, QStringLiteral("Bu şablonu Velon'a yükledikten sonra 'Velon'a yüklendi' olarak "
                                                  "işaretleyin — sonraki dönem önerisi buna göre kurulur."));

        const Json g = gecmis::hesap_oku(f_->dizin(), BANKA, gecmis::BANKA, true);
        QCOMPARE(g.value("ozet", ""), QStringLiteral("3 hareket · %1 satır").arg(S.satir_sayisi).toStdString());
        QCOMPARE(g.value("bekleyen", -1), 0);
        QCOMPARE(g.value("hata", -1), 0);
        QVERIFY(!g.contains("uyari_basliklari"));

        QCOMPARE(log.say(QStringLiteral("Denetim (üretim) · ORNEK · 102.01.001 · 2026-04 -> 0 hata · 0 uyarı")), 1);
        QCOMPARE(log.say(QStringLiteral("  HATA  · ")), 0);
    }

    // Pending movements: warning names and the pending count in the last-run record; the
    // audit's warning lines on the log name the check and its summary only.
    void uyarili_kosu() {
        test_destek::GunlukToplayici log;
        firma({{QDate(2026, 4, 3), "BILINMEYEN ODEME 4711", -50}, {QDate(2026, 4, 8), "HESAP ISLETIM", -5}});
        const AktarimSonucu S = kos();
        QVERIFY(S.uyari_sayisi() > 0);
        const Json g = gecmis::hesap_oku(f_->dizin(), BANKA, gecmis::BANKA, true);
        QCOMPARE(g.value("bekleyen", -1), 1);
        QStringList adlar;
        for (const DenetimSatiri& d : S.uyarilar()) adlar << d.ad;
        QStringList kayitli;
        for (const Json& a : g.at("uyari_basliklari")) kayitli << QString::fromStdString(a.get<std::string>());
        QCOMPARE(kayitli, adlar);
        QCOMPARE(_uyari_basliklari(S), adlar);
        // one line per warning check (names and amounts pass the log's masking), no detail line
        QCOMPARE(log.say(QStringLiteral("  UYARI · ")), int(S.uyarilar().size()));
        QCOMPARE(log.say(QStringLiteral("hesabına düşenler — 1 hareket kural bulamadı")), 1);
        QVERIFY(!S.uyarilar().isEmpty() && !S.uyarilar()[0].satirlar.isEmpty());
        QCOMPARE(log.say(QStringLiteral("BILINMEYEN")), 0);
        // the pending movement has no group to review
        QCOMPARE(S.yz_gruplari.size(), 1);
    }

    // Uploaded ranges overlapping the run: the duplicate risk naming the first three; ranges
    // only waiting for upload: the reminder.
    void defter_mukerrer_riski() {
        firma(temiz_nisan());
        const QString d = f_->dizin();
        const QList<QPair<QString, QString>> araliklar = {
            {"2026-03-20", "2026-04-04"}, {"2026-04-05", "2026-04-09"}, {"2026-04-10", "2026-04-12"}, {"2026-04-13", "2026-04-14"}};
        for (const auto& [bas, bit] : araliklar) islem_defteri::uretim_yaz(d, BANKA, bas, bit, {{"hareket", 1}});
        AktarimSonucu S = kos();
        QVERIFY(S.defter_uyarisi.startsWith(QStringLiteral("Bu şablonu Velon'a")));  // waiting entries only

        for (const auto& [bas, bit] : araliklar)
            QVERIFY(islem_defteri::velon_isaretle(d, BANKA, islem_defteri::anahtar(bas, bit), islem_defteri::YUKLENDI));
        const QList<Json> yuklu = islem_defteri::cakisan_kayitlar(d, BANKA, "2026-04-03", "2026-04-28");
        QCOMPARE(yuklu.size(), 4);
        S = kos();
        QStringList ilk_uc;
        for (int i = 0; i < 3; ++i) ilk_uc << islem_defteri::kayit_metni(yuklu[i]);
        QCOMPARE(S.defter_uyarisi,
                 QStringLiteral("MÜKERRER RİSKİ — bu tarih aralığının bir bölümü Velon'a AKTARILMIŞ olarak işaretli: "
                                "%1. Aynı hareketleri ikinci kez yüklemeyin; yalnız düzeltme amacıyla üretildiyse eski "
                                "fişi Velon'da iptal edin.")
                     .arg(ilk_uc.join(QStringLiteral(" · "))));
        QVERIFY(!S.defter_uyarisi.contains(islem_defteri::kayit_metni(yuklu[3])));
        QCOMPARE(S.uyari_sayisi(), 0);  // the ledger never counts as a warning of the run
    }

    // The POS follow-up: a working definition gives its voucher; one whose pattern reads
    // nothing leaves its sentence and the clean verdict.
    void pos_takibi() {
        QList<Hareket3> h = temiz_nisan();
        h.append({QDate(2026, 4, 15), "POS UYE ISYERI SATIS KS:16.00 TL", 784});
        Json kural = test_destek::kucuk_ana_kural();
        kural["kurallar"].push_back(Json::parse(R"({"sira":3,"ad":"POS","tip":"icerir","anahtarlar":["UYE ISYERI"],
                                                    "hesap":"120.01.001","hesap_adi":"DENIZ YILDIZ PAZARLAMA"})"));
        FirmaKurucu& f = firma(h, kural);
        f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", pos_kural());
        QList<int> y;
        AktarimSonucu S = kos(&y);
        QVERIFY2(S.pos, qPrintable(S.pos_hatasi));
        QVERIFY(y.contains(96));
        QCOMPARE(S.pos->kayit_sayisi, 1);
        QCOMPARE(S.pos->toplam_komisyon, 16.0);
        QVERIFY(QFileInfo(S.pos->xlsx_yolu).isFile());

        f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", pos_kural("KOMISYONU\\s+([0-9]+)"));
        S = kos();
        QVERIFY(!S.pos);
        QVERIFY2(S.pos_hatasi.startsWith(QStringLiteral("HATA: Hiç POS komisyonu bulunamadı")), qPrintable(S.pos_hatasi));
        QVERIFY(S.temiz());
        QCOMPARE(S.durum_metni().left(5), QStringLiteral("TEMİZ"));
    }

    // Overdraft use: without a sub-ledger the reconciliation runs and is recorded as automatic;
    // with one it is skipped with its note.
    void kmh_takibi() {
        Json kural = test_destek::kucuk_ana_kural();
        FirmaKurucu& f = firma({}, kural);
        f.ekstre_yaz({{QDate(2026, 4, 10), "HESAP ISLETIM", -100, 0, 0},
                      {QDate(2026, 4, 15), "KARTAL NAKLIYAT LOJISTIK ODEME", -500, 0, -500},
                      {QDate(2026, 4, 30), "DENIZ YILDIZ PAZARLAMA", 200, 200, -500}},
                     "Banka_Ekstresi/hesap_hareketleri.xlsx", true);
        QList<int> y;
        AktarimSonucu S = kos(&y);
        QVERIFY(S.kmh_kullanildi);
        QVERIFY2(S.kmh_mutabakat, qPrintable(S.kmh_hatasi));
        QVERIFY(y.contains(97));
        QCOMPARE(S.kmh_notu, S.kmh_mutabakat->durum_metni());
        const Json m = gecmis::mutabakat_oku(f.dizin());
        QVERIFY(QString::fromStdString(m.value("ozet", "")).startsWith(QStringLiteral("OTOMATİK (muavinsiz) — ")));
        QCOMPARE(m.value("hesap", ""), BANKA.toStdString());

        test_destek::muavin_xlsx_yaz(f.dizin() + "/Muavin/muavin.xlsx", "102.01.001 ANA BANKA", {}, 0.0);
        y.clear();
        S = kos(&y);
        QVERIFY(!S.kmh_mutabakat);
        QVERIFY(!y.contains(97));
        QCOMPARE(S.kmh_notu, QStringLiteral("Ek hesap (KMH) kullanımı var — muavin yüklü olduğu için otomatik mutabakat "
                                            "atlandı; Mutabakat sekmesinden 'Muavinle Karşılaştır' ile çalıştırın."));
    }

    // Archive rows: an old voucher archived before a reload stays archived after the next
    // period's run; an archived voucher of the same name as the new file comes back.
    void arsiv_satirlari() {
        FirmaKurucu& f = firma({{QDate(2026, 3, 3), "HESAP ISLETIM", -5}});
        const AktarimSonucu mart = kos();
        const QString mart_adi = QFileInfo(mart.xlsx_yolu).fileName();
        QVERIFY(firma::hesap_isini_gecmise_al("ORNEK", BANKA).second.isEmpty());
        const auto arsivli = [] { return gecmis_deposu::arsivli_anahtarlar("ORNEK", gecmis_deposu::BANKA_MODULLERI()); };
        QVERIFY(arsivli().contains(mart_adi));

        QVERIFY(QFile::remove(f.dizin() + "/Banka_Ekstresi/hesap_hareketleri.xlsx"));
        f.ekstre_yaz(FirmaKurucu::zincir(9995, {{QDate(2026, 4, 3), "HESAP ISLETIM", -5}}), "Banka_Ekstresi/nisan.xlsx");
        const AktarimSonucu nisan = kos();
        const QString nisan_adi = QFileInfo(nisan.xlsx_yolu).fileName();
        QVERIFY(arsivli().contains(mart_adi));
        QVERIFY(!arsivli().contains(nisan_adi));

        QVERIFY(firma::hesap_isini_gecmise_al("ORNEK", BANKA).second.isEmpty());
        QVERIFY(arsivli().contains(nisan_adi));
        kos();
        QVERIFY(!arsivli().contains(nisan_adi));
        QVERIFY(arsivli().contains(mart_adi));
        // without names every archived output of the account returns
        QCOMPARE(firma::hesap_arsivini_dus("ORNEK", BANKA), 1);
        QVERIFY(!arsivli().contains(mart_adi));
    }

    // The AI review: nothing to review, the first request, a repeat without request, one new
    // group sent alone with earlier suspects kept, a refused request leaving its groups for
    // the next, staleness, another account's review.
    void yz_incelemesi() {
        // Every movement pending: no groups, no request, nothing stored.
        firma({{QDate(2026, 4, 3), "BILINMEYEN ODEME 4711", -50}});
        AktarimSonucu P = kos();
        yapay_zeka::anahtar_kaydet(QStringLiteral("sk-ant-test-anahtar-123"));
        QVERIFY(P.yz_gruplari.isEmpty());
        yz_incele("ORNEK", P);
        QCOMPARE(P.yz_notu, QStringLiteral("İncelenecek eşleşme yok — bu koşuda kurala bağlanan hareket bulunmuyor."));
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        QVERIFY(gecmis::yz_oku(P.dizin, BANKA).empty());

        // Three groups: one request.
        FirmaKurucu& f = firma(temiz_nisan());
        AktarimSonucu S = kos();
        QCOMPARE(S.yz_gruplari.size(), 3);
        o_->sunucu.ekle(inceleme("Genel olarak tutarlı.", {{"KARTAL NAKLIYAT LOJISTIK*TR12*ODEME", "320.01.001"}}));
        QList<std::pair<int, QString>> adimlar;
        AktarimSonucu& R = yz_incele("ORNEK", S, [&](int y, const QString& m) { adimlar.append({y, m}); });
        QCOMPARE(&R, &S);
        QCOMPARE(o_->sunucu.istek_sayisi(), 1);
        QCOMPARE(S.yz_ozet, QStringLiteral("Genel olarak tutarlı."));
        QCOMPARE(S.yz_supheliler.size(), 1);
        QCOMPARE(S.yz_supheliler[0].anahtar, S.yz_gruplari[0].anahtar);
        QCOMPARE(S.yz_notu, QString());
        QCOMPARE(S.yz_atlanan, 0);
        QVERIFY(!S.yz_tarihi.isEmpty());
        QCOMPARE(adimlar.first(), std::make_pair(60, QStringLiteral("Yapay zekâ 3 yeni eşleşmeyi gözden geçiriyor…")));
        QCOMPARE(adimlar.last(), std::make_pair(100, QStringLiteral("Yapay zekâ incelemesi tamam.")));
        QVERIFY(!istek_metni(o_->sunucu.istekler()[0]).contains(QStringLiteral("1.500,00")) ||
                istek_metni(o_->sunucu.istekler()[0]).contains(QStringLiteral("KARTAL")));

        // The same groups again: no request.
        yz_incele("ORNEK", S);
        QCOMPARE(o_->sunucu.istek_sayisi(), 1);
        QCOMPARE(S.yz_notu, QStringLiteral("Yeni eşleşme yok — 3 grubun tamamı daha önce incelenmişti, API çağrısı "
                                           "yapılmadı."));
        QCOMPARE(S.yz_supheliler.size(), 1);
        QCOMPARE(S.yz_ozet, QStringLiteral("Genel olarak tutarlı."));

        // A new run shows the stored review at once; one new rule decision sends only its group.
        Json kural = test_destek::kucuk_ana_kural();
        kural["kurallar"].push_back(Json::parse(R"({"sira":3,"ad":"Kira","tip":"icerir","anahtarlar":["KIRA"],
                                                    "hesap":"780.01.001","hesap_adi":"FINANSMAN GIDERLERI"})"));
        f.kural_yaz(kural);
        QList<Hareket3> h = temiz_nisan();
        h.insert(2, {QDate(2026, 4, 20), "KIRA BEDELI NISAN", -3000});  // in date order
        f.ekstre_yaz(FirmaKurucu::zincir(10000, h));
        AktarimSonucu T = kos();
        QCOMPARE(T.yz_gruplari.size(), 4);
        QCOMPARE(T.yz_ozet, QStringLiteral("Genel olarak tutarlı."));
        QCOMPARE(T.yz_supheliler.size(), 1);
        o_->sunucu.ekle(inceleme("Kira yerinde.", {{"KIRA BEDELI NISAN", "780.01.001"}}));
        yz_incele("ORNEK", T);
        QCOMPARE(o_->sunucu.istek_sayisi(), 2);
        const QString gonderilen = istek_metni(o_->sunucu.istekler()[1]);
        QVERIFY(gonderilen.contains(QStringLiteral("KIRA BEDELI NISAN")));
        QVERIFY(!gonderilen.contains(QStringLiteral("DENIZ YILDIZ PAZARLAMA TAHSILAT")));
        QCOMPARE(T.yz_atlanan, 3);
        QCOMPARE(T.yz_supheliler.size(), 2);
        QCOMPARE(T.yz_supheliler[0].aciklama, QStringLiteral("KARTAL NAKLIYAT LOJISTIK*TR12*ODEME"));
        QCOMPARE(T.yz_ozet, QStringLiteral("Kira yerinde."));
        QVERIFY(!T.yz_bayat);

        // The month's cap reached: the sentence, and the new group stays unreviewed.
        h.insert(3, {QDate(2026, 4, 25), "KIRA DEPOZITO IADESI", 500});
        f.ekstre_yaz(FirmaKurucu::zincir(10000, h));
        AktarimSonucu U = kos();
        maliyet::tavan_ayarla(10);
        maliyet::ekle(10.0);
        yz_incele("ORNEK", U);
        QCOMPARE(o_->sunucu.istek_sayisi(), 2);
        QVERIFY2(U.yz_notu.startsWith(QStringLiteral("Aylık yapay zekâ sınırınız doldu")), qPrintable(U.yz_notu));
        QCOMPARE(U.yz_ozet, QStringLiteral("Kira yerinde."));
        maliyet::tavan_ayarla(1000);
        o_->sunucu.ekle(inceleme("Depozito iadesi.", {}));
        yz_incele("ORNEK", U);
        QCOMPARE(o_->sunucu.istek_sayisi(), 3);
        QVERIFY(istek_metni(o_->sunucu.istekler()[2]).contains(QStringLiteral("KIRA DEPOZITO IADESI")));
        QCOMPARE(U.yz_supheliler.size(), 2);

        // Staleness against the input stamp: 0.5 s is not stale, 2 s is.
        const double damga = firma::son_girdi_zamani("ORNEK");
        for (const auto& [fark, bayat] : {std::pair{0.5, false}, std::pair{2.0, true}}) {
            gecmis::yz_yaz(f.dizin(), BANKA, "2026-04", "Özet", Json::array(), damga - fark, "", {});
            AktarimSonucu K;
            K.banka_hesabi = {BANKA, "Ana"};
            _yz_kaydini_uygula(K, f.dizin(), "ORNEK", {});
            QCOMPARE(K.yz_ozet, QStringLiteral("Özet"));
            QCOMPARE(K.yz_bayat, bayat);
        }

        // Another account's review is never shown here.
        QVERIFY(gecmis::yz_kaydini_sil(f.dizin(), BANKA));
        gecmis::yz_yaz(f.dizin(), "102.01.002", "2026-04", "Başka hesap", Json::array(), damga, "", {});
        const AktarimSonucu V = kos();
        QCOMPARE(V.yz_ozet, QString());
        QCOMPARE(V.yz_tarihi, QString());
    }

    // Without a key: the sentence, nothing sent or stored; the summary package.
    void anahtarsiz_ve_paket() {
        firma(temiz_nisan());
        AktarimSonucu S = kos();
        yz_incele("ORNEK", S);
        QCOMPARE(S.yz_notu, QStringLiteral("Yapay zekâ incelemesi çalışmadı — API anahtarı kayıtlı değil (Ayarlar'dan "
                                           "girilebilir)."));
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        QVERIFY(gecmis::yz_oku(S.dizin, BANKA).empty());

        S.bekleyenler = {{QDateTime(QDate(2026, 4, 3), QTime(0, 0)), QString(70, u'A'), -1234.5, {}, {}, {}, {}}};
        S.gozden_gecirme = {{"gecici", "UYARI", "geçici hesapta 1 hareket", {}, "ekstre"},
                            {"temiz", "OK", "temiz", {}, "ozet"}};
        const yz_oneri::IncelemeOzeti p = _yz_ozet_paketi(S);
        QCOMPARE(p.gecici, QStringList{QStringLiteral("03.04.2026 | -1.234,50 | ") + QString(60, u'A')});
        QCOMPARE(p.gozden_gecirme, QStringList{QStringLiteral("geçici hesapta 1 hareket")});
        QCOMPARE(p.hesap_ozeti.size(), S.hesap_ozeti.size());
    }
};

QTEST_GUILESS_MAIN(TstBankaTakip)
#include "tst_banka_takip.moc"
