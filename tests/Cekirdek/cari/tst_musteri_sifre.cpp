// Clients' portal passwords: the refusals before anything is written, one entry per portal,
// other password and extra workplace in their exact form, numbered entries kept contiguous,
// retired entries removed, a failed write naming its entry and logging no secret; and one save
// and read through the real vault on a private Secret Service.
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/cari/musteri_sifre.h"

#include "cumle.h"
#include "gizli_servis.h"
#include "gunluk_toplayici.h"

#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::musteri_sifre;

namespace {

// The default password lets tests that look at names or counts leave it out, while the entry still
// has both fields filled.
Degerler diger(const QString& ad, const QString& parola = QStringLiteral("p")) {
    return {{"ad", ad}, {"parola", parola}};
}

} // namespace

// The functions under test take no vault argument; they use the one installed through kasa_kur.
// kasa_ keeps a handle on that same object, so a test can plant entries, set its answers and count
// its writes behind the tested code's back.
class TstMusteriSifre : public QObject {
    Q_OBJECT

    std::shared_ptr<kasa::BellekKasasi> kasa_;

private Q_SLOTS:
    // QtTest calls this before each test function and each data row, so the vault starts empty and
    // its write and delete counters start at zero. That also lets a test install another vault and
    // leave it there: the next init replaces it.
    void init() {
        kasa_ = std::make_shared<kasa::BellekKasasi>();
        kasa::kasa_kur(kasa_);
    }
    void cleanupTestCase() { kasa::kasa_kur(nullptr); }

    // durum picks the case that builds the set in dogrulama, and cumle is the exact sentence
    // expected. An empty cumle means the set is accepted.
    void dogrulama_data() {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("cumle");
        QTest::newRow("tanınmayan") << 0 << "Tanınmayan portal: x";
        QTest::newRow("uzun alan") << 1 << "GİB Dijital Vergi Dairesi (İnteraktif): bir alan çok uzun.";
        QTest::newRow("uzun kayıt") << 2 << "SGK İşveren (e-Bildirge · e-Tebligat): bilgiler çok uzun.";
        QTest::newRow("31 ek") << 3 << "En çok 30 ek şifre saklanabilir.";
        QTest::newRow("11 işyeri") << 4 << "En çok 10 ek SGK işyeri saklanabilir.";
        // The number in the sentence counts filled entries, not list positions. Case 5 holds a
        // blank entry, then "banka", then a password without a name: the blank one is passed over,
        // "banka" is 1, so the third in the list is reported as 2.
        QTest::newRow("ne için boş") << 5 << "2. ek şifrede 'Ne için' boş.";
        QTest::newRow("ek uzun") << 6 << "1. ek şifre çok uzun.";
        // Extra workplaces are numbered from 2, because the portal's own sgk entry is the first
        // workplace. The single extra at index 0 is therefore named as the second.
        QTest::newRow("işyeri uzun") << 7 << "SGK 2. işyeri bilgileri çok uzun.";
        QTest::newRow("boş bloklar") << 8 << "";
    }
    void dogrulama() {
        QFETCH(int, durum);
        QFETCH(QString, cumle);
        SifreSeti s;
        const QString uzun(299, u'a');
        switch (durum) {
        case 0: s.portal_koy("x", {{"kullanici", "a"}}); break;
        case 1: s.portal_koy("gib_ivd", {{"kullanici", QString(301, u'a')}}); break;
        // Four fields of 299 characters each pass the limit for one field, which 301 exceeds, but
        // together they make 1196 characters and trip the limit on the whole entry.
        case 2: s.portal_koy("sgk", {{"kullanici", uzun}, {"isyeri_kodu", uzun}, {"sistem_sifresi", uzun},
                                    {"isyeri_sifresi", uzun}});
            break;
        case 3: for (int i = 0; i < 31; ++i) s.diger << diger(QString::number(i)); break;
        case 4: for (int i = 0; i < 11; ++i) s.sgk_ek << Degerler{{"isyeri", QString::number(i)}}; break;
        case 5: s.diger = {Degerler{{"ad", " "}}, diger("banka"), Degerler{{"parola", "1"}}}; break;
        case 6: s.diger = {diger("banka", QString(301, u'x'))}; break;
        case 7: s.sgk_ek = {Degerler{{"isyeri", QString(400, u'x')}}}; break;
        case 8: s.diger = {Degerler{{"ad", "  "}, {"not", ""}}, diger("banka")}; break;
        }
        const QStringList l = dogrula(s);
        // Joining the list also proves that one fault yields one sentence: a second message would
        // show up after the separator.
        QCOMPARE(l.join(" | "), cumle);
        if (!cumle.isEmpty()) {
            // kaydet must stop with the same sentence dogrula gives, and must do so before its
            // first write or delete, or a refused save would leave the stored passwords half
            // changed.
            QCOMPARE(test_destek::durus([&] { kaydet("1234567890", s); }), cumle);
            QCOMPARE(kasa_->yazma_sayisi(), 0);
            QCOMPARE(kasa_->silme_sayisi(), 0);
        }
    }

