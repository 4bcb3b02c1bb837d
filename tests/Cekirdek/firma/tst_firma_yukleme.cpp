// Input uploads: the byte identity, the chart's target name, statement replacement with its
// outputs, removal, sub-ledgers, a failed copy or safety zip that leaves the old input in
// place, links planted in the company that nothing reaches through, and a replacement killed
// at any moment that leaves the account with a statement.
#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/xlsx_yazici.h"
#include "Altyapi/zip_arsiv.h"
#include "Banka_Aktarim/ekstre.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/hesap_plani.h"
#include "Fis_Ortak/komut.h"
#include "destek/baglanti.h"
#include "destek/firma_kurucu.h"
#include "destek/girdi_fikstur.h"
#include "gecici_kok.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <cstdio>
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
    // A chosen file outside the company, readable as the kind its name asks for and told
    // apart from others by `icerik` (test_destek::girdi_yaz).
    QString secilen(const QString& ad, const QByteArray& icerik) const {
        return test_destek::girdi_yaz(QDir(disari.path()).filePath(ad), QString::fromUtf8(icerik));
    }
    // A chosen file outside the company holding exactly `icerik`.
    QString ham_secilen(const QString& ad, const QByteArray& icerik) const {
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

firma::BankaHesabi ek_hesap() {
    firma::BankaHesabi h;
    h.kod = IKI;
    h.ana = false;
    return h;
}

// Makes the safety folder impossible to create: a plain file stands in its place.
void yedegi_engelle() {
    const QString s = temizlik::SILINEN_DIZINI();
    QDir(s).removeRecursively();
    QDir().mkpath(QFileInfo(s).absolutePath());
    QFile f(s);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("engel");
}

// What DEMO holds before a replacement: the statements of the main and the extra account,
// their vouchers, depot copies (one of them without its working file), a transfer book, a
// chart, a sub-ledger, and the engines' lock file, so that taking the run lock adds nothing.
void eskileri_kur(const Ortam& o) {
    o.f->dosya_yaz(QStringLiteral("Banka_Ekstresi/nisan.pdf"), "nisan");
    o.f->dosya_yaz(QStringLiteral("Banka_Ekstresi/") + IKI + QStringLiteral("/iki_nisan.pdf"), "iki nisan");
    o.cikti(F + QStringLiteral("_banka_aktarim_2026-04.xlsx"));
    o.cikti(F + QStringLiteral("_banka_aktarim_2026-04__") + IKI + QStringLiteral(".xlsx"));
    o.f->dosya_yaz(QStringLiteral("Kullanici_Sablonlari/Banka/DEMO_Ana_banka_aktarim__") + ANA + QStringLiteral(".xlsx"), "a");
    o.f->dosya_yaz(QStringLiteral("Kullanici_Sablonlari/Banka/DEMO_Iki_banka_aktarim__") + IKI + QStringLiteral(".xlsx"), "i");
    o.f->dosya_yaz(QStringLiteral("Kullanici_Sablonlari/Banka/DEMO_Eski_banka_aktarim__102.01.099.xlsx"), "artık");
    o.f->json_yaz(QStringLiteral("Fis_Raporu/virman_defteri.json"),
                  Json{{"kayitlar", {{{"yazan", ANA.toStdString()}}, {{"yazan", IKI.toStdString()}}}}});
    o.f->dosya_yaz(QStringLiteral("Hesap_Plani/hesap_plani_eski.xlsx"), "eski plan");
    o.f->dosya_yaz(QStringLiteral("Muavin/eski_muavin.xlsx"), "eski muavin");
    o.f->dosya_yaz(fis_ortak::FIRMA_KILIT_ADI, {});
}

// What a killed replacement can leave behind, as the names found: waiting copies in `klasor`,
// and in the safety folder zip temporaries and zips that are not whole (an empty or cut zip,
// or one without its manifest, which is written last).
QStringList artiklar(const QString& klasor) {
    QStringList l;
    for (const QString& ad : QDir(klasor).entryList(QDir::Files | QDir::Hidden))
        if (ad.endsWith(QLatin1String(".yukleniyor"))) l << ad;
    const QDir s(temizlik::SILINEN_DIZINI());
    for (const QString& ad : s.entryList(QDir::Files | QDir::Hidden)) {
        if (ad.contains(QLatin1String(".zip.tmp"))) {
            l << ad;
        } else if (ad.endsWith(QLatin1String(".zip"))) {
            const auto z = altyapi::ZipOkuyucu::ac(s.filePath(ad));
            if (!z || !(*z)->var_mi(temizlik::MANIFEST)) l << ad;
        }
    }
    return l;
}

// Runs one of the operations of the tables below on DEMO; its refusal sentence, or empty.
QString islem_yap(const Ortam& o, const QString& islem) {
    return durus([&] {
        if (islem == QLatin1String("plan")) firma::hesap_plani_ekle(F, o.secilen("Plan.xlsx", "yeni plan"));
        else if (islem == QLatin1String("ana")) firma::ekstre_ekle(F, o.secilen("mayis.pdf", "mayis"));
        else if (islem == QLatin1String("ek")) firma::ekstre_ekle(F, o.secilen("mayis.pdf", "mayis"), ek_hesap());
        else if (islem == QLatin1String("kaldir")) firma::ekstre_kaldir(F, ek_hesap());
        else if (islem == QLatin1String("ana_kaldir")) firma::ekstre_kaldir(F);
        else if (islem == QLatin1String("muavin")) firma::muavin_ekle(F, o.secilen("muavin.xlsx", "yeni muavin"));
        else QFAIL("bilinmeyen işlem");
    });
}

// ---- A replacement in a child process, killed with SIGKILL ----

const char* const COCUK_KIPI = "--ekstre-degistir";

// The child: `<program> --ekstre-degistir <chosen file> <n>` replaces DEMO's main statement in
// the data root of its environment. It prints "BASLA" before it starts and "ADIM <step>" as
// each step ends; after the n-th step (n > 0) it prints "DUR" and waits to be killed. "BITTI"
// once done, "HATA <sentence>" on a refusal.
int ekstre_degistir_kipi(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    if (argc != 4) return 2;
    ayarlar::uygula();
    const QString kaynak = QString::fromLocal8Bit(argv[2]);
    const int dur = QByteArray(argv[3]).toInt();
    int adim = 0;
    firma::_yukleme_kancasi_koy([&](const QString& ad) {
        std::printf("ADIM %s\n", qPrintable(ad));
        std::fflush(stdout);
        if (++adim != dur) return;
        std::puts("DUR");
        std::fflush(stdout);
        for (;;) QThread::sleep(1);
    });
    std::puts("BASLA");
    std::fflush(stdout);
    const QString hata = durus([&] { firma::ekstre_ekle(F, kaynak); });
    std::puts(hata.isEmpty() ? "BITTI" : qPrintable(QStringLiteral("HATA ") + hata));
    std::fflush(stdout);
    return hata.isEmpty() ? 0 : 1;
}

// The parent's side of a child; a child still running when it goes is killed.
class Cocuk {
public:
    Cocuk(const QString& kaynak, int dur) {
        p_.setProgram(QCoreApplication::applicationFilePath());
        p_.setArguments({QString::fromLatin1(COCUK_KIPI), kaynak, QString::number(dur)});
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start();
    }
    ~Cocuk() { oldur(); }
    // Reads the child's lines until one begins with `bas` (true) or it ends (false); every line
    // read is kept in `satirlar`.
    bool bekle(const QByteArray& bas) {
        while (true) {
            while (p_.canReadLine()) {
                const QByteArray s = p_.readLine().trimmed();
                satirlar << QString::fromUtf8(s);
                if (s.startsWith(bas)) return true;
            }
            if (p_.state() == QProcess::NotRunning && !p_.waitForReadyRead(0)) return false;
            p_.waitForReadyRead(60000);
        }
    }
    // SIGKILL, as kill -9 sends it.
    void oldur() {
        if (p_.state() == QProcess::NotRunning) return;
        p_.kill();
        p_.waitForFinished(60000);
    }
    bool calisiyor() const { return p_.state() != QProcess::NotRunning; }
    QStringList satirlar;

private:
    QProcess p_;
};

QByteArray rastgele(qsizetype boyut, quint32 tohum) {
    QByteArray b(boyut, Qt::Uninitialized);
    QRandomGenerator r(tohum);
    r.fillRange(reinterpret_cast<quint32*>(b.data()), boyut / qsizetype(sizeof(quint32)));
    return b;
}

// DEMO as a large company before its main statement is replaced: a statement of 8 MiB and 300
// produced files of 32 KiB that go with it, none of which compresses, so that the safety zips
// and the deletions take a while.
struct BuyukFirma : Ortam {
    QByteArray eski, yeni;
    QString kaynak;
    BuyukFirma() {
        eski = rastgele(8 << 20, 1);
        yeni = test_destek::okunur_pdf(QStringLiteral("mayis"), rastgele(8 << 20, 2));
        f->dosya_yaz(QStringLiteral("Banka_Ekstresi/nisan.pdf"), eski);
        f->dosya_yaz(fis_ortak::FIRMA_KILIT_ADI, {});
        for (int i = 0; i < 300; ++i)
            f->dosya_yaz(QStringLiteral("Fis_Raporu/%1_banka_aktarim_2026-04_%2.xlsx").arg(F, QString::number(i)),
                         rastgele(32 << 10, 100 + i));
        kaynak = ham_secilen("mayis.pdf", yeni);
    }
    // The account's statement as the company page sees it: there, and the old or the new
    // bytes whole.
    void ekstresi_var(const QString& ne) const {
        firma::onbellekleri_dus(F);
        const firma::Firma b = firma::firma_bilgisi(F);
        QVERIFY2(!b.eksikler.contains(firma::BANKA_EKSTRESI), qPrintable(ne));
        QVERIFY2(!b.ekstre_yolu.isEmpty(), qPrintable(ne));
        QFile e(b.ekstre_yolu);
        QVERIFY2(e.open(QIODevice::ReadOnly), qPrintable(ne));
        const QByteArray icerik = e.readAll();
        QVERIFY2(icerik == eski || icerik == yeni, qPrintable(ne + QStringLiteral(": ") + b.ekstre_yolu));
    }
};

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

    // A new chart replaces the old one in the company root too, behind a safety zip; a file
    // that is no workbook by its name is refused with its two paragraphs before anything goes.
    void plan_yukleme() {
        Ortam o;
        o.f->dosya_yaz(QStringLiteral("hesap_plani_eski.xlsx"), "eski");
        QCOMPARE(durus([&] { firma::hesap_plani_ekle(F, o.secilen("Plan.csv", "x")); }),
                 QStringLiteral("Hesap planı Excel olmalı (.xlsx / .xls), seçilen dosya: Plan.csv\n\n"
                                "Velon'da hesap planını 'Excel 2007 ve üzeri (.xlsx)' olarak dışa aktarın."));
        QVERIFY(o.var(QStringLiteral("hesap_plani_eski.xlsx")));
        const firma::Yukleme y = firma::hesap_plani_ekle(F, o.secilen("Plan 2026.xlsx", "yeni"));
        QCOMPARE(y.yol, o.yol(QStringLiteral("Hesap_Plani/hesap_plani_Plan 2026.xlsx")));
        QCOMPARE(y.silinen, QStringList{QStringLiteral("hesap_plani_eski.xlsx")});
        QVERIFY(!o.var(QStringLiteral("hesap_plani_eski.xlsx")));
        QVERIFY(QFileInfo(y.yedek).fileName().startsWith(QStringLiteral("HesapPlani_")));
    }

    // A chart saved as .xls behind a cover sheet (LibreOffice's, tests/Banka_Aktarim/veri) is
    // taken: it lands under its own name, the company's chart reads from it, and the upload
    // says which sheet was read.
    void xls_plan_yukleme() {
        Ortam o;
        const QString kaynak = QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/veri/plan_libreoffice.xls");
        QFile f(kaynak);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const firma::Yukleme y = firma::hesap_plani_ekle(F, o.ham_secilen("Plan.xls", f.readAll()));
        QCOMPARE(y.yol, o.yol(QStringLiteral("Hesap_Plani/hesap_plani_Plan.xls")));
        QCOMPARE(y.bilgi, QStringLiteral("'Hesap Planı' sayfası okundu"));
        QCOMPARE(fis_ortak::plan_oku(o.f->dizin()).ad(QStringLiteral("100.01")), QStringLiteral("MERKEZ KASA"));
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
        const QString secilen = test_destek::plan_xlsx_yaz(o.yol(QStringLiteral("Hesap_Plani/Plan.xlsx")), QStringLiteral("plan"));
        const firma::Yukleme y = firma::hesap_plani_ekle(F, secilen);
        QCOMPARE(y.yol, o.yol(QStringLiteral("Hesap_Plani/hesap_plani_Plan.xlsx")));
        QVERIFY(QFileInfo::exists(secilen));
        QVERIFY(QFileInfo::exists(y.yol));
        QCOMPARE(y.silinen, QStringList());
    }

    // An account code that cannot name a folder (climbing out, a separator, far too long) is
    // refused with the account code's sentence before any folder is made, and writes nothing.
    void guvensiz_hesap_kodu_data() {
        QTest::addColumn<QString>("kod");
        QTest::newRow("üst klasör") << "..";
        QTest::newRow("ayraç") << "102/../../x";
        QTest::newRow("5000 hane") << QString(5000, QLatin1Char('7'));
    }
    void guvensiz_hesap_kodu() {
        QFETCH(QString, kod);
        Ortam o;
        firma::BankaHesabi h;
        h.kod = kod;
        h.ana = false;
        const QString ana = o.f->dosya_yaz(QStringLiteral("Banka_Ekstresi/ana.pdf"), "ana");
        const QString cumle = firma::gecersiz_hesap_kodu_cumlesi(kod);
        QCOMPARE(durus([&] { firma::ekstre_ekle(F, o.secilen("x.pdf", "x"), h); }), cumle);
        QCOMPARE(durus([&] { firma::muavin_ekle(F, o.secilen("m.xlsx", "m"), kod); }), cumle);
        QVERIFY(!durus([&] { firma::ekstre_kaldir(F, h); }).isEmpty());
        QVERIFY(QFileInfo::exists(ana));
        QVERIFY(!o.var(QStringLiteral("x.pdf")));
        QVERIFY(!o.var(QStringLiteral("m.xlsx")));
        QVERIFY(!QFileInfo::exists(QDir(o.kok.veri_koku()).filePath(QStringLiteral("Firmalar/x.pdf"))));
        for (const char* klasor : {"Banka_Ekstresi", "Muavin"})
            QCOMPARE(QDir(o.yol(QString::fromLatin1(klasor))).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    // A safety zip that cannot be written refuses the replacement and the removal: the old
    // input, its outputs and the whole data root stay as they were, no waiting copy is left.
    void yedek_alinamazsa_data() {
        QTest::addColumn<QString>("islem");
        QTest::newRow("hesap planı") << "plan";
        QTest::newRow("ana hesabın ekstresi") << "ana";
        QTest::newRow("ek hesabın ekstresi") << "ek";
        QTest::newRow("ekstre kaldırma") << "kaldir";
        QTest::newRow("ana ekstreyi kaldırma") << "ana_kaldir";
        QTest::newRow("muavin") << "muavin";
    }
    void yedek_alinamazsa() {
        QFETCH(QString, islem);
        Ortam o;
        eskileri_kur(o);
        yedegi_engelle();
        const auto once = test_destek::agac_ozeti(o.kok.veri_koku());
        QCOMPARE(islem_yap(o, islem), firma::YEDEK_ALINAMADI);
        QCOMPARE(test_destek::agac_ozeti(o.kok.veri_koku()), once);
    }

    // A link planted in the company (a folder, a record file, or the company folder itself
    // moved out with a link left in its place): nothing outside changes. What would have to be
    // reached through the link is refused with the sentence naming it, and nothing in the data
    // root changes either; an operation that needs nothing behind it goes on and leaves it.
    void baglanti_data() {
        QTest::addColumn<QString>("konum");  // relative to the company folder; "." the folder itself
        QTest::addColumn<QString>("islem");
        QTest::addColumn<bool>("ret");
        const QString ek = QStringLiteral("Banka_Ekstresi/") + IKI;
        for (const char* islem : {"ana", "ek", "kaldir"}) {
            for (const char* konum : {"Fis_Raporu", "Kullanici_Sablonlari", "Banka_Ekstresi", "."})
                QTest::addRow("%s · %s", konum, islem) << QString(konum) << QString(islem) << true;
            QTest::addRow("%s · %s", qPrintable(ek), islem) << ek << QString(islem) << (qstrcmp(islem, "ana") != 0);
            QTest::addRow("virman defteri · %s", islem) << "Fis_Raporu/virman_defteri.json" << QString(islem) << false;
        }
        QTest::newRow(". · plan") << "." << "plan" << true;
        QTest::newRow(". · muavin") << "." << "muavin" << true;
    }
    void baglanti() {
        QFETCH(QString, konum);
        QFETCH(QString, islem);
        QFETCH(bool, ret);
        Ortam o;
        eskileri_kur(o);
        const QString bag = konum == QLatin1String(".") ? o.dizin() : o.yol(konum);
        const QString dis = o.kok.yol(QStringLiteral("baglanti_hedefi"));
        QVERIFY(test_destek::baglantiya_cevir(QFileInfo(bag).absolutePath(), QFileInfo(bag).fileName(),
                                              QDir(dis).filePath(QFileInfo(bag).fileName())));
        (void)o.secilen("mayis.pdf", "mayis");
        const auto dis_once = test_destek::agac_ozeti(dis);
        const auto veri_once = test_destek::agac_ozeti(o.kok.veri_koku());
        QVERIFY(!dis_once.isEmpty());

        const QString cumle = islem_yap(o, islem);
        QCOMPARE(test_destek::agac_ozeti(dis), dis_once);
        if (ret) {
            QCOMPARE(cumle, temizlik::DISARI_UZANIYOR.arg(QDir::toNativeSeparators(bag)));
            QCOMPARE(test_destek::agac_ozeti(o.kok.veri_koku()), veri_once);
        } else {
            QCOMPARE(cumle, QString());
            QCOMPARE(altyapi::girdi_turu(bag), std::optional(altyapi::GirdiTuru::Baglanti));
        }
    }

    // A name that is long, and longer in bytes than in letters, still fits its folder: the
    // waiting copy shortens its own name, not the statement's.
    void uzun_ad() {
        Ortam o;
        eskileri_kur(o);
        const QString ad = QString(10, QChar(0x015F)) + QString(230, u'a') + QStringLiteral(".pdf");  // 244 letters
        QCOMPARE(ad.size(), 244);
        const firma::Yukleme y = firma::ekstre_ekle(F, o.secilen(ad, "uzun"));
        QCOMPARE(y.yol, o.yol(QStringLiteral("Banka_Ekstresi/") + ad));
        QCOMPARE(y.silinen, QStringList{QStringLiteral("nisan.pdf")});
        QStringList kalan = QDir(o.yol(QStringLiteral("Banka_Ekstresi"))).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(kalan, QStringList{ad});
    }

    // The replacement run by a child process killed (kill -9) after each of its steps, and at
    // moments spread over its whole run: the account always has a statement, the old one or the
    // new one, whole; and the next upload after a kill replaces it cleanly.
    void oldurulen_degisim() {
        QStringList adimlar;
        qint64 sure = 0;
        {
            BuyukFirma b;
            Cocuk c(b.kaynak, 0);
            QVERIFY(c.bekle("BASLA"));
            QElapsedTimer t;
            t.start();
            QVERIFY2(c.bekle("BITTI"), qPrintable(c.satirlar.join(u'\n')));
            sure = t.elapsed();
            for (const QString& s : c.satirlar)
                if (s.startsWith(QLatin1String("ADIM "))) adimlar << s.mid(5);
            b.ekstresi_var(QStringLiteral("tam çalışma"));
        }
        for (const char* adim : {"kopya", "yedek", "yerine", "silme", "ciktilar"})
            QVERIFY2(adimlar.contains(QString::fromLatin1(adim)), adim);

        // After each step.
        for (int n = 1; n <= adimlar.size(); ++n) {
            BuyukFirma b;
            b.ekstresi_var(QStringLiteral("önce"));
            Cocuk c(b.kaynak, n);
            QVERIFY2(c.bekle("DUR"), qPrintable(c.satirlar.join(u'\n')));
            c.oldur();
            b.ekstresi_var(QStringLiteral("%1. adımdan sonra (%2)").arg(n).arg(adimlar[n - 1]));
            const firma::Yukleme y = firma::ekstre_ekle(F, b.kaynak);
            QCOMPARE(QDir(b.yol(QStringLiteral("Banka_Ekstresi"))).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("mayis.pdf")});
            QCOMPARE(y.yol, b.yol(QStringLiteral("Banka_Ekstresi/mayis.pdf")));
        }

        // At moments spread from the start to the end of the run; where the kill lands does
        // not matter, the statement must be there every time.
        constexpr int ANLAR = 16;
        for (int i = 0; i < ANLAR; ++i) {
            BuyukFirma b;
            Cocuk c(b.kaynak, 0);
            QVERIFY(c.bekle("BASLA"));
            QThread::msleep(quint64(sure * i / ANLAR));
            c.oldur();
            const QString an = QStringLiteral("%1 ms sonra").arg(sure * i / ANLAR);
            b.ekstresi_var(an);
            // A safety zip is whole or absent; what else the kill left goes with the next upload.
            const QString klasor = b.yol(QStringLiteral("Banka_Ekstresi"));
            for (const QString& ad : artiklar(klasor))
                QVERIFY2(ad.endsWith(QLatin1String(".yukleniyor")) || ad.contains(QLatin1String(".zip.tmp")),
                         qPrintable(an + u' ' + ad));
            (void)firma::ekstre_ekle(F, b.kaynak);
            QCOMPARE(artiklar(klasor), QStringList());
        }
    }

    // What killed uploads left (a waiting copy of another name, a zip temporary no writer holds,
    // an empty zip whose name a writer of the past reserved) goes with the next operation on
    // the account; the safety zips that are whole stay.
    void yarim_kalanlar_data() {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("klasor");
        QTest::newRow("ana") << "ana" << "Banka_Ekstresi";
        QTest::newRow("ek") << "ek" << QString(QStringLiteral("Banka_Ekstresi/") + IKI);
        QTest::newRow("kaldir") << "kaldir" << QString(QStringLiteral("Banka_Ekstresi/") + IKI);
        QTest::newRow("plan") << "plan" << "Hesap_Plani";
    }
    void yarim_kalanlar() {
        QFETCH(QString, islem);
        QFETCH(QString, klasor);
        Ortam o;
        eskileri_kur(o);
        eskit(o.f->dosya_yaz(klasor + QStringLiteral("/yeni.xlsx.yukleniyor"), "yarım"));
        const QDir s(temizlik::SILINEN_DIZINI());
        QVERIFY(QDir().mkpath(s.path()));
        const QString butun = temizlik::guvenlik_yedegi({o.yol(QStringLiteral("Muavin/eski_muavin.xlsx"))}, o.dizin(),
                                                        QStringLiteral("Onceki"));
        QVERIFY(!butun.isEmpty());
        for (const char* ad : {"Ekstre_20260101_000000.zip", "Ekstre_20260101_000001.zip.tmp.k3j2h1"}) {
            QFile f(s.filePath(QString::fromLatin1(ad)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (QByteArray(ad).contains(".tmp")) f.write("PK yarım");
            f.close();
            eskit(f.fileName());
        }
        QCOMPARE(artiklar(o.yol(klasor)).size(), 3);

        QCOMPARE(islem_yap(o, islem), QString());
        QCOMPARE(artiklar(o.yol(klasor)), QStringList());
        QVERIFY(QFileInfo::exists(butun));
    }

    // A file the engine's reader cannot read replaces nothing: a damaged workbook, a damaged
    // PDF, a workbook without the columns its reader needs. The upload is refused with the
    // reader's sentence under "… okunamadı: <name>", every file of the data root is as it was,
    // and the company's inputs as its page sees them are the same.
    void okunamayan_girdi_data() {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QByteArray>("icerik");  // empty: a workbook of the wrong kind (test_destek)
        QTest::addColumn<QString>("bas");
        const QByteArray bozuk_zip = QByteArray("PK\x03\x04", 4) + QByteArray(300, 'x');
        QTest::newRow("ana ekstre, bozuk xlsx") << "ana" << "mayis.xlsx" << bozuk_zip << "Ekstre okunamadı: mayis.xlsx\n\n";
        QTest::newRow("ek ekstre, bozuk xlsx") << "ek" << "mayis.xlsx" << bozuk_zip << "Ekstre okunamadı: mayis.xlsx\n\n";
        QTest::newRow("ana ekstre, bozuk pdf") << "ana" << "mayis.pdf" << QByteArray("%PDF-1.4\nbozuk") << "Ekstre okunamadı: mayis.pdf\n\n";
        QTest::newRow("ana ekstre, metin xls") << "ana" << "mayis.xls" << QByteArray("düz metin") << "Ekstre okunamadı: mayis.xls\n\n";
        // A PDF that is no statement: refused naming what it looks like.
        QFile fatura(QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/pdf_korpusu/fatura.pdf"));
        QVERIFY(fatura.open(QIODevice::ReadOnly));
        QTest::newRow("ana ekstre, fatura pdf")
            << "ana" << "fatura.pdf" << fatura.readAll()
            << "Ekstre okunamadı: fatura.pdf\n\nBu PDF bir banka ekstresi gibi görünmüyor: bir fatura ('e-Arşiv Fatura' yazıyor)";
        QTest::newRow("ekstre, başlıksız xlsx") << "ana" << "Plan mayis.xlsx" << QByteArray() << "Ekstre okunamadı: Plan mayis.xlsx\n\n";
        QTest::newRow("hesap planı, bozuk xlsx") << "plan" << "Plan.xlsx" << bozuk_zip << "Hesap planı okunamadı: Plan.xlsx\n\n";
        QTest::newRow("hesap planı, metin xlsx") << "plan" << "Plan.xlsx" << QByteArray("HESAP KODU;HESAP ADI") << "Hesap planı okunamadı: Plan.xlsx\n\n";
        QTest::newRow("muavin, bozuk xlsx") << "muavin" << "muavin.xlsx" << bozuk_zip << "Muavin okunamadı: muavin.xlsx\n\n";
        QTest::newRow("muavin, ekstre xlsx") << "muavin" << "hareketler.xlsx" << QByteArray() << "Muavin okunamadı: hareketler.xlsx\n\n";
    }
    void okunamayan_girdi() {
        QFETCH(QString, islem);
        QFETCH(QString, ad);
        QFETCH(QByteArray, icerik);
        QFETCH(QString, bas);
        Ortam o;
        o.f->kural_yaz(FirmaKurucu::ana_kural(IKI, QStringLiteral("Ek Banka - TR01"), QStringLiteral("320.99"), F,
                                              QStringLiteral("2")),
                       QStringLiteral("banka_aktarim_kurallari_ek_banka.json"));
        o.f->plan_yaz({{ANA, QStringLiteral("ANA BANKA")}, {IKI, QStringLiteral("EK BANKA")}});
        o.f->ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 3), QStringLiteral("KIRA"), -250.0}}));
        test_destek::ekstre_xlsx_yaz(o.yol(QStringLiteral("Banka_Ekstresi/") + IKI + QStringLiteral("/iki.xlsx")),
                                     QStringLiteral("iki"));
        test_destek::muavin_girdisi_yaz(o.yol(QStringLiteral("Muavin/muavin_nisan.xlsx")), QStringLiteral("nisan"));
        o.cikti(F + QStringLiteral("_banka_aktarim_2026-04.xlsx"));
        o.cikti(F + QStringLiteral("_banka_aktarim_2026-04__") + IKI + QStringLiteral(".xlsx"));
        o.f->dosya_yaz(fis_ortak::FIRMA_KILIT_ADI, {});
        // A workbook of another kind: a chart is no statement, a statement no chart or sub-ledger.
        const QString kaynak = !icerik.isEmpty() ? o.ham_secilen(ad, icerik)
                               : islem == QLatin1String("ana")
                                   ? test_destek::plan_xlsx_yaz(QDir(o.disari.path()).filePath(ad), QStringLiteral("x"))
                                   : test_destek::ekstre_xlsx_yaz(QDir(o.disari.path()).filePath(ad), QStringLiteral("x"));
        firma::onbellekleri_dus(F);
        const firma::Firma once = firma::firma_bilgisi(F);
        const auto agac = test_destek::agac_ozeti(o.kok.veri_koku());
        QVERIFY(!once.ekstre_yolu.isEmpty() && !once.plan_yolu.isEmpty());

        QString cumle;
        try {
            if (islem == QLatin1String("plan")) firma::hesap_plani_ekle(F, kaynak);
            else if (islem == QLatin1String("ana")) firma::ekstre_ekle(F, kaynak);
            else if (islem == QLatin1String("ek")) firma::ekstre_ekle(F, kaynak, ek_hesap());
            else firma::muavin_ekle(F, kaynak);
            QFAIL("okunamayan dosya yüklendi");
        } catch (const DegerHatasi& e) {
            cumle = e.cumle();
        }
        QVERIFY2(cumle.startsWith(bas), qPrintable(cumle));
        QVERIFY2(cumle.size() > bas.size(), qPrintable(cumle));  // the reader's own sentence follows
        QCOMPARE(test_destek::agac_ozeti(o.kok.veri_koku()), agac);
        firma::onbellekleri_dus(F);
        const firma::Firma sonra = firma::firma_bilgisi(F);
        QCOMPARE(sonra.eksikler, once.eksikler);
        QCOMPARE(sonra.okunamayanlar, once.okunamayanlar);
        QCOMPARE(sonra.plan_yolu, once.plan_yolu);
        QCOMPARE(sonra.ekstre_yolu, once.ekstre_yolu);
        QVERIFY(sonra.banka_hesaplari == once.banka_hesaplari);
    }

    // A PDF statement whose layout no reader knows yet is refused as its run would refuse it,
    // with the reader's sentence (its layout is defined from the file): the old statement stays.
    void taninmayan_pdf_reddedilir() {
        Ortam o;
        firma::ekstre_ekle(F, o.secilen("nisan.pdf", "nisan"));
        const QString kaynak = o.ham_secilen("mayis.pdf", test_destek::kucuk_pdf(QStringLiteral("tanimsiz duzen")));
        const QString cumle = durus([&] { firma::ekstre_ekle(F, kaynak); });
        QVERIFY2(cumle.startsWith(QStringLiteral("Ekstre okunamadı: mayis.pdf\n\nPDF ekstre okunamadı:")), qPrintable(cumle));
        QVERIFY(o.var(QStringLiteral("Banka_Ekstresi/nisan.pdf")));
        QVERIFY(!o.var(QStringLiteral("Banka_Ekstresi/mayis.pdf")));
    }

    // The upload reads the statement as the run will: no movement read is refused with the row
    // and what stands in it, the old statement staying; the reader's notes come back with the
    // upload; a table of another format is named with what to do.
    void okuyucu_yuklemede_konusur_data() {
        QTest::addColumn<QList<QStringList>>("satirlar");
        QTest::addColumn<QString>("cumle");  // the refusal's start, or empty for an upload
        QTest::addColumn<QString>("not_");   // for an upload, a note it brings
        const QStringList baslik{"Tarih", "Açıklama", "Tutar", "Bakiye"};
        QTest::newRow("okunmayan tarih")
            << QList<QStringList>{baslik, {"1 Nsn 2026", "KIRA", "-250,00", "750,00"}, {"2 Nsn 2026", "EFT", "5,00", "755,00"}}
            << "Ekstre okunamadı: ekstre.xlsx\n\nExcel ekstresinin 2. satırındaki tarih '1 Nsn 2026' bir gün olarak "
               "okunamadı"
            << "";
        QTest::newRow("hareketsiz") << QList<QStringList>{baslik} << "Ekstre okunamadı: ekstre.xlsx\n\nEkstrede hiç hareket satırı yok"
                                    << "";
        QTest::newRow("eksi borclar")
            << QList<QStringList>{{"Tarih", "Açıklama", "Borç", "Alacak", "Bakiye"},
                                  {"01.04.2026", "KIRA", "-100,00", "", "900,00"},
                                  {"02.04.2026", "EFT", "", "250,00", "1.150,00"},
                                  {"03.04.2026", "MASRAF", "-50,00", "", "1.100,00"}}
            << "" << "borç sütunundaki eksi tutarlar çıkış olarak okundu";
    }
    void okuyucu_yuklemede_konusur() {
        QFETCH(QList<QStringList>, satirlar);
        QFETCH(QString, cumle);
        QFETCH(QString, not_);
        Ortam o;
        o.f->plan_yaz({{ANA, QStringLiteral("ANA BANKA")}});
        o.f->ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 3), QStringLiteral("KIRA"), -250.0}}));
        o.f->dosya_yaz(fis_ortak::FIRMA_KILIT_ADI, {});
        const QString kaynak = QDir(o.disari.path()).filePath(QStringLiteral("ekstre.xlsx"));
        altyapi::XlsxYazici y;
        const int s = y.sayfa_ekle(QStringLiteral("Hareketler"));
        for (int r = 0; r < satirlar.size(); ++r)
            for (int c = 0; c < satirlar[r].size(); ++c)
                if (!satirlar[r][c].isEmpty()) y.yaz(s, r + 1, c + 1, altyapi::HucreDegeri::metin(satirlar[r][c]));
        QVERIFY(y.kaydet(kaynak));
        firma::onbellekleri_dus(F);
        const auto agac = test_destek::agac_ozeti(o.kok.veri_koku());
        if (!cumle.isEmpty()) {
            QString c;
            try {
                firma::ekstre_ekle(F, kaynak);
            } catch (const DegerHatasi& e) {
                c = e.cumle();
            }
            QVERIFY2(c.startsWith(cumle), qPrintable(c));
            QVERIFY2(!c.contains(QStringLiteral("internet şubesinden")) || c.contains(QStringLiteral("hiç hareket")),
                     qPrintable(c));
            QCOMPARE(test_destek::agac_ozeti(o.kok.veri_koku()), agac);
            return;
        }
        const firma::Yukleme yuk = firma::ekstre_ekle(F, kaynak);
        QVERIFY2(yuk.bilgi.startsWith(QStringLiteral("Excel ekstresinde ")) && yuk.bilgi.contains(not_), qPrintable(yuk.bilgi));
    }

    void baska_bicimli_tablo() {
        Ortam o;
        const QString ods = durus([&] { firma::ekstre_ekle(F, o.secilen("mayis.ods", "x")); });
        QVERIFY2(ods.startsWith(QStringLiteral("Ekstre PDF ya da Excel olmalı (.pdf / .xls / .xlsx), seçilen dosya: mayis.ods\n\n"
                                               "'mayis.ods' bir OpenDocument (LibreOffice Calc) tablosu")) &&
                     ods.contains(QStringLiteral("\n  Çözüm: ")),
                 qPrintable(ods));
        const QString csv = durus([&] { firma::ekstre_ekle(F, o.secilen("mayis.csv", "x")); });
        QVERIFY2(csv.contains(QStringLiteral("'mayis.csv' bir CSV")) && csv.contains(QStringLiteral("\n  Çözüm: ")),
                 qPrintable(csv));
        // Put in the statement folder by hand, the run names it as what it is.
        o.f->dosya_yaz(QStringLiteral("Banka_Ekstresi/mayis.ods"), "x");
        const QString bul = durus([&] { banka_aktarim::ekstre_bul(o.dizin(), {}); });
        QVERIFY2(bul.startsWith(QStringLiteral("HATA: 'mayis.ods' bir OpenDocument")), qPrintable(bul));
    }

    void eksik_dosya() {
        Ortam o;
        const QString yok = o.yol(QStringLiteral("yok.pdf"));
        QCOMPARE(durus([&] { firma::ekstre_ekle(F, yok); }), QStringLiteral("Dosya bulunamadı: ") + yok);
        QCOMPARE(durus([&] { firma::ekstre_ekle(F, o.secilen("a.txt", "x")); }),
                 QStringLiteral("Ekstre PDF ya da Excel olmalı (.pdf / .xls / .xlsx), seçilen dosya: a.txt"));
    }
};

KALEMTO_TEST_ANA(int argc, char** argv) {
    if (argc >= 2 && qstrcmp(argv[1], COCUK_KIPI) == 0) return ekstre_degistir_kipi(argc, argv);
    QCoreApplication uygulama(argc, argv);
    TstFirmaYukleme t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_firma_yukleme.moc"
