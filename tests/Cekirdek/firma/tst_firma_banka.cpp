// The work of a bank account: grouping of outputs by account, archiving one account and
// several, restoring, reopening on production, the archived paths, the period of an output
// name, and the deletion of an account's leftovers that keeps archived work.
#include "Banka_Aktarim/virman_defteri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Fis_Ortak/komut.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("DEMO");
const QString ANA = QStringLiteral("102.01.001");
const QString IKI = QStringLiteral("102.01.012");
const QString UC = QStringLiteral("102.01.020");

bool zaman_koy(const QString& yol, const QDateTime& t) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadWrite)) return false;
    const bool tamam = f.setFileTime(t, QFileDevice::FileModificationTime);
    f.close();
    return tamam;
}

// DEMO with a main and two extra accounts; outputs are added by the tests.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    QDateTime T = QDateTime::currentDateTime().addSecs(-3600);

    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        const QStringList yollar = {
            f->kural_yaz(FirmaKurucu::ana_kural(ANA, QStringLiteral("Ana Banka - TR00 0001"), QStringLiteral("320.99"), F)),
            f->kural_yaz(FirmaKurucu::ana_kural(IKI, QStringLiteral("İkinci Banka - TR01"), QStringLiteral("320.99"), F,
                                                QStringLiteral("2")),
                         QStringLiteral("banka_aktarim_kurallari_ikinci.json")),
            f->kural_yaz(FirmaKurucu::ana_kural(UC, QStringLiteral("Üçüncü Banka - TR02"), QStringLiteral("320.99"), F,
                                                QStringLiteral("3")),
                         QStringLiteral("banka_aktarim_kurallari_ucuncu.json")),
            f->dosya_yaz(QStringLiteral("Hesap_Plani/hesap_plani_demo.xlsx"), "plan"),
            f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json"),
                        Json{{"banka", "Ana Banka - TR00 0001"}, {"banka_hesabi", {{"kod", ANA.toStdString()}}}}),
        };
        for (const QString& y : yollar) zaman_koy(y, T.addSecs(-600));
    }
    QString dizin() const { return f->dizin(); }
    // A file in Fis_Raporu/ at T + `saniye`.
    QString cikti(const QString& ad, int saniye = 0) const {
        const QString y = f->dosya_yaz(QStringLiteral("Fis_Raporu/") + ad, "fis");
        zaman_koy(y, T.addSecs(saniye));
        return y;
    }
    QString banka(const QString& donem, const QString& kod = {}, int saniye = 0) const {
        return cikti(F + QStringLiteral("_banka_aktarim_") + donem + (kod.isEmpty() ? QString() : QStringLiteral("__") + kod) +
                         QStringLiteral(".xlsx"),
                     saniye);
    }
};

// Name, size and content hash of every file below a folder, but the history store and the locks.
QMap<QString, QByteArray> agac(const QString& klasor) {
    QMap<QString, QByteArray> m;
    QDirIterator it(klasor, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
        if (QFileInfo(y).fileName() == gecmis_deposu::DOSYA) continue;
        if (QFileInfo(y).fileName() == fis_ortak::FIRMA_KILIT_ADI) continue;  // the archive's run lock: no data
        if (cekirdek::depo_kilidi_mi(QFileInfo(y).fileName())) continue;      // a store's lock: no data
        QFile f(y);
        if (!f.open(QIODevice::ReadOnly)) continue;
        m.insert(y, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) +
                        QByteArray::number(QFileInfo(y).lastModified().toMSecsSinceEpoch()));
    }
    return m;
}

QStringList adlar(const QList<firma::Cikti>& l) {
    QStringList s;
    for (const firma::Cikti& c : l) s << QFileInfo(c.yol).fileName();
    return s;
}

} // namespace

