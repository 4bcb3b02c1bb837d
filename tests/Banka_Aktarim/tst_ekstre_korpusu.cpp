// The sample company's own statement as other producers write it (office suites, libraries,
// hand-written workbook XML, PDF generators, bank-portal layouts; fikstur/ekstre_korpusu/uret.py
// made them): each gives the voucher of the original, line by line (account, debit, credit),
// and an audit without errors. A statement whose balance chain holds under no interpretation is
// refused with the row where it breaks and leaves every earlier output as it was.
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/uretim.h"
#include "Altyapi/tablo_tutari.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/klasor_ozeti.h"
#include "denetim_ozeti.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace sn = cekirdek::sentetik;
namespace ba = banka_aktarim;

namespace {

QString korpus() { return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/ekstre_korpusu"); }

struct FisCizgisi {
    QString hesap;
    double borc = 0;
    double alacak = 0;
    bool operator==(const FisCizgisi& o) const {
        return hesap == o.hesap && altyapi::para_esit(borc, o.borc) && altyapi::para_esit(alacak, o.alacak);
    }
};

QList<FisCizgisi> cizgiler(const ba::UretimSonucu& u) {
    QList<FisCizgisi> l;
    for (const auto& s : u.fis_satirlari) l.append({s.kod, s.borc, s.alacak});
    return l;
}

QString metin(const FisCizgisi& c) {
    return QStringLiteral("%1 %2 %3").arg(c.hesap, altyapi::para(c.borc), altyapi::para(c.alacak));
}

// The sample company under a fresh data root, its statement replaced by `ekstre` (nothing
// when empty).
struct Firma {
    GeciciKok kok;
    QString dizin;
    explicit Firma(const QString& ekstre = {}) {
        cekirdek::ayarlar::uygula();
        ba::ekstre_onbellegi_dus();
        const sn::Kurulum k = sn::firma_kur(kok.veri_koku());
        dizin = k.dizin;
        if (!ekstre.isEmpty()) ekstreyi_koy(ekstre);
    }
    void ekstreyi_koy(const QString& ekstre) const {
        const QDir d(dizin + QStringLiteral("/Banka_Ekstresi"));
        for (const QString& f : d.entryList(QDir::Files)) QFile::remove(d.filePath(f));
        QFile::copy(ekstre, d.filePath(QFileInfo(ekstre).fileName()));
        ba::ekstre_onbellegi_dus();
    }
};

// Files of the corpus that are no workbook under a workbook's name: refused with what they are.
const QMap<QString, QString> REDDEDILENLER = {{"xls_csv.xls", "CSV ya da düz metin dosyası"},
                                              {"xls_html.xls", "HTML sayfası"}};

} // namespace

class TstEkstreKorpusu : public QObject {
    Q_OBJECT

    QList<FisCizgisi> demo_fisi;

private Q_SLOTS:
    void initTestCase() {
        Firma f;
        demo_fisi = cizgiler(ba::uret(sn::DEMO_ADI));
        QVERIFY(demo_fisi.size() >= 48);
    }