    void kaydet_oku() {
        // The account key keeps just the digits of the number, so "12-345 6789 0" and "1234567890"
        // reach the same entries. Saving below uses the punctuated form and the checks use the
        // plain one.
        QCOMPARE(_hesap("12-345 6789 0", "gib_ivd"), QStringLiteral("cari_1234567890_gib_ivd"));
        const QString K = QStringLiteral("12-345 6789 0");
        // Entries of two former portals are planted so that the save can be seen to delete them
        // although the set never mentions them.
        kasa_->yaz("cari_1234567890_ebeyanname", "{}");
        kasa_->yaz("cari_1234567890_edevlet", "{}");
        SifreSeti s;
        s.portal_koy("gib_ivd", {{"kullanici", " x "}, {"parola", "123456"}});
        s.portal_koy("sgk", {{"kullanici", ""}, {"isyeri_kodu", "  "}});
        for (int i = 0; i < 5; ++i) s.diger << diger(QStringLiteral("site %1").arg(i));
        s.sgk_ek << Degerler{{"isyeri", "Şube"}, {"isyeri_kodu", "77"}};
        kaydet(K, s);
        std::map<QString, QString> k = kasa_->kayitlar();
        // The stored text is compared byte for byte: the value is trimmed from " x " to "x", a
        // space follows each colon and comma, and further down "Şube" is kept unescaped.
        QCOMPARE(k.at("cari_1234567890_gib_ivd"), QStringLiteral(R"({"kullanici": "x", "parola": "123456"})"));
        QVERIFY(!k.count("cari_1234567890_sgk"));
        QVERIFY(!k.count("cari_1234567890_ebeyanname"));
        QVERIFY(!k.count("cari_1234567890_edevlet"));
        QCOMPARE(k.at("cari_1234567890_diger_4"), QStringLiteral(R"({"ad": "site 4", "parola": "p"})"));
        QCOMPARE(k.at("cari_1234567890_sgk_ek_0"), QStringLiteral(R"({"isyeri": "Şube", "isyeri_kodu": "77"})"));

        // Three after five: 0-2 written, the rest deleted; the read stops at the first gap.
        s.diger = s.diger.mid(0, 3);
        // Setting a portal replaces its whole entry. The new one has no parola, so the old
        // password must vanish from the vault instead of being merged in.
        s.portal_koy("gib_ivd", {{"kullanici", "x"}});
        kaydet(K, s);
        k = kasa_->kayitlar();
        QVERIFY(k.count("cari_1234567890_diger_2"));
        QVERIFY(!k.count("cari_1234567890_diger_3"));
        QCOMPARE(k.at("cari_1234567890_gib_ivd"), QStringLiteral(R"({"kullanici": "x"})"));
        // Entry 4 is planted behind the gap at 3. A read that skipped gaps would return four other
        // passwords instead of three.
        kasa_->yaz("cari_1234567890_diger_4", R"({"ad": "kopuk"})");
        kasa_->yaz("cari_1234567890_sgk", "bozuk");
        const SifreSeti o = oku(K);
        QCOMPARE(o.diger.size(), 3);
        QCOMPARE(o.diger[1].value("ad"), QStringLiteral("site 1"));
        QCOMPARE(o.diger[1].value("not"), QString());
        QCOMPARE(o.portallar.size(), 1);  // the unreadable sgk entry counts as absent
        QCOMPARE(o.portal("gib_ivd").value("parola"), QString());
        QCOMPARE(o.sgk_ek.size(), 1);

        // Emptied portal loses its entry.
        s.portal_koy("gib_ivd", {{"kullanici", " "}});
        kaydet(K, s);
        QVERIFY(!kasa_->kayitlar().count("cari_1234567890_gib_ivd"));
    }

