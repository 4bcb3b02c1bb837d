// A movement is booked once per company: over two quarters of one company, the days a new
// statement repeats are left out of its voucher (through "Yeni Ekstre" → "Geçmişe Al ve Devam"
// and through a drop), and a statement already booked on one card, or standing uploaded there,
// is refused on another on every road (the upload's reading, the upload, the bulk gates, the run), with and without an
// IBAN in its title. Statements: tests/Banka_Aktarim/fikstur/bir_kez (openpyxl, LibreOffice).
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/toplu_ekstre.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using test_destek::FirmaKurucu;
namespace ba = banka_aktarim;

namespace {

const QString F = QStringLiteral("ORNEK");
const QString A = QStringLiteral("102.01.001");
const QString B = QStringLiteral("102.01.002");
const QString B_KURAL = QStringLiteral("banka_aktarim_kurallari_garanti.json");

QString fikstur(const QString& ad) {
    return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/bir_kez/") + ad;
}

// The main account with the fixtures' IBAN; a second card at another bank, with its IBAN or
// none.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    explicit Ortam(bool b_ibanli = true) {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        f->plan_yaz({{A, "ZIRAAT"}, {B, "GARANTI"}, {"320.99", "BEKLEYEN"}});
        f->kural_yaz(FirmaKurucu::ana_kural(A, "Ziraat Bankası - TR12 0001 0000 1234 5678 9012 34", "320.99", F));
        f->kural_yaz(FirmaKurucu::ana_kural(B, b_ibanli ? QStringLiteral("Garanti BBVA - TR330006200098765432109876")
                                                        : QStringLiteral("Garanti BBVA"),
                                            "320.99", F, "GB"),
                     B_KURAL);
    }
    QString kural(const QString& kod) const {
        return kod == A ? QDir(f->dizin()).filePath("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json")
                        : QDir(f->dizin()).filePath("Firma_Ozel_Kurallar/" + B_KURAL);
    }
    std::optional<firma::BankaHesabi> kart(const QString& kod) const {
        for (const firma::BankaHesabi& h : firma::firma_bilgisi(F).banka_hesaplari)
            if (h.kod == kod) return h;
        return std::nullopt;
    }
    // A bank run of the card: (result, the lines it wrote).
    std::pair<ba::UretimSonucu, QStringList> calistir(const QString& kod) const {
        QStringList satirlar;
        ba::UretimSonucu u = ba::uret(F, kod == A ? QString() : kural(kod),
                                      altyapi::Cikti([&satirlar](const QString& s) { satirlar << s; }));
        return {std::move(u), satirlar};
    }
};

int uyari(const ba::denetim::DenetimSonucu& d, const QString& ad) {
    int n = 0;
    for (const ba::denetim::Kontrol& k : d.D.sonuclar)
        if (k.ad == ad && k.durum == ba::denetim::UYARI) ++n;
    return n;
}

// What a refusal said: the upload's sentence, empty when nothing refused.
template <class Is>
QString ret(Is&& is) {
    try {
        is();
    } catch (const DegerHatasi& e) {
        return e.cumle();
    } catch (const altyapi::MotorDurdu& e) {
        return e.cumle();
    }
    return {};
}

} // namespace

