// Input uploads: the byte identity, the chart's target name, statement replacement with its
// outputs, removal, sub-ledgers, and a failed copy that leaves the old statement in place.
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <functional>
#include <memory>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("DEMO");
const QString ANA = QStringLiteral("102.01.001");
const QString IKI = QStringLiteral("102.01.012");

struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    QTemporaryDir disari;
    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        f->kural_yaz(FirmaKurucu::ana_kural(ANA, QStringLiteral("Ana Banka - TR00 0001"), QStringLiteral("320.99"), F));
    }
    QString dizin() const { return f->dizin(); }
    QString yol(const QString& g) const { return QDir(dizin()).filePath(g); }
    bool var(const QString& g) const { return QFileInfo::exists(yol(g)); }
    // A chosen file outside the company.
    QString secilen(const QString& ad, const QByteArray& icerik) const {
        const QString y = QDir(disari.path()).filePath(ad);
        QFile d(y);
        if (d.open(QIODevice::WriteOnly)) d.write(icerik);
        return y;
    }
    QString cikti(const QString& ad) const { return f->dosya_yaz(QStringLiteral("Fis_Raporu/") + ad, "fis"); }
};

QString durus(const std::function<void()>& is) {
    try {
        is();
    } catch (const altyapi::MotorDurdu& e) {
        return e.cumle();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QDateTime eskit(const QString& yol) {
    const QDateTime t = QDateTime::currentDateTime().addDays(-3);
    QFile f(yol);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(t, QFileDevice::FileModificationTime);
    return t;
}

} // namespace

class TstFirmaYukleme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ayni_dosya() {
        QTemporaryDir d;
        const auto yaz = [&](const QString& ad, const QByteArray& b) {
            QFile f(d.filePath(ad));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(b);
        };
        QByteArray buyuk(200000, 'a');
        yaz("a", buyuk);
        yaz("b", buyuk);
        buyuk[199999] = 'b';
        yaz("c", buyuk);
        QVERIFY(firma::_ayni_dosya(d.filePath("a"), d.filePath("b")));
        QVERIFY(!firma::_ayni_dosya(d.filePath("a"), d.filePath("c")));
        QVERIFY(!firma::_ayni_dosya(d.filePath("a"), d.filePath("yok")));
    }

    void plan_hedef_adi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("hedef");
        QTest::newRow("önek") << "Plan 2026.xlsx" << "hesap_plani_Plan 2026.xlsx";
        QTest::newRow("ı katlanır") << "hesap_planı_2026.xlsx" << "hesap_planı_2026.xlsx";
        QTest::newRow("boşluk") << "Hesap Planı 2026.xlsx" << "hesap_plani_Hesap Planı 2026.xlsx";
    }
    void plan_hedef_adi() {
        QFETCH(QString, ad);
        QFETCH(QString, hedef);
        QCOMPARE(firma::_plan_hedef_adi(ad), hedef);
    }

    // A new chart replaces the old one in the company root too, behind a safety zip; an
    // ".xls" chart is refused with its two paragraphs before anything goes.
    void plan_yukleme() {
        Ortam o;
        o.f->dosya_yaz(QStringLiteral("hesap_plani_eski.xlsx"), "eski");
        QCOMPARE(durus([&] { firma::hesap_plani_ekle(F, o.secilen("Plan.xls", "x")); }),
                 QStringLiteral("Hesap planı .xlsx olmalı, seçilen dosya: Plan.xls\n\n"
                                "Velon'da hesap planını 'Excel 2007 ve üzeri (.xlsx)' olarak dışa aktarın."));
        QVERIFY(o.var(QStringLiteral("hesap_plani_eski.xlsx")));
        const firma::Yukleme y = firma::hesap_plani_ekle(F, o.secilen("Plan 2026.xlsx", "yeni"));
        QCOMPARE(y.yol, o.yol(QStringLiteral("Hesap_Plani/hesap_plani_Plan 2026.xlsx")));
        QCOMPARE(y.silinen, QStringList{QStringLiteral("hesap_plani_eski.xlsx")});
        QVERIFY(!o.var(QStringLiteral("hesap_plani_eski.xlsx")));
        QVERIFY(QFileInfo(y.yedek).fileName().startsWith(QStringLiteral("HesapPlani_")));
    }

    // The very target again changes nothing; an identical copy is counted and keeps the
    // outputs with a fresh time; a different statement zips the old one and takes the outputs.
    void ekstre_degisimi() {
        Ortam o;
        const QString ek = o.f->dosya_yaz(QStringLiteral("Banka_Ekstresi/") + IKI + QStringLiteral("/iki.pdf"), "iki");
        const QString cikti = o.cikti(F + QStringLiteral("_banka_aktarim_2026-04.xlsx"));
        const firma::Yukleme ilk = firma::ekstre_ekle(F, o.secilen("nisan.pdf", "nisan"));
        const QString hedef = o.yol(QStringLiteral("Banka_Ekstresi/nisan.pdf"));
        QCOMPARE(ilk.yol, hedef);

        const firma::Yukleme kendisi = firma::ekstre_ekle(F, hedef);
        firma::Yukleme beklenen;
        beklenen.yol = hedef;
        QCOMPARE(kendisi, beklenen);

        const QDateTime eski = eskit(hedef);
        const firma::Yukleme ayni = firma::ekstre_ekle(F, o.secilen("nisan.pdf", "nisan"));
        QCOMPARE(ayni.ayni, 1);
        QCOMPARE(ayni.yedek, QString());
        QCOMPARE(ayni.cikti, QStringList());
        QVERIFY(QFileInfo::exists(cikti));
        QVERIFY(QFileInfo(hedef).lastModified() > eski.addSecs(60));

        const firma::Yukleme yeni = firma::ekstre_ekle(F, o.secilen("mayis.xlsx", "mayis"));
        QCOMPARE(yeni.silinen, QStringList{QStringLiteral("nisan.pdf")});
        QVERIFY(QFileInfo(yeni.yedek).fileName().startsWith(QStringLiteral("Ekstre_")));
        QVERIFY(yeni.cikti.contains(QFileInfo(cikti).absoluteFilePath()));
        QVERIFY(!QFileInfo::exists(cikti));
        QVERIFY(!QFileInfo::exists(hedef));
        QVERIFY(QFileInfo::exists(ek));  // the extra account's folder is left alone
    }

    // A copy that cannot be made leaves the old statement and its outputs in place.
    void kopya_basarisiz() {
        Ortam o;
        firma::ekstre_ekle(F, o.secilen("nisan.pdf", "nisan"));
        const QString cikti = o.cikti(F + QStringLiteral("_banka_aktarim_2026-04.xlsx"));
        // A folder stands where the new file waits for its place.
        QVERIFY(QDir().mkpath(o.yol(QStringLiteral("Banka_Ekstresi/mayis.pdf.yukleniyor/engel"))));
        QVERIFY(!durus([&] { firma::ekstre_ekle(F, o.secilen("mayis.pdf", "mayis")); }).isEmpty());
        QVERIFY(o.var(QStringLiteral("Banka_Ekstresi/nisan.pdf")));
        QVERIFY(!o.var(QStringLiteral("Banka_Ekstresi/mayis.pdf")));
        QVERIFY(QFileInfo::exists(cikti));
    }

    // A folder holding only the old archive folder: it goes, and the removal still says
    // there was no statement.
    void kaldirma() {
        Ortam o;
        firma::BankaHesabi h;
        h.kod = IKI;
        h.ana = false;
        o.f->dosya_yaz(QStringLiteral("Banka_Ekstresi/") + IKI + QStringLiteral("/.Eski/eski.pdf"), "e");
        QCOMPARE(durus([&] { firma::ekstre_kaldir(F, h); }), QStringLiteral("Bu hesabın yüklü ekstresi yok."));
        QVERIFY(!o.var(QStringLiteral("Banka_Ekstresi/") + IKI + QStringLiteral("/.Eski")));

        o.f->dosya_yaz(QStringLiteral("Banka_Ekstresi/") + IKI + QStringLiteral("/iki.pdf"), "iki");
        const firma::Yukleme y = firma::ekstre_kaldir(F, h);
        QCOMPARE(y.silinen, QStringList{QStringLiteral("iki.pdf")});
        QVERIFY(!o.var(QStringLiteral("Banka_Ekstresi/") + IKI));
        QVERIFY(o.var(QStringLiteral("Banka_Ekstresi")));
    }

    // A sub-ledger replaces an older PDF too and never touches outputs.
    void muavin() {
        Ortam o;
        o.f->dosya_yaz(QStringLiteral("Muavin/eski.pdf"), "pdf");
        const QString cikti = o.cikti(F + QStringLiteral("_banka_aktarim_2026-04.xlsx"));
        QVERIFY(durus([&] { firma::muavin_ekle(F, o.secilen("m.pdf", "x")); })
                    .startsWith(QStringLiteral("Muavin Excel olmalı (.xlsx / .xls), seçilen dosya: m.pdf\n\n")));
        const firma::Yukleme y = firma::muavin_ekle(F, o.secilen("muavin.xlsx", "m"));
        QCOMPARE(y.silinen, QStringList{QStringLiteral("eski.pdf")});
        QVERIFY(QFileInfo::exists(cikti));
        const auto [yol, zaman] = firma::muavin_bilgisi(F);
        QCOMPARE(yol, y.yol);
        QVERIFY(zaman.has_value());
        QCOMPARE(firma::muavin_bilgisi(F, IKI).first, QString());
    }

    // A chart chosen from inside Hesap_Plani/ under a name without the prefix is copied to
    // the prefixed name and stays where it was.
    void plan_klasorden_secilir() {
        Ortam o;
        const QString secilen = o.f->dosya_yaz(QStringLiteral("Hesap_Plani/Plan.xlsx"), "plan");
        const firma::Yukleme y = firma::hesap_plani_ekle(F, secilen);
        QCOMPARE(y.yol, o.yol(QStringLiteral("Hesap_Plani/hesap_plani_Plan.xlsx")));
        QVERIFY(QFileInfo::exists(secilen));
        QVERIFY(QFileInfo::exists(y.yol));
        QCOMPARE(y.silinen, QStringList());
    }

    // An account code that would climb out of the statement folder writes nothing.
    void guvensiz_hesap_kodu() {
        Ortam o;
        firma::BankaHesabi h;
        h.kod = QStringLiteral("..");
        h.ana = false;
        const QString ana = o.f->dosya_yaz(QStringLiteral("Banka_Ekstresi/ana.pdf"), "ana");
        QVERIFY(!durus([&] { firma::ekstre_ekle(F, o.secilen("x.pdf", "x"), h); }).isEmpty());
        QVERIFY(!durus([&] { firma::ekstre_kaldir(F, h); }).isEmpty());
        QVERIFY(QFileInfo::exists(ana));
        QVERIFY(!o.var(QStringLiteral("x.pdf")));
        QVERIFY(!QFileInfo::exists(QDir(o.kok.veri_koku()).filePath(QStringLiteral("Firmalar/x.pdf"))));
    }

    void eksik_dosya() {
        Ortam o;
        const QString yok = o.yol(QStringLiteral("yok.pdf"));
        QCOMPARE(durus([&] { firma::ekstre_ekle(F, yok); }), QStringLiteral("Dosya bulunamadı: ") + yok);
        QCOMPARE(durus([&] { firma::ekstre_ekle(F, o.secilen("a.txt", "x")); }),
                 QStringLiteral("Ekstre PDF ya da Excel olmalı (.pdf / .xls / .xlsx), seçilen dosya: a.txt"));
    }
};

QTEST_GUILESS_MAIN(TstFirmaYukleme)
#include "tst_firma_yukleme.moc"