    void yazma_hatasi() {
        // The collector has to exist before the save, since it is asked afterwards what was logged
        // meanwhile.
        test_destek::GunlukToplayici gunluk;
        SifreSeti s;
        s.diger = {diger("banka", "gizli-parola-1"), diger("posta", "gizli-parola-2")};
        s.portal_koy("gib_ivd", {{"kullanici", "x"}, {"parola", "gizli-parola-0"}});
        // The vault takes the portal and the first other password, then fails.
        struct Kirik : kasa::BellekKasasi {
            int kalan = 2;
            kasa::KasaSonucu yaz(const QString& a, const QString& d) override {
                // The test is on the value before the decrement: 2 and 1 let a write through, 0
                // refuses the third. With the portal written first, that third write is the second
                // other password.
                if (kalan-- <= 0) return {kasa::KasaDurumu::Hata, {}, QStringLiteral("QKeychain::OtherError")};
                return BellekKasasi::yaz(a, d);
            }
        };
        auto kirik = std::make_shared<Kirik>();
        kasa::kasa_kur(kirik);
        // The sentence counts from 1 while the keys count from 0, so "ek şifre 2" is the entry
        // diger_1. The entry diger_0, written just before, stays: a failed save does not roll
        // back.
        QCOMPARE(test_destek::durus([&] { kaydet("1", s); }),
                 QStringLiteral("Şifre Windows kasasına yazılamadı (ek şifre 2). Metin çok uzun olabilir ya da kasa "
                                "kilitli; kısaltıp yeniden deneyin."));
        QVERIFY(kirik->kayitlar().count("cari_1_diger_0"));
        // The three passwords share this beginning, so one count covers them together.
        QCOMPARE(gunluk.say("gizli-parola"), 0);
        QCOMPARE(gunluk.say("kasa yazma hatası"), 1);
    }

    // A vault that answers a read with a failure is no empty set: the read raises, so that no
    // screen shows an empty form that a save would write over the stored passwords.
    void okuma_hatasi() {
        kasa_->yaz("cari_1_gib_ivd", R"({"kullanici": "x"})");
        kasa_->durum_ayarla(kasa::KasaDurumu::Hata);
        QVERIFY(!test_destek::durus([] { oku("1"); }).isEmpty());
        kasa_->durum_ayarla(kasa::KasaDurumu::Erisilemez);
        QVERIFY(!test_destek::durus([] { oku("1"); }).isEmpty());
        // Once the vault answers again the stored entry is still readable. A client without
        // entries then gives an empty set and no error, which is what sets absence apart from
        // failure.
        kasa_->durum_ayarla(kasa::KasaDurumu::Tamam);
        QCOMPARE(oku("1").portal("gib_ivd").value("kullanici"), QStringLiteral("x"));
        QVERIFY(oku("2").portallar.isEmpty());
    }

    void hazir() {
        SifreSeti s;
        // A field of blanks counts as missing, so three filled fields out of four do not make the
        // portal ready.
        s.portal_koy("sgk", {{"kullanici", "a"}, {"isyeri_kodu", "b"}, {"sistem_sifresi", "c"}, {"isyeri_sifresi", " "}});
        QVERIFY(!portal_hazir(s, "sgk"));
        s.portal_koy("sgk", {{"kullanici", "a"}, {"isyeri_kodu", "b"}, {"sistem_sifresi", "c"}, {"isyeri_sifresi", "d"}});
        QVERIFY(portal_hazir(s, "sgk"));
        QVERIFY(!portal_hazir(s, "x"));
        QVERIFY(!portal_hazir(s, "gib_ivd"));
        // Splitting at slashes, the first three parts are the scheme, an empty part and the host.
        // Taking the rest pins the path alone.
        QCOMPARE(PORTAL().value("gib_ivd").adres.section('/', 3), QStringLiteral("portal/login"));
        QCOMPARE(PORTAL().value("sgk").adres.section('/', 3), QStringLiteral("EBildirgeV2"));
        QCOMPARE(int(SGK_EK_ALANLAR().size()), 5);
        QCOMPARE(ESKI_PORTALLAR(), (QStringList{"ebeyanname", "edevlet"}));
    }

    // One save and read through QtKeychain on a private Secret Service.
    void gercek_kasa() {
        GizliServis servis;
        QString neden;
        GIZLI_SERVIS_GEREKLI(servis.baslat_yeniden_dene(&neden), neden);
        // Removing the in-memory vault that init installed makes the following calls go to the
        // system's keychain. The private service must already be running by then.
        kasa::kasa_kur(nullptr);
        SifreSeti s;
        s.portal_koy("gib_ivd", {{"kullanici", "12345678901"}, {"parola", "654321"}});
        s.diger = {diger("Belediye", "ş-ifre")};
        kaydet("5555555555", s);
        const SifreSeti o = oku("5555555555");
        QCOMPARE(o.portal("gib_ivd").value("parola"), QStringLiteral("654321"));
        QCOMPARE(o.diger.size(), 1);
        QCOMPARE(o.diger[0].value("parola"), QStringLiteral("ş-ifre"));
        // Saving an empty set is how a client's entries are cleared: the portal written above must
        // be gone on the next read.
        kaydet("5555555555", SifreSeti{});
        QVERIFY(oku("5555555555").portallar.isEmpty());
        servis.durdur();
    }
};

// The guiless main creates a core application, so no display is needed.
QTEST_GUILESS_MAIN(TstMusteriSifre)
#include "tst_musteri_sifre.moc"
