#include "Banka_Aktarim/virman_kimlik.h"

#include <QtTest>

using namespace banka_aktarim;

namespace {
BankaHesabi hesap(const QString& kod, const QString& iban, const QString& banka = "Banka") {
    BankaHesabi h;
    h.kod = kod;
    h.iban = iban;
    h.banka = banka + " - " + iban;
    h.ad = banka;
    return h;
}
} // namespace

class TstVirman : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kimlik_anahtarlari() {
        const auto k = virman_kimlikleri({hesap("102.01.001", "TR000006400000000000000001"),
                                          hesap("102.01.002", "TR000001000123456789012345")},
                                         "102.01.001");
        QCOMPARE(k.size(), 3);
        QCOMPARE(k[0].first, QStringLiteral("TR000001000123456789012345"));
        QCOMPARE(k[1].first, QStringLiteral("56789012345"));
        QCOMPARE(k[2].first, QStringLiteral("01239012345"));
        QCOMPARE(eft_kodu("TR000001000123456789012345"), QStringLiteral("10"));
        QCOMPARE(eft_kodu("TR12 0006 4"), QStringLiteral("64"));
        QCOMPARE(eft_kodu("DE000001000123"), QString());
        QCOMPARE(eft_kodu("TR0000"), QString());
    }

    void ortak_anahtar_duser() {
        // Two accounts with the same last 11 characters lose that key only.
        const auto k = virman_kimlikleri({hesap("A", "TR110006400001111156789012345"),
                                          hesap("B", "TR220001000002222256789012345")});
        QStringList a;
        for (const auto& p : k) a << p.first;
        QVERIFY(!a.contains("56789012345"));
        QCOMPARE(k.size(), 4);
    }

    void arama_data() {
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<bool>("bulundu");
        QTest::newRow("tire") << "HESAPLAR ARASI 0123-9012345" << true;
        QTest::newRow("bolu") << "HESAPLAR ARASI 0123/9012345 X" << true;
        QTest::newRow("bosluk") << "0123 9012345" << true;
        QTest::newRow("iban") << "EFT TR00 0001 0001 2345 6789 0123 45 KIRA" << true;
        QTest::newRow("rakamdan sonra") << "REF 9101239012345" << false;
        QTest::newRow("yok") << "MARKET ALISVERIS" << false;
    }
    void arama() {
        QFETCH(QString, aciklama);
        QFETCH(bool, bulundu);
        const auto k = virman_kimlikleri({hesap("102.01.002", "TR000001000123456789012345")});
        const auto b = virman_ara(aciklama, k);
        QCOMPARE(bool(b), bulundu);
        if (b) {
            QCOMPARE(b->hesap.kod, QStringLiteral("102.01.002"));
            QVERIFY(!b->banka_kodundan);
        }
    }

    void banka_kodu() {
        const QList<BankaHesabi> l{hesap("102.01.001", "TR000006400000000000000001"),
                                   hesap("102.01.002", "TR000001000123456789012345", "Ziraat")};
        const auto t = banka_kodu_kimlikleri(l, "102.01.001");
        QVERIFY(banka_kodu_ara("ALICI BANKA: 010 SUBE: 90001", t));
        QVERIFY(!banka_kodu_ara("ALICI BANKA: 0102345678", t));
        // Head word required when known.
        auto b = virman_ara("ORNEK A.S. ALICI BANKA: 010", {}, &t, "ORNEK");
        QVERIFY(b);
        QVERIFY(b->banka_kodundan);
        QVERIFY(!virman_ara("BASKA ALICI BANKA: 010", {}, &t, "ORNEK"));
        QVERIFY(virman_ara("BASKA ALICI BANKA: 010", {}, &t));
        // Two accounts at bank 10: neither is chosen.
        auto l2 = l;
        l2 << hesap("102.01.003", "TR000001000999999999999999");
        QVERIFY(!banka_kodu_ara("ALICI BANKA: 010", banka_kodu_kimlikleri(l2, "102.01.001")));
        // Another account at the processed account's own bank is never found by code.
        auto l3 = l;
        l3 << hesap("102.01.004", "TR000006400099999999999999");
        const auto t3 = banka_kodu_kimlikleri(l3, "102.01.001");
        QVERIFY(!banka_kodu_ara("ALICI BANKA: 0064", t3, true));
        // Wide forms.
        const QList<BankaHesabi> l4{hesap("A", "TR000006400000000000000001"), hesap("B", "TR000006700000000000000002"),
                                    hesap("C", "TR000004600000000000000003")};
        const auto t4 = banka_kodu_kimlikleri(l4, "A");
        QCOMPARE(banka_kodu_ara("X*0067*Y", t4, true)->kod, QStringLiteral("B"));
        QCOMPARE(banka_kodu_ara("X -0046- Y", t4, true)->kod, QStringLiteral("C"));
        QCOMPARE(banka_kodu_ara("X 0046-ABC", t4, true)->kod, QStringLiteral("C"));
        QVERIFY(!banka_kodu_ara("X*0067*Y", t4));
        QVERIFY(!banka_kodu_ara("X -0046- Y", t4));
    }

    void kodlari_bul() {
        const auto [kodlar, no] = banka_kodlarini_bul("GIDEN FAST*0064*ORNEK LTD*1234567 BANKA: 010");
        QCOMPARE(kodlar, (QStringList{"10", "64"}));
        QCOMPARE(no, QStringLiteral("1234567"));
    }

    void banka_adlari() {
        QCOMPARE(eft_banka_adi("0046"), QStringLiteral("Akbank"));
        QCOMPARE(eft_banka_adi("46"), QStringLiteral("Akbank"));
        QCOMPARE(eft_banka_adi("TR000004600000000000000003"), QStringLiteral("Akbank"));
        QCOMPARE(eft_banka_adi("9999"), QString());
        QVERIFY(eft_bankalari().size() > 20);
    }
};

QTEST_GUILESS_MAIN(TstVirman)
#include "tst_virman.moc"