class TstHareketBirKez : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The quarter after a booked one repeats its last three days: those go into no new voucher
    // and are said with the voucher holding them, whether the statement came through "Yeni
    // Ekstre" (read for the card first, the old work taken to the history, then uploaded) or
    // dropped as LibreOffice's .xls; the audit does not warn of the overlap as a routine one.
    void tekrarlanan_gunler_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("yeni_ekstre");
        QTest::newRow("yeni_ekstre") << fikstur("opx_q3_iban.xlsx") << true;
        QTest::newRow("birakma_libreoffice") << fikstur("lo_q3_iban.xls") << false;
    }
    void tekrarlanan_gunler() {
        QFETCH(QString, yol);
        QFETCH(bool, yeni_ekstre);
        Ortam o;
        firma::ekstre_ekle(F, fikstur("opx_q2_iban.xlsx"), o.kart(A));
        const auto [q2, q2_satirlar] = o.calistir(A);
        QCOMPARE(q2.hareketler.size(), 10);
        const QString q2_fis = QFileInfo(q2.cikti).fileName();

        if (yeni_ekstre) firma::ekstre_okunur_sart(F, yol, o.kart(A));
        const auto [kayitlar, hata] = firma::hesap_isini_gecmise_al(F, A);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(!kayitlar.isEmpty());
        firma::ekstre_ekle(F, yol, o.kart(A));
        const banka_akis::AktarimSonucu S = banka_akis::aktarim_yap(F);

        // Booked once: the new voucher holds July to September only, the old one is kept, and
        // the band says what was left out, with the voucher holding it.
        QCOMPARE(S.hareket_sayisi, 6);
        QCOMPARE(S.donem_bas, QStringLiteral("2026-07-03"));
        QVERIFY(QFileInfo::exists(q2.cikti));
        QVERIFY(S.xlsx_yolu != q2.cikti);
        const QString alinmayan = QStringLiteral("3 hareket (28.06.2026 – 30.06.2026) zaten %1 fişinde").arg(q2_fis);
        QVERIFY2(S.gunluk.join(u'\n').contains(alinmayan), qPrintable(S.gunluk.join(u'\n')));
        QVERIFY2(S.durum_metni().contains(alinmayan), qPrintable(S.durum_metni()));
        QStringList uyarilar;
        // (The waiting account's warning is the only one: the rules know none of these payees.)
        for (const banka_akis::DenetimSatiri& d : S.uyarilar())
            if (!d.ad.contains(QStringLiteral("320.99"))) uyarilar << d.ad + ": " + d.ozet;
        QVERIFY2(uyarilar.isEmpty(), qPrintable(uyarilar.join(u'\n')));
        QVERIFY(S.gunluk.filter(QStringLiteral("ÇAKIŞAN DÖNEM")).isEmpty());
        QCOMPARE(S.arsiv_cakisma, 0);

        // The audit agrees with the voucher and says what was left out, not a warning.
        const ba::denetim::DenetimSonucu d = ba::denetim::denetle(F);
        QCOMPARE(uyari(d, QStringLiteral("Çakışan ekstre dönemi")), 0);
        bool soylendi = false;
        for (const ba::denetim::Kontrol& k : d.D.sonuclar)
            if (k.ad == QStringLiteral("Önceki fişte olan hareketler") && k.ozet.contains(q2_fis)) soylendi = true;
        QVERIFY(soylendi);
        for (const ba::denetim::Kontrol& k : d.D.sonuclar) QVERIFY2(k.durum != ba::denetim::HATA, qPrintable(k.ad + ": " + k.ozet));
    }

    // The quarter booked on the main card, or uploaded there and never run, loaded onto the
    // second card: refused on every road, naming the main card, whether the title carries the
    // main card's IBAN or none, and whether the second card has an IBAN of its own or none.
    // Left on the card anyway, its run stops.
    void ikinci_kart_data() {
        QTest::addColumn<QString>("ekstre");
        QTest::addColumn<bool>("b_ibanli");
        QTest::addColumn<bool>("a_calisti");
        QTest::newRow("ibansiz_ekstre") << QStringLiteral("opx_q2_ibansiz.xlsx") << true << true;
        QTest::newRow("ibansiz_ekstre_libreoffice") << QStringLiteral("lo_q2_ibansiz.xls") << true << true;
        QTest::newRow("ibanli_ekstre_ibansiz_kart") << QStringLiteral("opx_q2_iban.xlsx") << false << true;
        QTest::newRow("yuklu_calismamis_ibansiz") << QStringLiteral("opx_q2_ibansiz.xlsx") << true << false;
        QTest::newRow("yuklu_calismamis_libreoffice") << QStringLiteral("lo_q2_ibansiz.xls") << true << false;
    }
    void ikinci_kart() {
        QFETCH(QString, ekstre);
        QFETCH(bool, b_ibanli);
        QFETCH(bool, a_calisti);
        Ortam o(b_ibanli);
        firma::ekstre_ekle(F, fikstur(ekstre), o.kart(A));
        if (a_calisti) {
            const auto [a, a_satirlar] = o.calistir(A);
            QCOMPARE(a.hareketler.size(), 10);
        }

        // The upload's reading ("Yeni Ekstre", the drop, the bulk load) and the upload itself.
        const QString okuma = ret([&] { firma::ekstre_okunur_sart(F, fikstur(ekstre), o.kart(B)); });
        // (A title with the main card's IBAN is refused by the card check, naming that card too.)
        QVERIFY2(okuma.contains(A), qPrintable(okuma));
        if (!a_calisti)
            QVERIFY2(okuma.contains(QStringLiteral("10 hareketi Ziraat Bankası (102.01.001) hesabına yüklü")) &&
                         okuma.contains(QStringLiteral("henüz fişe yazılmadı")),
                     qPrintable(okuma));
        const QString yukleme = ret([&] { firma::ekstre_ekle(F, fikstur(ekstre), o.kart(B)); });
        QVERIFY2(yukleme.contains(A), qPrintable(yukleme));
        if (!b_ibanli || ekstre.contains(QStringLiteral("ibansiz")))
            QVERIFY2(yukleme.contains(QStringLiteral("IBAN")) || yukleme.contains(QStringLiteral("10 hareketi")),
                     qPrintable(yukleme));
        QVERIFY(o.kart(B)->ekstre_yolu.isEmpty());

        // The bulk dialog's gate.
        toplu_ekstre::DosyaAdayi aday;
        aday.yol = fikstur(ekstre);
        aday.ad = QFileInfo(aday.yol).fileName();
        aday.durum = toplu_ekstre::ESLESTI;
        aday.hesap_kodu = B;
        aday.donem = QStringLiteral("2026-04 – 2026-06");
        QList<toplu_ekstre::DosyaAdayi> adaylar{aday};
        toplu_ekstre::kapilari_denetle(F, adaylar);
        QVERIFY2(adaylar[0].engel.contains(A), qPrintable(adaylar[0].engel + " / " + adaylar[0].uyari));

        // Put in the card's folder by hand, the run refuses it before writing anything.
        const QString klasor = ba::ekstre_dizini(o.f->dizin(), B);
        QDir().mkpath(klasor);
        QVERIFY(QFile::copy(fikstur(ekstre), QDir(klasor).filePath(QFileInfo(ekstre).fileName())));
        const QString kosu = ret([&] { o.calistir(B); });
        QVERIFY2(kosu.startsWith(QStringLiteral("HATA: ")) && kosu.contains(A), qPrintable(kosu));
        QVERIFY(QDir(QDir(o.f->dizin()).filePath("Fis_Raporu")).entryList({"*__102.01.002.xlsx"}).isEmpty());
    }
};

QTEST_MAIN(TstHareketBirKez)
#include "tst_hareket_bir_kez.moc"
