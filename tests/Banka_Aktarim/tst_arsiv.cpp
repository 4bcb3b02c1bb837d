#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "destek/firma_kurucu.h"

#include <QDir>
#include <QtTest>

using namespace banka_aktarim;
using test_destek::FirmaKurucu;

namespace {
Hareket h(const QDate& g, double tutar, double bakiye, const QString& a = QStringLiteral("ODEME")) {
    Hareket x;
    x.tarih = gun_tarihi(g);
    x.tutar = tutar;
    x.bakiye = bakiye;
    x.aciklama = a;
    return x;
}
Json kayit(const char* yazan, const char* karsi, const char* tarih, double tutar) {
    return Json{{"yazan", yazan}, {"karsi", karsi}, {"tarih", tarih}, {"tutar", tutar}};
}
} // namespace

class TstArsiv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arsiv_kaydi() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const HareketListesi a{h(QDate(2026, 6, 1), -16.76, 100), h(QDate(2026, 6, 1), -16.76, 83.24)};
        ArsivOzeti o = arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", a);
        QCOMPARE(o.toplam, 2);
        QVERIFY(o.cakismalar.empty());
        o = arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", a);  // same file again: no duplicates
        QCOMPARE(o.toplam, 2);
        o = arsive_ekle(f.dizin(), "102.01.001", "b.xlsx", {a[1], h(QDate(2026, 7, 1), 5, 88.24)});
        QCOMPARE(o.cakismalar.size(), size_t(1));
        QCOMPARE(json_metin(o.cakismalar[0]["onceki_kaynak"]), QStringLiteral("a.xlsx"));
        QCOMPARE(o.kaynak_sayisi, 2);
        arsive_ekle(f.dizin(), "102.01.002", "c.xlsx", {a[0]});
        QCOMPARE(arsiv_ozeti(f.dizin(), "102.01.001")["toplam"].get<int>(), 4);
        QVERIFY(arsiv_ozeti(f.dizin(), "102.99").empty());
        QCOMPARE(_arsiv_anahtar(a[0]), QStringLiteral("2026-06-01|-16.76|100.00|0.00|ODEME"));
        // A broken archive is copied aside before the rewrite, with a warning line.
        f.dosya_yaz("Fis_Raporu/hareket_arsivi.json", "{ bozuk");
        altyapi::ToplayanCikti t;
        arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", a, t.cikti());
        QCOMPARE(t.satirlar().size(), 1);
        QVERIFY(t.satirlar()[0].startsWith(QStringLiteral("  ⚠ hareket arşivi okunamadı")));
        QCOMPARE(QDir(f.dizin() + "/Fis_Raporu").entryList({"hareket_arsivi.json.bozuk-*"}).size(), 1);
    }

    // A broken archive whose copy cannot be made stays as it is: no rewrite, no "saved" line.
    void bozuk_arsiv_saklanamazsa_dokunulmaz() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QString yol = f.dosya_yaz("Fis_Raporu/hareket_arsivi.json", "{ bozuk");
        // Every copy name of the next minutes is taken (a folder), so the copy fails.
        const QDateTime simdi = QDateTime::currentDateTime();
        for (int s = -2; s <= 180; ++s)
            QDir().mkpath(yol + ".bozuk-" + simdi.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss")));
        altyapi::ToplayanCikti t;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", {h(QDate(2026, 6, 1), -5, 10)}, t.cikti()));
        QVERIFY(t.satirlar().isEmpty());
        QFile a(yol);
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("{ bozuk"));
    }

    void defter_eslestirme() {
        HareketListesi b{h(QDate(2026, 4, 12), 5000, 0), h(QDate(2026, 4, 13), 100, 0), h(QDate(2026, 4, 13), 100, 0),
                         h(QDate(2026, 4, 13), 100, 0), h(QDate(2026, 4, 10), -5000, 0)};
        b[0].virman_kod = "A";
        b[1].kendi_aktarim = true;
        b[2].virman_kod = "A";
        b[4].virman_kod = "A";
        const QList<Json> defter{kayit("A", "B", "2026-04-10", -5000), kayit("A", "B", "2026-04-13", -100),
                                 kayit("A", "B", "2026-04-13", -100), kayit("A", "B", "2026-04-10", -5000)};
        const auto m = virman_eslestir(b, defter, "B");
        QVERIFY(m.contains(0));  // 2 days apart, opposite sign
        QVERIFY(!m[0]["gevsek"].get<bool>());
        QVERIFY(m.contains(2));  // identified movement first, although it stands later
        QVERIFY(m.contains(1));
        QVERIFY(m[1]["gevsek"].get<bool>());
        QVERIFY(!m.contains(3));  // no identity, no own-transfer mark
        QVERIFY(!m.contains(4));  // same sign never matches
        HareketListesi gec{h(QDate(2026, 4, 13), 5000, 0)};
        gec[0].virman_kod = "A";
        QVERIFY(virman_eslestir(gec, defter, "B").isEmpty());  // 3 days apart
    }

    void defter_yazma() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        virman_defteri_yaz(f.dizin(), "A", {kayit("A", "B", "2026-03-10", -1), kayit("A", "B", "2026-04-10", -2)});
        virman_defteri_yaz(f.dizin(), "B", {kayit("B", "A", "2026-04-11", 3)});
        // A rerun of April replaces only A's April records.
        virman_defteri_yaz(f.dizin(), "A", {kayit("A", "B", "2026-04-12", -4)},
                           QPair<QDate, QDate>{QDate(2026, 4, 1), QDate(2026, 4, 30)});
        const auto d = virman_defteri_oku(f.dizin());
        QCOMPARE(d.size(), 3);
        QCOMPARE(json_metin(d[0]["tarih"]), QStringLiteral("2026-03-10"));
        QCOMPARE(json_metin(d[1]["yazan"]), QStringLiteral("B"));
        QCOMPARE(json_metin(d[2]["tarih"]), QStringLiteral("2026-04-12"));
        // An unparsable book stops a production instead of being overwritten.
        f.dosya_yaz("Fis_Raporu/virman_defteri.json", "{");
        QVERIFY(virman_defteri_oku(f.dizin()).isEmpty());
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, virman_defteri_oku(f.dizin(), true));
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, virman_defteri_yaz(f.dizin(), "A", {}));
    }

    void tespitler() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        HareketListesi l{h(QDate(2026, 4, 2), -50, 10), h(QDate(2026, 4, 3), -60, 0)};
        for (auto& x : l) x.hesap = "320.99";
        l[1].hesap = "770.01";  // decided by a rule meanwhile
        Json t;
        t["tespitler"] = Json::array({
            Json{{"a", {{"kod", "A"}, {"anahtar", altyapi::ss(_arsiv_anahtar(l[0]))}}}, {"b", {{"kod", "B"}, {"anahtar", "x"}}}, {"kaynak", "tarih+tutar"}},
            Json{{"a", {{"kod", "A"}, {"anahtar", altyapi::ss(_arsiv_anahtar(l[1]))}}}, {"b", {{"kod", "B"}, {"anahtar", "y"}}}, {"kaynak", "elle"}},
            Json{{"a", {{"kod", "A"}, {"anahtar", "yok"}}}, {"b", {{"kod", "B"}, {"anahtar", "z"}}}},
            Json{{"a", {{"kod", "C"}, {"anahtar", "yok"}}}, {"b", {{"kod", "A"}, {"anahtar", "z"}}}}});
        f.json_yaz("Fis_Raporu/virman_tespit.json", t);
        BankaHesabi a, b;
        a.kod = "A";
        b.kod = "B";
        b.ad = "Ek Banka";
        const auto [n, tutmayan] = virman_tespitlerini_uygula(f.dizin(), "A", l, {a, b}, "320.99");
        QCOMPARE(n, 1);
        QCOMPARE(l[0].hesap, QStringLiteral("B"));
        QCOMPARE(l[0].kural, QStringLiteral("V tespit (tarih+tutar)"));
        QCOMPARE(l[1].hesap, QStringLiteral("770.01"));
        QCOMPARE(tutmayan.size(), 2);  // missing key, unregistered counter account
    }
};

QTEST_GUILESS_MAIN(TstArsiv)
#include "tst_arsiv.moc"