class TstFirmaBanka : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dosya_donemi_data() {
        QTest::addColumn<QString>("taban");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("dönem ve kod") << "banka_aktarim" << F + "_banka_aktarim_2026-04_2026-06__102.01.016.xlsx"
                                      << "2026-04_2026-06";
        QTest::newRow("yalnız dönem") << "banka_aktarim" << F + "_banka_aktarim_2026-04.xlsx" << "2026-04";
        QTest::newRow("dönemsiz") << "banka_aktarim" << F + "_banka_aktarim.xlsx" << "";
        QTest::newRow("dönemsiz kodlu") << "banka_aktarim" << F + "_banka_aktarim__102.01.016.xlsx" << "";
        QTest::newRow("başka firma") << "banka_aktarim" << "BASKA_banka_aktarim_2026-04.xlsx" << "";
        QTest::newRow("önek firma") << "banka_aktarim" << "DEMO2_banka_aktarim_2026-04.xlsx" << "";
        QTest::newRow("başka taban") << "kmh_aktarim" << F + "_banka_aktarim_2026-04.xlsx" << "";
    }
    void dosya_donemi() {
        QFETCH(QString, taban);
        QFETCH(QString, adi);
        QFETCH(QString, beklenen);
        QCOMPARE(firma::_dosya_donemi(F, taban, adi), beklenen);
    }

    void eft_banka_adi_bilinmeyen_bos() {
        GeciciKok kok;
        QCOMPARE(firma::eft_banka_adi(QStringLiteral("9999")), QString());
        QCOMPARE(firma::eft_banka_adi(QString()), QString());
    }

    // Grouping: only bank, overdraft and POS outputs with an account; a Z output never enters,
    // even with an account code in its name; the newest active output gives the period.
    void gruplama() {
        Ortam o;
        o.banka(QStringLiteral("2026-04"), {}, 10);
        o.banka(QStringLiteral("2026-05"), {}, 20);
        o.cikti(F + QStringLiteral("_kmh_aktarim_2026-05.xlsx"), 5);
        o.banka(QStringLiteral("2026-05"), IKI, 30);
        o.cikti(F + QStringLiteral("_z_raporu_2026-05.xlsx"), 40);
        o.cikti(F + QStringLiteral("_z_raporu_2026-05__") + IKI + QStringLiteral(".xlsx"), 50);

        const auto isler = firma::banka_isleri(F);
        QCOMPARE(isler.size(), 2);
        // Accounts in the order first met, newest output first.
        QCOMPARE(isler.at(0).first, IKI);
        QCOMPARE(isler.at(1).first, ANA);
        for (const auto& [kod, is] : isler)
            for (const firma::Cikti& c : is.aktif) QVERIFY2(firma::BANKA_TURLERI().contains(c.tur), qPrintable(c.yol));
        const firma::HesapIsi ana = *firma::_is_bul(isler, ANA);
        QCOMPARE(adlar(ana.aktif), (QStringList{F + "_banka_aktarim_2026-05.xlsx", F + "_banka_aktarim_2026-04.xlsx",
                                                F + "_kmh_aktarim_2026-05.xlsx"}));
        QCOMPARE(ana.donem(), QStringLiteral("2026-05"));
        QVERIFY(!ana.kapali());
        QCOMPARE(firma::hesap_isi(F, QStringLiteral("  ") + IKI + QStringLiteral(" ")).aktif.size(), 1);
        QVERIFY(firma::hesap_isi(F, QStringLiteral(" ")).aktif.isEmpty());
        QVERIFY(firma::hesap_isi(F, UC).aktif.isEmpty());
    }

    // One account: nothing produced, archived, already archived; no file changes.
    void tek_hesap_arsivi() {
        Ortam o;
        o.banka(QStringLiteral("2026-04"), {}, 10);
        o.cikti(F + QStringLiteral("_kmh_aktarim_2026-04.xlsx"), 5);
        firma::ciktilar(F);  // the depot copies exist before the snapshot
        const QMap<QString, QByteArray> once = agac(o.dizin());

        auto [bos, bos_hata] = firma::hesap_isini_gecmise_al(F, UC);
        QVERIFY(bos.isEmpty());
        QCOMPARE(bos_hata, firma::URETILMIS_YOK);
        QVERIFY(!firma::hesap_isi(F, UC).kapali());

        auto [satirlar, hata] = firma::hesap_isini_gecmise_al(F, ANA);
        QCOMPARE(hata, QString());
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar.at(0).anahtar, F + QStringLiteral("_banka_aktarim_2026-04.xlsx"));
        QCOMPARE(satirlar.at(0).modul, QStringLiteral("banka"));
        QCOMPARE(satirlar.at(1).modul, QStringLiteral("kmh"));

        const firma::HesapIsi is = firma::hesap_isi(F, ANA);
        QVERIFY(is.aktif.isEmpty());
        QCOMPARE(is.arsivli.size(), 2);
        QVERIFY(is.kapali());
        QCOMPARE(is.donem(), QString());

        auto [tekrar, tekrar_hata] = firma::hesap_isini_gecmise_al(F, ANA);
        QVERIFY(tekrar.isEmpty());
        QCOMPARE(tekrar_hata, firma::ZATEN_GECMISTE);
        QCOMPARE(gecmis_deposu::listele(F).size(), 2);
        QCOMPARE(agac(o.dizin()), once);
    }

    // Bulk: three accounts, one without work, archive two with no error; restoring brings all
    // back; the archived paths are the work files and their copies.
    void toplu_arsiv_ve_geri_al() {
        Ortam o;
        o.banka(QStringLiteral("2026-04"), {}, 10);
        o.cikti(F + QStringLiteral("_pos_masrafi_2026-04.xlsx"), 12);
        o.banka(QStringLiteral("2026-04"), IKI, 20);
        QVERIFY(firma::arsivli_cikti_yollari(F).isEmpty());

        const firma::HesapArsivSonucu s = firma::hesaplari_gecmise_al(F, {ANA, UC, IKI});
        QCOMPARE(s.hesap, 2);
        QCOMPARE(s.sablon, 3);
        QCOMPARE(s.hata, QString());
        QVERIFY(firma::hesap_isi(F, ANA).kapali());
        QVERIFY(firma::hesap_isi(F, IKI).kapali());

        const QSet<QString> yollar = firma::arsivli_cikti_yollari(F);
        QSet<QString> beklenen;
        for (const firma::Cikti& c : firma::ciktilar(F)) {
            beklenen.insert(QFileInfo(c.yol).absoluteFilePath());
            QVERIFY(!c.yayin_yolu.isEmpty());
            beklenen.insert(QFileInfo(c.yayin_yolu).absoluteFilePath());
        }
        QCOMPARE(yollar, beklenen);

        const firma::HesapArsivSonucu g = firma::hesaplari_geri_al(F, {UC, IKI});
        QCOMPARE(g.hesap, 1);
        QCOMPARE(g.sablon, 1);
        QCOMPARE(g.hata, QString());
        QCOMPARE(firma::hesap_isi(F, IKI).aktif.size(), 1);
        QVERIFY(firma::hesap_isi(F, ANA).kapali());
    }

    // A failed history write stops the gate and names the account in the bulk error.
    void arsiv_yazilamazsa() {
        Ortam o;
        o.banka(QStringLiteral("2026-04"), IKI, 20);
        // A folder in the store's place cannot be replaced by a file.
        QVERIFY(QDir().mkpath(gecmis_deposu::yol(F)));
        const firma::HesapArsivSonucu s = firma::hesaplari_gecmise_al(F, {IKI});
        QCOMPARE(s.hesap, 0);
        QCOMPARE(s.hata, IKI + QStringLiteral(": ") + firma::ARSIV_YAZILAMADI);
        QCOMPARE(firma::hesap_arsivini_dus(F, IKI), 0);
    }

    // Producing again reopens every archived output of the account, old and new.
    void uretimde_arsiv_duser() {
        Ortam o;
        o.banka(QStringLiteral("2026-04"), IKI, 10);
        o.banka(QStringLiteral("2026-04"), {}, 15);
        QCOMPARE(firma::hesaplari_gecmise_al(F, {IKI, ANA}).sablon, 2);
        o.banka(QStringLiteral("2026-05"), IKI, 30);
        QCOMPARE(firma::hesap_arsivini_dus(F, QStringLiteral(" ")), 0);
        QCOMPARE(firma::hesap_arsivini_dus(F, IKI), 1);
        const firma::HesapIsi is = firma::hesap_isi(F, IKI);
        QCOMPARE(is.aktif.size(), 2);
        QVERIFY(is.arsivli.isEmpty());
        QVERIFY(firma::hesap_isi(F, ANA).kapali());  // another account's archive stays
        QCOMPARE(firma::hesap_arsivini_dus(F, IKI), 0);
    }

    // Replacing the statement of an account whose voucher is archived: the voucher and its
    // depot copy stay, the unarchived outputs and the account's transfer-book entries go.
    void artiklar_arsivi_korur() {
        Ortam o;
        const QString arsivli = o.banka(QStringLiteral("2026-04"), IKI, 10);
        QCOMPARE(firma::hesap_isini_gecmise_al(F, IKI).second, QString());
        const QString yeni = o.banka(QStringLiteral("2026-05"), IKI, 20);
        const QString rapor = o.cikti(F + QStringLiteral("_banka_aktarim_raporu_2026-05__") + IKI + QStringLiteral(".md"), 21);
        const QString ana = o.banka(QStringLiteral("2026-05"), {}, 22);
        QString arsiv_kopyasi, yeni_kopya;
        for (const firma::Cikti& c : firma::ciktilar(F)) {
            if (c.yol == arsivli) arsiv_kopyasi = c.yayin_yolu;
            if (c.yol == yeni) yeni_kopya = c.yayin_yolu;
        }
        QVERIFY(QFileInfo::exists(arsiv_kopyasi) && QFileInfo::exists(yeni_kopya));
        const QString defter = banka_aktarim::virman_defteri_yolu(o.dizin());
        o.f->json_yaz(QDir(o.dizin()).relativeFilePath(defter),
                      Json{{"kayitlar", Json::array({Json{{"yazan", IKI.toStdString()}, {"tutar", 5}},
                                                     Json{{"yazan", ANA.toStdString()}, {"tutar", 7}}})}});

        const auto [silinen, zip] = firma::hesap_artiklarini_sil(F, IKI, false);
        QVERIFY(QFileInfo::exists(arsivli));
        QVERIFY(QFileInfo::exists(arsiv_kopyasi));
        QVERIFY(QFileInfo::exists(ana));
        QVERIFY(!QFileInfo::exists(yeni));
        QVERIFY(!QFileInfo::exists(rapor));
        QVERIFY(!QFileInfo::exists(yeni_kopya));
        QVERIFY(silinen.contains(QFileInfo(yeni).absoluteFilePath()));
        QVERIFY(silinen.contains(QFileInfo(yeni_kopya).absoluteFilePath()));
        QVERIFY(QFileInfo(zip).isFile());
        QVERIFY(QFileInfo(zip).fileName().startsWith(F + QStringLiteral("_102.01.012_")));

        QFile d(defter);
        QVERIFY(d.open(QIODevice::ReadOnly));
        const Json j = Json::parse(d.readAll().toStdString());
        QCOMPARE(j["kayitlar"].size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(j["kayitlar"][0]["yazan"].get<std::string>()), ANA);
        QVERIFY(firma::hesap_isi(F, IKI).kapali());
    }

    // The main account without a rule file path: its code from the first rule file, every
    // analysis cache of the company goes; an extra account's outputs stay.
    void ana_hesap_tum_onbellekler() {
        Ortam o;
        const QString ana = o.banka(QStringLiteral("2026-04"), {}, 10);
        const QString ek = o.banka(QStringLiteral("2026-04"), IKI, 11);
        const QString c1 = o.cikti(QStringLiteral(".analiz_banka_aktarim_kurallari.onbellek"));
        const QString c2 = o.cikti(QStringLiteral(".analiz_banka_aktarim_kurallari_ikinci.onbellek"));
        const auto [silinen, zip] = firma::hesap_artiklarini_sil(F, {}, true);
        QVERIFY(!QFileInfo::exists(ana));
        QVERIFY(!QFileInfo::exists(c1));
        QVERIFY(!QFileInfo::exists(c2));
        QVERIFY(QFileInfo::exists(ek));
        QVERIFY(QFileInfo(zip).fileName().startsWith(F + QStringLiteral("_102.01.001_")));

        // With the rule file given only its own cache goes.
        const QString c3 = o.cikti(QStringLiteral(".analiz_banka_aktarim_kurallari.onbellek"));
        const QString c4 = o.cikti(QStringLiteral(".analiz_banka_aktarim_kurallari_ikinci.onbellek"));
        firma::hesap_artiklarini_sil(F, IKI, false,
                                     QDir(o.dizin()).filePath(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari_ikinci.json")));
        QVERIFY(QFileInfo::exists(c3));
        QVERIFY(!QFileInfo::exists(c4));
        QVERIFY(!QFileInfo::exists(ek));
    }
};

QTEST_GUILESS_MAIN(TstFirmaBanka)
#include "tst_firma_banka.moc"
