#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/denetim_raporu.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "destek/firma_kurucu.h"

#include <QFile>
#include <QtTest>

using namespace banka_aktarim;
using namespace banka_aktarim::denetim;
using test_destek::FirmaKurucu;

namespace {
QString oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

Hareket hareket(const QDate& g, double tutar) {
    Hareket h;
    h.tarih = gun_tarihi(g);
    h.tutar = tutar;
    return h;
}
} // namespace

class TstDenetimRaporu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void karar_basligi_data() {
        QTest::addColumn<QStringList>("durumlar");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("temiz") << QStringList{OK, OK} << QStringLiteral("## ✅ Tüm kontroller temiz");
        QTest::newRow("uyari") << QStringList{OK, UYARI, UYARI} << QStringLiteral("## ✅ Hata yok — 2 uyarı");
        QTest::newRow("hata") << QStringList{HATA, UYARI, HATA} << QStringLiteral("## ❌ 2 KONTROL BAŞARISIZ");
    }
    void karar_basligi() {
        QFETCH(QStringList, durumlar);
        QFETCH(QString, baslik);
        Denetim D;
        for (int i = 0; i < durumlar.size(); ++i) D.ekle(QStringLiteral("K%1").arg(i), durumlar[i], QStringLiteral("özet"));
        const QStringList l = denetim_raporu_metni(D, "ORNEK", "e.xlsx", "a.xlsx", {}).split(u'\n');
        QCOMPARE(l[5], baslik);
        QCOMPARE(l[7], QStringLiteral("| | Kontrol | Sonuç |"));
        QCOMPARE(l[8], QStringLiteral("|---|---|---|"));
        QCOMPARE(l[9], QStringLiteral("| ") + ROZET(durumlar[0]) + QStringLiteral(" | K0 | özet |"));
    }

    // What the report writes, the reader gives back: names, states, summaries (a "|" in a
    // summary included) and detail lines, with 60 lines and the count line for a longer list.
    void geri_okuma() {
        Denetim D;
        D.ekle("Ekstre ayrıştırma", OK, "3 hareket, bağımsız sayımla uyumlu");
        QStringList uzun;
        for (int i = 1; i <= 61; ++i) uzun << QStringLiteral("satır %1 | hesap kodu boş").arg(i);
        D.ekle("Hesap kodları hesap planında var mı", HATA, "61 satır uyumsuz", uzun);
        D.ekle("Banka hesabı mutabakatı", UYARI, "-400,00 TL fark — ek_hesap_ayristir KAPALI olduğu için beklenen",
               {"Fişlerden: -500,00 TL",
                "Kurallar/banka_aktarim_genel_kurallar.json -> ayarlar.ek_hesap_ayristir = true yaparsanız kapanır."});
        D.ekle("Fiş Açıklama kuralı", OK, "a | b");
        const QString metin =
            denetim_raporu_metni(D, "ORNEK", "e.xlsx", "a.xlsx", {hareket(QDate(2026, 4, 3), 1), hareket(QDate(2026, 4, 28), 2)});
        QVERIFY(metin.contains(QStringLiteral("**Dönem:** 03.04.2026 – 28.04.2026\n")));
        QVERIFY(metin.contains(QStringLiteral("| \u26A0\uFE0F | Banka hesabı mutabakatı | -400,00 TL fark — ")));
        QVERIFY(metin.contains(QStringLiteral("## Ayrıntılar\n\n### ❌ Hesap kodları hesap planında var mı — 61 satır uyumsuz\n\n")));
        QVERIFY(metin.contains(QStringLiteral("- satır 60 | hesap kodu boş\n- … +1 kayıt daha\n\n")));
        QVERIFY(!metin.contains(QStringLiteral("satır 61 |")));
        QVERIFY(metin.endsWith(QStringLiteral("kapanır.\n")));  // exactly one line end
        QVERIFY(!metin.endsWith(QStringLiteral("\n\n")));
        const QList<Kontrol> g = denetim_raporu_coz(metin);
        QCOMPARE(g.size(), 4);
        QCOMPARE(g[0], D.sonuclar[0]);
        QCOMPARE(g[1].satirlar.size(), 61);
        QCOMPARE(g[1].satirlar.mid(0, 60), uzun.mid(0, 60));
        QCOMPARE(g[1].satirlar.last(), QStringLiteral("… +1 kayıt daha"));
        QCOMPARE(g[2], D.sonuclar[2]);
        QCOMPARE(g[3], D.sonuclar[3]);
        // CR LF line ends and a badge without its variation selector read the same.
        QString crlf = metin;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).replace(QStringLiteral("\u26A0\uFE0F"), QStringLiteral("\u26A0"));
        QCOMPARE(denetim_raporu_coz(crlf), g);
        QVERIFY(denetim_raporu_oku("/yok/boyle/bir/dosya.md").isEmpty());
    }

    // The reader's rules on reports edited or damaged by hand: indented lines, a table row
    // ending an open detail section, a heading of an unknown badge or of a check without a
    // row opening nothing, a heading emptying earlier details, a later row of the same name.
    void okuma_kurallari_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<Kontrol>>("beklenen");
        const QString bas = QStringLiteral("| | Kontrol | Sonuç |\n|---|---|---|\n");
        QTest::newRow("girintili satırlar")
            << bas + QStringLiteral("  | ✅ | A | iyi |  \n## Ayrıntılar\n  ### ✅ A — iyi\n  - bir\n")
            << QList<Kontrol>{{"A", OK, "iyi", {"bir"}}};
        QTest::newRow("tablo satırı bölümü kapatır")
            << QStringLiteral("### ❌ A — kötü\n") + bas +
                   QStringLiteral("| ❌ | A | kötü |\n### ❌ A — kötü\n- x\n| ✅ | B | iyi |\n- y\n")
            << QList<Kontrol>{{"A", HATA, "kötü", {"x"}}, {"B", OK, "iyi", {}}};
        QTest::newRow("bilinmeyen rozet ve satırsız başlık")
            << bas + QStringLiteral("| ✅ | A | iyi |\n### 🔵 A — iyi\n- x\n### ⚠ Yok — ?\n- y\n")
            << QList<Kontrol>{{"A", OK, "iyi", {}}};
        QTest::newRow("başlık eski ayrıntıyı boşaltır")
            << bas + QStringLiteral("| ⚠️ | A | bak |\n### ⚠️ A — bak\n- x\n## Son\n### ⚠️ A — bak\n")
            << QList<Kontrol>{{"A", UYARI, "bak", {}}};
        QTest::newRow("aynı ad: sonraki satır")
            << bas + QStringLiteral("| ✅ | A | bir |\n| ❌ | A | iki |\n### ❌ A — iki\n- z\n")
            << QList<Kontrol>{{"A", OK, "bir", {}}, {"A", HATA, "iki", {"z"}}};
        QTest::newRow("tablo yok") << QStringLiteral("# Başlık\n\n## ✅ Tüm kontroller temiz\n- x\n")
                                   << QList<Kontrol>{};
    }
    void okuma_kurallari() {
        QFETCH(QString, metin);
        QFETCH(QList<Kontrol>, beklenen);
        QCOMPARE(denetim_raporu_coz(metin), beklenen);
    }

    // A file that is not UTF-8 is no report of ours; an empty path reads nothing.
    void utf8_olmayan_dosya() {
        GeciciKok kok;
        const QString yol = kok.yol("r.md");
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("| \xE2\x9C\x85 | A | iyi |\n| \xE2\x9C\x85 | B | \xFF\xFE |\n");
        f.close();
        QVERIFY(denetim_raporu_oku(yol).isEmpty());
        QVERIFY(denetim_raporu_oku(QString()).isEmpty());
    }

    // Fingerprints seen before: other files' records only, an old record without `pi` by the
    // fingerprint of its description, another account's records never; nothing from a
    // missing or broken archive.
    void arsiv_onceki_pi() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        QCOMPARE(banka_aktarim::arsiv_onceki_pi(f.dizin(), "102.01", "b.xlsx"), QSet<QString>());
        Hareket a = hareket(QDate(2026, 4, 3), 10);
        a.aciklama = QStringLiteral("KIRA ODEMESI NISAN 2026");
        Hareket b = hareket(QDate(2026, 5, 3), 20);
        b.aciklama = QStringLiteral("ELEKTRIK FATURASI 123456789");
        arsive_ekle(f.dizin(), "102.01", "a.xlsx", {a});
        arsive_ekle(f.dizin(), "102.01", "b.xlsx", {b});
        arsive_ekle(f.dizin(), "102.02", "c.xlsx", {b});
        QCOMPARE(banka_aktarim::arsiv_onceki_pi(f.dizin(), "102.01", "b.xlsx"), QSet<QString>{parmak_izi(a.aciklama)});
        QCOMPARE(banka_aktarim::arsiv_onceki_pi(f.dizin(), "102.01", "a.xlsx"), QSet<QString>{parmak_izi(b.aciklama)});
        QCOMPARE(banka_aktarim::arsiv_onceki_pi(f.dizin(), "102.03", "a.xlsx"), QSet<QString>());

        // an old record without a fingerprint
        Json j = json_oku(hareket_arsivi_yolu(f.dizin()));
        j["hesaplar"]["102.01"]["hareketler"][0].erase("pi");
        QFile y(hareket_arsivi_yolu(f.dizin()));
        QVERIFY(y.open(QIODevice::WriteOnly | QIODevice::Truncate));
        y.write(QByteArray::fromStdString(j.dump(1)));
        y.close();
        QCOMPARE(banka_aktarim::arsiv_onceki_pi(f.dizin(), "102.01", "b.xlsx"), QSet<QString>{parmak_izi(a.aciklama)});

        QVERIFY(y.open(QIODevice::WriteOnly | QIODevice::Truncate));
        y.write("{ bozuk");
        y.close();
        QCOMPARE(banka_aktarim::arsiv_onceki_pi(f.dizin(), "102.01", "b.xlsx"), QSet<QString>());
    }

    // A report after an early stop has no period in its name and no period line; when the
    // statement cannot be found any more the header shows "—" and the report is still written.
    void erken_durma_ve_ekstresiz_rapor() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        const Json kural = FirmaKurucu::ana_kural("102.01.002", "Ek Banka - TR000001000123456789012345", "320.99", "ORNEK A.Ş.");
        Denetim D;
        D.ekle("Banka hesabı tanımı", HATA, "HATA: ek hesabın fiş eki yok", {"ikinci satır"});
        const QString yol = yaz(D, f.dizin(), "ORNEK", {}, kural, std::nullopt);
        QCOMPARE(yol, f.dizin() + "/Fis_Raporu/ORNEK_banka_denetim_raporu.md");
        const QString metin = oku(yol);
        QVERIFY(metin.startsWith(QStringLiteral("# ORNEK A.Ş. — Aktarım Denetim Raporu\n\n**Ekstre:** `—`  \n"
                                                "**Aktarım dosyası:** `ORNEK_banka_aktarim.xlsx`  \n\n## ❌ 1 KONTROL BAŞARISIZ\n")));
        QVERIFY(!metin.contains(QStringLiteral("**Dönem:**")));
        QCOMPARE(denetim_raporu_oku(yol), D.sonuclar);
    }
};

QTEST_GUILESS_MAIN(TstDenetimRaporu)
#include "tst_denetim_raporu.moc"