    // One row per file of the corpus.
    void uretici_dosyasi_demonun_fisini_verir_data() {
        QTest::addColumn<QString>("yol");
        const QDir d(korpus());
        const QStringList dosyalar = d.entryList({"*.xlsx", "*.xls", "*.pdf"}, QDir::Files, QDir::Name);
        QVERIFY(dosyalar.size() >= 40);
        for (const QString& f : dosyalar) QTest::newRow(qPrintable(f)) << d.filePath(f);
    }
    void uretici_dosyasi_demonun_fisini_verir() {
        QFETCH(QString, yol);
        Firma f(yol);
        if (const QString ne = REDDEDILENLER.value(QFileInfo(yol).fileName()); !ne.isEmpty()) {
            QString cumle;
            try {
                ba::uret(sn::DEMO_ADI);
            } catch (const altyapi::MotorDurdu& d) {
                cumle = d.cumle();
            } catch (const altyapi::DosyaOkumaHatasi& h) {
                cumle = h.cumle();
            }
            QVERIFY2(cumle.contains(ne) && cumle.contains(QStringLiteral("Excel'de açıp .xlsx olarak kaydedin")),
                     qPrintable(cumle));
            QVERIFY(QDir(f.dizin + QStringLiteral("/Fis_Raporu")).entryList({"*.xlsx"}, QDir::Files).isEmpty());
            return;
        }
        QStringList bilgi;
        ba::UretimSonucu u;
        try {
            u = ba::uret(sn::DEMO_ADI, {}, altyapi::Cikti([&bilgi](const QString& s) { bilgi << s; }));
        } catch (const altyapi::MotorDurdu& d) {
            QFAIL(qPrintable(QStringLiteral("durdu: ") + d.cumle()));
        } catch (const altyapi::DosyaOkumaHatasi& h) {
            QFAIL(qPrintable(QStringLiteral("okunamadı: ") + h.cumle()));
        }
        const QList<FisCizgisi> l = cizgiler(u);
        QCOMPARE(l.size(), demo_fisi.size());
        for (int i = 0; i < l.size(); ++i)
            QVERIFY2(l[i] == demo_fisi[i], qPrintable(QStringLiteral("%1. satır: %2, DEMO: %3")
                                                          .arg(QString::number(i + 2), metin(l[i]), metin(demo_fisi[i]))));
        const ba::denetim::DenetimSonucu d = ba::denetim::denetle(sn::DEMO_ADI);
        QVERIFY2(d.D.hata_sayisi() == 0, qPrintable(test_destek::denetim_hatalari(d.D)));
    }

    // Half of the debit signs flipped by hand: refused with the first row where the chain
    // breaks; the voucher, the report and the archive of the earlier run stay as they were.
    void zinciri_tutmayan_ekstre_reddedilir() {
        Firma f;
        ba::uret(sn::DEMO_ADI);
        const QString ciktilar = f.dizin + QStringLiteral("/Fis_Raporu");
        const auto once = test_destek::klasor_ozeti(ciktilar);
        QVERIFY(!once.isEmpty());
        f.ekstreyi_koy(korpus() + QStringLiteral("/reddedilen/opx_yarim_isaret_cevrik.xlsx"));
        QString cumle;
        try {
            ba::uret(sn::DEMO_ADI);
        } catch (const altyapi::MotorDurdu& d) {
            cumle = d.cumle();
        }
        static const QRegularExpression kalip(QStringLiteral(
            "^HATA: Ekstre bakiye zinciri (\\d+)\\. satırda tutmuyor: önceki bakiye (\\S+) \\+ tutar (\\S+) = (\\S+) "
            "olmalı, ekstrede (\\S+) yazıyor — .*fiş yazılmadı: .*opx_yarim_isaret_cevrik\\.xlsx\n  Çözüm: "));
        const QRegularExpressionMatch m = kalip.match(cumle);
        QVERIFY2(m.hasMatch(), qPrintable(cumle));
        const auto sayi = [](QString s) {
            s.replace(QChar(0x2212), u'-');
            return altyapi::tablo_tutari(s, altyapi::Ondalik::Virgul).value_or(1e18);
        };
        QVERIFY(m.captured(1).toInt() >= 6);  // a movement row below the header in row 4
        QVERIFY(altyapi::para_esit(sayi(m.captured(2)) + sayi(m.captured(3)), sayi(m.captured(4))));
        QVERIFY(!altyapi::para_esit(sayi(m.captured(4)), sayi(m.captured(5))));
        QCOMPARE(test_destek::ozet_farki(once, test_destek::klasor_ozeti(ciktilar)), QString());
    }
};

QTEST_MAIN(TstEkstreKorpusu)
#include "tst_ekstre_korpusu.moc"
