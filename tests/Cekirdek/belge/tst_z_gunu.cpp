// A Z day is one record whatever road it came by: over one company's August, a second
// register's report of a day the pool holds approved, a hand entry of a day an archived
// voucher booked, and a restore over a hand-typed copy of one of its days — each booked once,
// every clash said on the records and in the result.
#include "Cekirdek/belge/z_uretim.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "destek/z_ay_fikstur.h"
#include "gecici_kok.h"

#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace z = cekirdek::z_akis;

namespace {

const QString F = QStringLiteral("ORNEK");

struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        test_destek::z_ayi_kur(*f);  // 3 and 4 August approved, 900,00 each, Z 103 and 104
    }
};

Json okuma(const char* tarih, const char* z_no, double brut) {
    return Json{{"tur", "gunluk"}, {"tarih", tarih}, {"z_no", z_no}, {"kaynak", "foto"},
                {"kdv", Json::array({Json{{"oran", 20}, {"brut", brut}}})}, {"tahsilat", Json::array()}};
}

Json kayit(int no) {
    for (const Json& k : z::kayitlar(F))
        if (k.value("no", 0) == no) return k;
    return Json::object();
}

QString sorunlar(const Json& k) {
    QStringList l;
    if (k.contains("sorunlar") && k["sorunlar"].is_array())
        for (const Json& s : k["sorunlar"]) l << QString::fromStdString(s.get<std::string>());
    return l.join(u'\n');
}

// The production: the gross it booked, or the sentence that stopped it.
std::pair<double, QString> uret() {
    try {
        const z::ZSonucu S = z::z_aktarim_yap(F);
        return {S.toplam_brut, QString()};
    } catch (const MotorHatasi& e) {
        return {-1, e.cumle()};
    }
}

} // namespace

class TstZGunu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A second register's Z report of 3 August with the same Z number and another total: kept
    // as a record of its own, the clash said on both, and booked beside the first once
    // approved. The same report read again stays one record.
    void ikinci_yazarkasa() {
        Ortam o;
        const auto [sonuc, no] = z::kayit_dus(F, okuma("2026-08-03", "103", 700));
        QCOMPARE(sonuc, z::EKLENDI);
        QVERIFY(no > 2);
        QVERIFY2(sorunlar(kayit(no)).contains(QStringLiteral("orada 900,00 (onaylı), bu kayıtta 700,00")), qPrintable(sorunlar(kayit(no))));
        QVERIFY2(sorunlar(kayit(no)).contains(QStringLiteral("#1")), qPrintable(sorunlar(kayit(no))));
        QVERIFY2(sorunlar(kayit(1)).contains(QStringLiteral("#%1").arg(no)), qPrintable(sorunlar(kayit(1))));
        // The same reading again: one record.
        QCOMPARE(z::kayit_dus(F, okuma("2026-08-03", "103", 700)).first, z::MUKERRER);
        QCOMPARE(z::kayit_dus(F, okuma("2026-08-03", "103", 900)).first, z::MUKERRER);
        QCOMPARE(z::kayitlar(F).size(), 3);
        // Approved as the second register's, its revenue is booked beside the first.
        const z::TopluOnay T = z::toplu_onayla(F, {no}, false);
        QCOMPARE(T.onaylanan, QList<int>{no});
        const auto [brut, durma] = uret();
        QVERIFY2(durma.isEmpty(), qPrintable(durma));
        QCOMPARE(brut, 2500.0);
    }

    // A day an archived voucher booked, typed by hand into a blank record: never approved (even
    // with problems let through) and never booked again; the reason names the archived record.
    void arsivli_gunun_el_girisi() {
        Ortam o;
        const auto [ilk, ilk_durma] = uret();
        QCOMPARE(ilk, 1800.0);
        z::gecmise_kaydet(F);
        const int no = z::kayit_ekle(F);
        QVERIFY(no > 2);
        QVERIFY(z::kayit_guncelle(F, no, Json{{"tarih", "2026-08-03"}, {"z_no", "103"},
                                               {"kdv", Json::array({Json{{"oran", 20}, {"brut", 900}}})}}));
        const z::TopluOnay T = z::toplu_onayla(F, {no}, false);
        QVERIFY(T.onaylanan.isEmpty());
        QCOMPARE(T.sebepler.size(), 1);
        QVERIFY2(T.sebepler[0].second.contains(QStringLiteral("zaten kayıtlı")) &&
                     T.sebepler[0].second.contains(QStringLiteral("arşiv")),
                 qPrintable(T.sebepler[0].second));
        const auto [brut, durma] = uret();
        QVERIFY2(brut != 900.0, qPrintable(durma));
    }

    // A month restored from the history into a work area holding a hand-typed copy of one of
    // its days: the restore says so, both records carry it, and production refuses the day
    // approved twice instead of booking it twice.
    void geri_alma_el_girisi_uzerine() {
        Ortam o;
        const auto [ilk, ilk_durma] = uret();
        QCOMPARE(ilk, 1800.0);
        const Json giris = z::gecmise_kaydet(F);
        const QString id = QString::fromStdString(giris.value("id", std::string()));
        QVERIFY(!id.isEmpty());
        Json el = okuma("2026-08-04", "104", 900);
        el["kaynak"] = "elle";
        el["durum"] = "onayli";
        const int no = z::kayit_ekle(F, el);
        QVERIFY(no > 2);
        QStringList notlar;
        QCOMPARE(z::gecmis_geri_al(F, id, nullptr, &notlar), 2);
        QVERIFY2(notlar.join(u'\n').contains(QStringLiteral("#%1").arg(no)), qPrintable(notlar.join(u'\n')));
        QVERIFY2(!sorunlar(kayit(2)).isEmpty() && !sorunlar(kayit(no)).isEmpty(), qPrintable(sorunlar(kayit(2))));
        const auto [brut, durma] = uret();
        QCOMPARE(brut, -1.0);
        QVERIFY2(durma.contains(QStringLiteral("İKİ KEZ")) && durma.contains(QStringLiteral("#%1").arg(no)), qPrintable(durma));
    }
};

QTEST_MAIN(TstZGunu)
#include "tst_z_gunu.moc"
