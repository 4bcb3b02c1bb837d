// Files dropped on the company page, on real offscreen widgets with drags built from URL lists:
// the kinds by name, which drags are taken, where several files, photos and archives go (the
// bulk window, the Z report, free voucher and business-ledger tabs), and single statements,
// charts and sub-ledgers loaded onto the account their identity names, through the question,
// the account list or the bank account dialog, each of which can be cancelled. A broken file
// on every path that brings a statement, a chart or a sub-ledger ("Ekstre Değiştir", "Yeni
// Ekstre", a drop, the chart and sub-ledger uploads, the company list's chart, the bulk window)
// is refused and leaves the company byte-identical with its step strip.
#include "Altyapi/para.h"
#include "Altyapi/xlsx_yazici.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/diyalog_ekstre_toplu.h"
#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/firma/toplu_ekstre.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "girdi_fikstur.h"
#include "klasor_ozeti.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;

namespace {

using test_destek::klasor_ozeti;
using test_destek::ozet_farki;

// A window that takes notices, around the page.
struct Pencere : QWidget, parca_bildirim::BildirimAlicisi {
    QStringList notlar;  // "LEVEL|message"
    EkranFirma* sayfa;
    Pencere() {
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        sayfa = new EkranFirma(this);
        d->addWidget(sayfa);
        resize(1280, 760);
    }
    void bildir(const QString& mesaj, const QString& seviye) override { notlar << seviye + u'|' + mesaj; }
};

struct Ortam : PencereKoku {
    QString gelen;
    Ortam() {
        gelen = kok.yol(QStringLiteral("gelen"));
        QDir().mkpath(gelen);
        cekirdek::ayarlar::ekstre_sonrasi_calistir_ayarla(true);
    }
    QString kur(const QString& ad, bool iki_banka = false) {
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), ad, sn::TOHUM, iki_banka);
        return K.kuruldu ? K.dizin : QString();
    }
    QString dosya(const QString& ad, const QByteArray& icerik = "x") const {
        const QString yol = QDir(gelen).filePath(ad);
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(icerik);
        return yol;
    }
    // A small statement showing `iban` (none: an empty IBAN cell).
    QString ekstre(const QString& ad, const QString& iban, int gun = 3) const {
        QList<sn::Hareket> h{{QDate(2026, 5, gun), QStringLiteral("KIRA ODEMESI"), -1500, 0},
                             {QDate(2026, 5, gun + 1), QStringLiteral("MAAS ODEMESI"), -800, 0}};
        sn::_zinciri_kur(h, 20000);
        return sn::ekstre_yaz(QDir(gelen).filePath(ad), h, iban);
    }
};

QMimeData* veri(const QStringList& yollar) {
    auto* m = new QMimeData;
    QList<QUrl> u;
    for (const QString& y : yollar) u << QUrl::fromLocalFile(y);
    m->setUrls(u);
    return m;
}

bool surukle(EkranFirma* e, const QStringList& yollar) {
    std::unique_ptr<QMimeData> m(veri(yollar));
    QDragEnterEvent g(QPoint(20, 20), Qt::CopyAction, m.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(e, &g);
    return g.isAccepted();
}

// Enters and drops; waits until the page has handled the drop. False when the drag was refused.
bool birak(EkranFirma* e, const QStringList& yollar) {
    if (!surukle(e, yollar)) return false;
    std::unique_ptr<QMimeData> m(veri(yollar));
    const int once = e->birakma_sayisi;
    QDropEvent d(QPointF(20, 20), Qt::CopyAction, m.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(e, &d);
    const bool islendi = QTest::qWaitFor([&] { return e->birakma_sayisi > once; }, 60000);
    return d.isAccepted() && islendi;
}

bool hazir(QWidget& w) {
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

QStringList dosyalar(const QString& klasor) { return QDir(klasor).entryList(QDir::Files, QDir::Name); }

const QString ISLETME_REDDI = QStringLiteral(
    "ISLETME işletme defteri tutuyor: banka ekstresi ve fatura listesi bu firmada işlenmez (Z raporu FOTOĞRAFI kabul "
    "edilir). Hesap planını Firma Yönetimi'nden yükleyebilir, defter türünü 'Düzenle…' ile değiştirebilirsiniz.");

// The file chooser answers with a chosen path while this lives.
struct Secici {
    ~Secici() { dosya_secici::kanca() = {}; }
    void sec(const QString& yol) {
        dosya_secici::kanca() = [yol](QWidget*, const QString&, const QString&, const QString&, bool) {
            return QStringList{yol};
        };
    }
};

// Puts `dosya` on the account `kod` by the road `yol`: "degistir" its row's "Ekstre Değiştir",
// "yeni" the detail's "Yeni Ekstre" (its question answered by archiving), "birak" dropped on the
// page. False when the road failed: the question not asked, the drop refused or unhandled.
bool ekstre_yolundan(const QString& yol, EkranFirma* e, Secici& secici, const QString& kod, const QString& dosya) {
    if (yol == QLatin1String("degistir")) {
        secici.sec(dosya);
        e->sekme_bankalar->_ekstre_yukle(kod);
        return true;
    }
    if (yol == QLatin1String("yeni")) {
        const auto soru = kutuyu_yanitla::dugme(QStringLiteral("Geçmişe Al ve Devam"));
        secici.sec(dosya);
        e->sekme_bankalar->_yeni_ekstre();
        return soru->goruldu;
    }
    return birak(e, {dosya});
}

// A workbook cut off after its first bytes, outside the company: no reader opens it.
QString bozuk(const Ortam& o, const QString& ad) {
    return o.dosya(ad, QByteArray("PK\x03\x04\x14\x00\x00\x00", 8) + QByteArray(40, 'x'));
}

// The step strip as the user sees it: each step's state, caption, tooltip and whether it can
// be pressed, then the next step.
QStringList adim_seridi_metni(const EkranFirma* e) {
    QStringList l;
    for (const QString& k : parca_adimlar::ANAHTARLAR) {
        const QPushButton* d = e->adim_seridi->dugme(k);
        l << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(k, e->adim_seridi->durum(k), d ? d->text() : QString(), d ? d->toolTip() : QString(),
                      d && d->isEnabled() ? QStringLiteral("etkin") : QStringLiteral("kapalı"));
    }
    l << e->adim_seridi->sonraki_adim << e->sonraki_adim->text();
    return l;
}

// A file of the account-identity fixtures (tests/Banka_Aktarim/fikstur/hesap_kimligi/uret.py).
QString kimlik_fiksturu(const QString& ad) {
    return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/hesap_kimligi/") + ad;
}

// The voucher lines of a run: account, debit, credit and description.
QStringList fis_satirlari(const banka_aktarim::UretimSonucu& u) {
    QStringList l;
    for (const auto& c : u.fis_satirlari)
        l << QStringLiteral("%1|%2|%3|%4").arg(c.kod, altyapi::para(c.borc), altyapi::para(c.alacak), c.detay);
    return l;
}

// What the command line gives for `yol` in place of the sample company's statement: its voucher
// lines, or its stop; the company's own statement and outputs are put back afterwards.
std::pair<QStringList, QString> komut_satirinda(const QString& dizin, const QString& yol) {
    const QDir ekstreler(dizin + QStringLiteral("/Banka_Ekstresi"));
    const QString kendi = ekstreler.filePath(QStringLiteral("hesap_hareketleri.xlsx"));
    const QString yedek = dizin + QStringLiteral("/../kendi_ekstresi.xlsx");
    QFile::remove(yedek);
    QFile::rename(kendi, yedek);
    const QString yerinde = ekstreler.filePath(QFileInfo(yol).fileName());
    QFile::copy(yol, yerinde);
    banka_aktarim::ekstre_onbellegi_dus();
    std::pair<QStringList, QString> sonuc;
    try {
        sonuc.first = fis_satirlari(banka_aktarim::uret(sn::DEMO_ADI));
    } catch (const altyapi::MotorDurdu& d) {
        sonuc.second = d.cumle();
    }
    QFile::remove(yerinde);
    QFile::rename(yedek, kendi);
    banka_aktarim::ekstre_onbellegi_dus();
    fm::onbellekleri_dus(sn::DEMO_ADI);
    cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI);
    return sonuc;
}

// The texts the bank accounts tab shows, its layout settled (a summary line is written for the
// width it is given).
QStringList banka_sekmesi_metni(const EkranFirma* e) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QStringList l = adim_seridi_metni(e);
    for (const QLabel* k : e->sekme_bankalar->findChildren<QLabel*>()) {
        // A narrow label's whole text: what it shows depends on the width it was given.
        const auto* dar = qobject_cast<const bicim::EtiketDar*>(k);
        if (const QString t = dar ? dar->tamMetin() : k->text(); !t.isEmpty()) l << t;
    }
    return l;
}

} // namespace

class TstEkranFirmaBirakma : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(bicim::STIL); }
    // Every box is answered: one no test armed an answer for is closed and named in cleanup.
    void init() {
        arayuz::modal::kanca() = kutuyu_yanitla::kapida;
        kutuyu_yanitla::yanitsizlar().clear();
    }
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(", "))); }

    void birakilan_turu_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("tur");
        QTest::newRow("hareketler") << "/a/Hesap Hareketleri.xlsx" << "ekstre";
        QTest::newRow("xls") << "/a/rapor.xls" << "ekstre";
        QTest::newRow("plan") << "/a/Hesap Planı 2026.xlsx" << "plan";
        QTest::newRow("plan xls") << "/a/hesap_plani.xls" << "plan";
        QTest::newRow("muavin xls") << "/a/muavin (1).xls" << "muavin";
        QTest::newRow("belirsiz") << "/a/rapor.xlsx" << "belirsiz";
        QTest::newRow("hesap özeti boşluklu") << "/a/Hesap Özeti.xlsx" << "belirsiz";
        QTest::newRow("hesapözeti bitişik") << "/a/HesapÖzeti.xlsx" << "ekstre";
        QTest::newRow("ekstre büyük harf") << "/a/EKSTRE_Mayıs.XLSX" << "ekstre";
        QTest::newRow("klasör adı sayılmaz") << "/Hesap Planı/rapor.xlsx" << "belirsiz";
        QTest::newRow("foto") << "/a/IMG_0001.JPG" << "zfoto";
        QTest::newRow("arşiv") << "/a/fisler.7z" << "zfoto";
        QTest::newRow("webp") << "/a/z.webp" << "zfoto";
        QTest::newRow("pdf") << "/a/ekstre.PDF" << "ekstre";
        QTest::newRow("metin") << "/a/notlar.txt" << "";
        QTest::newRow("csv") << "/a/liste.csv" << "";
    }
    void birakilan_turu() {
        QFETCH(QString, yol);
        QFETCH(QString, tur);
        QCOMPARE(arayuz::birakilan_turu(yol), tur);
    }

    // Which drags the page takes: none without a company; one acceptable file alone or several
    // acceptable files; never two URLs of which one is acceptable, a folder or an unknown kind.
    // A business-ledger company takes photos only and says why it refuses anything else.
    void kabul() {
        Ortam o;
        QVERIFY(!o.kur(sn::DEMO_ADI).isEmpty());
        QVERIFY(cekirdek::defter::yaz(o.kur(QStringLiteral("ISLETME")), cekirdek::defter::ISLETME));
        const QString pdf = o.dosya(QStringLiteral("a.pdf"));
        const QString pdf2 = o.dosya(QStringLiteral("b.pdf"));
        const QString txt = o.dosya(QStringLiteral("notlar.txt"));
        const QString foto = o.dosya(QStringLiteral("z.jpg"));
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        QSignalSpy bilgi(e, &EkranFirma::bilgi);
        QVERIFY(!surukle(e, {pdf}));
        e->firmayi_ac(sn::DEMO_ADI);
        QVERIFY(surukle(e, {pdf}));
        QVERIFY(surukle(e, {pdf, pdf2}));
        QVERIFY(surukle(e, {pdf, foto}));
        QVERIFY(!surukle(e, {pdf, txt}));
        QVERIFY(!surukle(e, {txt}));
        QVERIFY(!surukle(e, {o.gelen}));
        QVERIFY(!surukle(e, {o.gelen + QStringLiteral("/yok.pdf")}));
        QCOMPARE(bilgi.count(), 0);

        e->firmayi_ac(QStringLiteral("ISLETME"));
        QVERIFY(!surukle(e, {pdf}));
        QCOMPARE(bilgi.count(), 1);
        QCOMPARE(bilgi.last().at(0).toString(), ISLETME_REDDI);
        QVERIFY(!surukle(e, {foto, pdf}));
        QCOMPARE(bilgi.count(), 2);
        QVERIFY(surukle(e, {foto}));
        QVERIFY(!surukle(e, {txt}));
        QCOMPARE(bilgi.count(), 2);
        // A refused drop never arrives: nothing is read, nothing is loaded.
        QVERIFY(!birak(e, {pdf}));
    }

    // Several files open the bulk window; photos go alone, to the Z report tab or to the free
    // voucher tab while it is in front; business-ledger photos go to the expense reading while
    // GİDERLER is shown, else to the Z input tab.
    void dagitim() {
        Ortam o;
        const QString dizin = o.kur(sn::DEMO_ADI, true);
        QVERIFY(!dizin.isEmpty());
        QVERIFY(cekirdek::defter::yaz(o.kur(QStringLiteral("ISLETME")), cekirdek::defter::ISLETME));
        const QString pdf = o.dosya(QStringLiteral("a.pdf"));
        const QString pdf2 = o.dosya(QStringLiteral("b.pdf"));
        const QString foto = o.dosya(QStringLiteral("fis.png"));
        const QString zip = o.dosya(QStringLiteral("fisler.zip"));
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        QSignalSpy toplu(e, &EkranFirma::toplu_yukleme_istendi);
        QSignalSpy serbest(e, &EkranFirma::serbest_okuma_istendi);
        QSignalSpy z(e, &EkranFirma::z_okuma_istendi);
        QSignalSpy gider(e, &EkranFirma::gider_okuma_istendi);
        const QStringList ekstre_once = dosyalar(dizin + QStringLiteral("/Banka_Ekstresi"));

        QVERIFY(birak(e, {pdf, pdf2}));
        QCOMPARE(toplu.count(), 1);
        QCOMPARE(toplu.at(0).at(0).toString(), sn::DEMO_ADI);
        QCOMPARE(toplu.at(0).at(1).toStringList(), (QStringList{pdf, pdf2}));

        QVERIFY(birak(e, {pdf, foto}));
        QCOMPARE(e->aktif_modul(), QStringLiteral("z"));
        QVERIFY(e->sekme_serbest->birakilan.isEmpty());
        QCOMPARE(serbest.count(), 0);
        // Without a Z definition the tab only comes to the front; with one it asks for the
        // reading of the photo alone.
        QCOMPARE(z.count(), 0);
        QFile tanim(dizin + QStringLiteral("/Firma_Ozel_Kurallar/z_raporu_kurallari.json"));
        QVERIFY(tanim.open(QIODevice::WriteOnly));
        tanim.write("{}\n");
        tanim.close();
        e->firmayi_ac(sn::DEMO_ADI);
        QVERIFY(birak(e, {pdf, foto}));
        QCOMPARE(z.count(), 1);
        QCOMPARE(z.at(0).at(0).toString(), sn::DEMO_ADI);
        QCOMPARE(z.at(0).at(1).toStringList(), QStringList{foto});
        z.clear();

        e->module_git(QStringLiteral("serbest"));
        QVERIFY(birak(e, {pdf, foto, zip}));
        QCOMPARE(e->aktif_modul(), QStringLiteral("serbest"));
        QCOMPARE(e->sekme_serbest->birakilan, (QStringList{foto, zip}));
        QCOMPARE(serbest.count(), 1);
        QCOMPARE(serbest.at(0).at(1).toStringList(), (QStringList{foto, zip}));
        QCOMPARE(toplu.count(), 1);
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi")), ekstre_once);

        e->firmayi_ac(QStringLiteral("ISLETME"));
        QCOMPARE(e->aktif_modul(), QStringLiteral("zgiris"));
        QVERIFY(birak(e, {foto, zip}));
        QCOMPARE(z.count(), 1);
        QCOMPARE(z.at(0).at(0).toString(), QStringLiteral("ISLETME"));
        QCOMPARE(z.at(0).at(1).toStringList(), (QStringList{foto, zip}));
        QCOMPARE(gider.count(), 0);
        e->module_git(QStringLiteral("gider"));
        QVERIFY(birak(e, {foto}));
        QCOMPARE(gider.count(), 1);
        QCOMPARE(gider.at(0).at(1).toStringList(), QStringList{foto});
        QCOMPARE(e->aktif_modul(), QStringLiteral("gider"));
        QCOMPARE(z.count(), 1);
    }

    // A statement carrying the second account's IBAN loads onto it while the first is
    // selected, and its run is asked for at once; with the setting off the notice invites the
    // run instead.
    void kimlikten_hesap() {
        Ortam o;
        const QString dizin = o.kur(sn::DEMO_ADI, true);
        QVERIFY(!dizin.isEmpty());
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        QVERIFY(e->sekme_bankalar->_kodu_sec(sn::BANKA_KODU));
        QSignalSpy kosu(e, &EkranFirma::banka_aktarim_istendi);
        const QString ikinci_kural = e->firma.banka_hesaplari.value(1).kural_yolu;
        QCOMPARE(e->firma.banka_hesaplari.value(1).kod, sn::BANKA_KODU_2);

        QVERIFY(birak(e, {o.ekstre(QStringLiteral("Katılım Mayıs Ekstre.xlsx"), sn::IBAN_2)}));
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi/102.01.002")), QStringList{QStringLiteral("Katılım Mayıs Ekstre.xlsx")});
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi")), QStringList{QStringLiteral("hesap_hareketleri.xlsx")});
        QCOMPARE(kosu.count(), 1);
        QCOMPARE(kosu.at(0).at(0).toString(), sn::DEMO_ADI);
        QCOMPARE(kosu.at(0).at(1).toString(), ikinci_kural);
        QVERIFY2(w.notlar.last().startsWith(QStringLiteral("OK|DENEME KATILIM TL — ekstre yüklendi: Katılım Mayıs Ekstre.xlsx")),
                 qPrintable(w.notlar.last()));
        QVERIFY2(w.notlar.last().endsWith(QStringLiteral(" Aktarım başlatıldı.")), qPrintable(w.notlar.last()));

        cekirdek::ayarlar::ekstre_sonrasi_calistir_ayarla(false);
        QVERIFY(birak(e, {o.ekstre(QStringLiteral("Ana Haziran Ekstre.xlsx"), sn::IBAN_1, 12)}));
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi")), QStringList{QStringLiteral("Ana Haziran Ekstre.xlsx")});
        QCOMPARE(kosu.count(), 1);
        QVERIFY2(w.notlar.last().startsWith(QStringLiteral("OK|ÖRNEK BANKASI TL — ekstre yüklendi: Ana Haziran Ekstre.xlsx")),
                 qPrintable(w.notlar.last()));
        QVERIFY2(w.notlar.last().endsWith(QStringLiteral(" Aktarımı çalıştırabilirsiniz.")), qPrintable(w.notlar.last()));
    }

    // What the reader says, the window says: a statement dropped on the page brings the reader's
    // note (its debit column read as money out) into the upload notice, the run's result panel
    // shows the same note beside its figures, and a statement with an amount cell that is no
    // number is refused with the very sentence the command line stops with.
    void okuyucunun_sozu_pencerede() {
        Ortam o;
        const QString dizin = o.kur(sn::DEMO_ADI);
        QVERIFY(!dizin.isEmpty());
        cekirdek::ayarlar::ekstre_sonrasi_calistir_ayarla(false);
        // DEMO's own account (its IBAN in the header), debits written as minus numbers in the
        // debit column; `bozuk` writes one amount as text that is no number.
        const auto yaz = [&](const QString& ad, const QString& bozuk) {
            QList<sn::Hareket> h{{QDate(2026, 5, 3), QStringLiteral("KIRA ODEMESI"), -1500, 0},
                                 {QDate(2026, 5, 4), QStringLiteral("TAHSILAT"), 2750.25, 0},
                                 {QDate(2026, 5, 5), QStringLiteral("MAAS ODEMESI"), -800, 0}};
            sn::_zinciri_kur(h, 20000);
            altyapi::XlsxYazici x;
            const int sy = x.sayfa_ekle(QStringLiteral("Hesap Hareketleri"));
            const auto m = [](const QString& t) { return altyapi::HucreDegeri::metin(t); };
            x.yaz(sy, 1, 1, m(QStringLiteral("HESAP HAREKETLERİ")));
            x.yaz(sy, 2, 1, m(QStringLiteral("IBAN")));
            x.yaz(sy, 2, 2, m(sn::iban_bicimli(sn::IBAN_1)));
            x.satir_yaz(sy, 4, {m("Tarih"), m("Açıklama"), m("Borç"), m("Alacak"), m("Bakiye")});
            for (int i = 0; i < h.size(); ++i) {
                x.yaz(sy, 5 + i, 1, m(h[i].tarih.toString(QStringLiteral("dd.MM.yyyy"))));
                x.yaz(sy, 5 + i, 2, m(h[i].aciklama));
                if (i == 1 && !bozuk.isEmpty()) x.yaz(sy, 5 + i, 4, m(bozuk));
                else x.yaz(sy, 5 + i, h[i].tutar < 0 ? 3 : 4, altyapi::HucreDegeri::sayi(h[i].tutar));
                x.yaz(sy, 5 + i, 5, altyapi::HucreDegeri::sayi(h[i].bakiye));
            }
            const QString yol = QDir(o.gelen).filePath(ad);
            return x.kaydet(yol) ? yol : QString();
        };
        // What the command line says of a statement in place.
        const auto komut_satiri = [&](const QString& yol) {
            QDir ekstreler(dizin + QStringLiteral("/Banka_Ekstresi"));
            for (const QString& f : ekstreler.entryList(QDir::Files)) QFile::remove(ekstreler.filePath(f));
            QFile::copy(yol, ekstreler.filePath(QFileInfo(yol).fileName()));
            banka_aktarim::ekstre_onbellegi_dus();
            QStringList satirlar;
            try {
                banka_aktarim::uret(sn::DEMO_ADI, {}, altyapi::Cikti([&](const QString& l) { satirlar << l.trimmed(); }));
            } catch (const altyapi::MotorDurdu& d) {
                satirlar << d.cumle();
            }
            return satirlar;
        };

        const QString eksi_borclu = yaz(QStringLiteral("Mayıs Ekstre.xlsx"), {});
        QVERIFY(!eksi_borclu.isEmpty());
        QString not_;
        const QStringList soylenen = komut_satiri(eksi_borclu);
        for (const QString& l : soylenen)
            if (l.startsWith(QStringLiteral("BİLGİ: Excel ekstresinde"))) not_ = l.mid(7);
        QVERIFY2(not_.contains(QStringLiteral("borç sütunundaki eksi tutarlar çıkış olarak okundu")),
                 qPrintable(soylenen.join(u'\n')));

        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        QVERIFY(birak(e, {eksi_borclu}));
        QVERIFY2(w.notlar.last().startsWith(QStringLiteral("OK|ÖRNEK BANKASI TL — ekstre yüklendi: Mayıs Ekstre.xlsx (") + not_),
                 qPrintable(w.notlar.last()));

        // The run's result panel, beside its figures.
        const auto S = std::make_shared<cekirdek::banka_akis::AktarimSonucu>(cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI));
        QCOMPARE(S->okuyucu_notlari, QStringList{not_});
        ekran_sonuc::EkranSonuc panel(nullptr, true);
        panel.resize(1366, 768);
        panel.goster(S);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        ekran_goruntusu(&panel, QStringLiteral("sonuc_paneli_ekstrenin_okunusu"));
        const QList<QTreeWidgetItem*> okunus =
            panel.agac_ozet->findItems(QStringLiteral("Ekstrenin okunuşu"), Qt::MatchExactly, 0);
        QCOMPARE(okunus.size(), 1);
        QCOMPARE(okunus.first()->text(1), not_);
        QCOMPARE(panel.agac_ozet->indexOfTopLevelItem(okunus.first()),
                 panel.agac_ozet->indexOfTopLevelItem(
                     panel.agac_ozet->findItems(QStringLiteral("Hareket ve denge"), Qt::MatchExactly, 0).value(0)) + 1);

        // The refusal: the command line's stop, the window's box, the old statement in place.
        const QString bozuk = yaz(QStringLiteral("Haziran Ekstre.xlsx"), QStringLiteral("2.750.25"));
        QVERIFY(!bozuk.isEmpty());
        const QStringList durus = komut_satiri(bozuk);
        QVERIFY2(durus.last().startsWith(QStringLiteral("HATA: Excel ekstresinin 6. satırındaki Alacak hücresi tek bir tutar "
                                                        "olarak okunamadı: '2.750.25'")),
                 qPrintable(durus.last()));
        komut_satiri(eksi_borclu);
        e->yenile();
        const auto once = klasor_ozeti(dizin);
        auto red = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Ekstre yüklenemedi")));
        e->_birakilani_isle(bozuk);
        QVERIFY(red->goruldu);
        QVERIFY2(red->metin.startsWith(QStringLiteral("Ekstre okunamadı: Haziran Ekstre.xlsx\n\n") +
                                       durus.last().section(u'\n', 0, 0).mid(6)),
                 qPrintable(red->metin + QStringLiteral(" / ") + durus.last()));
        QCOMPARE(ozet_farki(once, klasor_ozeti(dizin)), QString());
    }

    // An unknown IBAN opens the bank account dialog with it grouped by four: closed, nothing
    // is added or loaded; "Bankayı Ekle" adds the account and the file loads onto it. Without a
    // chart the page only says what is missing.
    void bilinmeyen_iban() {
        Ortam o;
        const QString dizin = o.kur(sn::DEMO_ADI);
        QVERIFY(!dizin.isEmpty());
        const QString iban = sn::_iban(QStringLiteral("00096"), QStringLiteral("4242"));
        const QString yol = o.ekstre(QStringLiteral("yeni hesap ekstre.xlsx"), iban);
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        QSignalSpy kosu(e, &EkranFirma::banka_aktarim_istendi);

        QString gorulen;
        auto kapat = kutuyu_yanitla::yanitla(
            [&](QWidget* k, KutuKaydi&) {
                gorulen = qobject_cast<BankaDiyalogu*>(k)->giris_iban->text();
                k->close();
            },
            kutuyu_yanitla::tur<BankaDiyalogu>());
        QVERIFY(birak(e, {yol}));
        QVERIFY(kapat->goruldu);
        QCOMPARE(gorulen, sn::iban_bicimli(iban));
        QCOMPARE(fm::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari.size(), 1);
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi")), QStringList{QStringLiteral("hesap_hareketleri.xlsx")});
        QVERIFY(w.notlar.isEmpty());

        QString tamam_metni;
        auto ekle = kutuyu_yanitla::yanitla(
            [&](QWidget* k, KutuKaydi&) {
                auto* d = qobject_cast<BankaDiyalogu*>(k);
                d->giris_banka->setText(QStringLiteral("YENİ BANKA"));
                tamam_metni = d->dugme_tamam->text();
                d->dugme_tamam->click();
            },
            kutuyu_yanitla::tur<BankaDiyalogu>());
        QVERIFY(birak(e, {yol}));
        QVERIFY(ekle->goruldu);
        QCOMPARE(tamam_metni, QStringLiteral("Bankayı Ekle"));
        const auto H = fm::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari;
        QCOMPARE(H.size(), 2);
        QCOMPARE(e->firma.banka_hesaplari.size(), 2);
        const QString kod = H.value(1).kod;
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi/") + kod), QStringList{QStringLiteral("yeni hesap ekstre.xlsx")});
        QVERIFY2(w.notlar.last().startsWith(QStringLiteral("OK|YENİ BANKA — ekstre yüklendi: yeni hesap ekstre.xlsx")),
                 qPrintable(w.notlar.last()));
        QCOMPARE(kosu.count(), 1);
        QCOMPARE(kosu.at(0).at(1).toString(), H.value(1).kural_yolu);

        // Without a chart: the notice, no dialog, nothing loaded.
        const QString plansiz = o.kur(QStringLiteral("PLANSIZ"));
        QDir plan(plansiz + QStringLiteral("/Hesap_Plani"));
        for (const QString& a : plan.entryList(QDir::Files)) QVERIFY(plan.remove(a));
        e->firmayi_ac(QStringLiteral("PLANSIZ"));
        QVERIFY(birak(e, {yol}));
        QCOMPARE(w.notlar.last(), QStringLiteral("UYARI|Dosyadaki IBAN (%1) kayıtlı değil; hesabı tanımlamak için önce hesap "
                                                 "planı gerekiyor — Firma Yönetimi › Hesap Planı Yükle.")
                                      .arg(iban));
        QCOMPARE(dosyalar(plansiz + QStringLiteral("/Banka_Ekstresi")), QStringList{QStringLiteral("hesap_hareketleri.xlsx")});
        QCOMPARE(kosu.count(), 1);
    }

    // A company without accounts: the statement goes to the main statement folder, no run.
    void hesapsiz_firma() {
        Ortam o;
        const QString dizin = o.kur(QStringLiteral("HESAPSIZ"));
        QVERIFY(!dizin.isEmpty());
        QDir kurallar(dizin + QStringLiteral("/Firma_Ozel_Kurallar"));
        for (const QString& a : kurallar.entryList({QStringLiteral("banka_aktarim_kurallari*.json")}, QDir::Files))
            QVERIFY(kurallar.remove(a));
        QVERIFY(QFile::remove(dizin + QStringLiteral("/Banka_Ekstresi/hesap_hareketleri.xlsx")));
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(QStringLiteral("HESAPSIZ"));
        QVERIFY(e->firma.banka_hesaplari.isEmpty());
        QSignalSpy kosu(e, &EkranFirma::banka_aktarim_istendi);
        QVERIFY(birak(e, {o.ekstre(QStringLiteral("hareketler.xlsx"), {})}));
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi")), QStringList{QStringLiteral("hareketler.xlsx")});
        QCOMPARE(w.notlar.last(), QStringLiteral("OK|HESAPSIZ — ekstre yüklendi: hareketler.xlsx. Aktarımı çalıştırabilirsiniz."));
        QCOMPARE(kosu.count(), 0);
    }

    // The question about an Excel file whose name says nothing, and the account list of a
    // statement without a known identity: cancelled, nothing is loaded; answered, the file
    // goes where the answers say. A chart dropped as ".xls" is refused in its box.
    void sorular() {
        Ortam o;
        const QString dizin = o.kur(sn::DEMO_ADI, true);
        QVERIFY(!dizin.isEmpty());
        const QString rapor = o.ekstre(QStringLiteral("rapor.xlsx"), {});
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        const QStringList once = dosyalar(dizin + QStringLiteral("/Banka_Ekstresi"));
        const QStringList once2 = dosyalar(dizin + QStringLiteral("/Banka_Ekstresi/102.01.002"));

        auto soru = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"), kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Bırakılan dosya")));
        QVERIFY(birak(e, {rapor}));
        QVERIFY(soru->goruldu);
        QCOMPARE(soru->metin, QStringLiteral("rapor.xlsx\n\nBu dosya nedir?"));
        QCOMPARE(soru->dugmeler, (QStringList{QStringLiteral("Hesap Planı"), QStringLiteral("Banka Ekstresi"),
                                              QStringLiteral("Muavin (mutabakat)"), QStringLiteral("Vazgeç")}));
        QCOMPARE(soru->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(soru->kacis, QStringLiteral("Vazgeç"));

        auto ekstre = kutuyu_yanitla::dugme(QStringLiteral("Banka Ekstresi"), kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Bırakılan dosya")));
        auto liste = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QInputDialog>(QStringLiteral("Hangi hesabın ekstresi?")));
        QVERIFY(birak(e, {rapor}));
        QVERIFY(ekstre->goruldu);
        QVERIFY(liste->goruldu);
        QCOMPARE(liste->ogeler, (QStringList{QStringLiteral("ÖRNEK BANKASI TL · 102.01.001"),
                                             QStringLiteral("DENEME KATILIM TL · 102.01.002")}));
        QCOMPARE(liste->secili, 0);
        QVERIFY(!liste->duzenlenebilir);
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi")), once);
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi/102.01.002")), once2);
        QVERIFY(w.notlar.isEmpty());

        QString etiket;
        auto ekstre2 = kutuyu_yanitla::dugme(QStringLiteral("Banka Ekstresi"), kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Bırakılan dosya")));
        auto sec = kutuyu_yanitla::yanitla(
            [&](QWidget* k, KutuKaydi&) {
                auto* g = qobject_cast<QInputDialog*>(k);
                etiket = g->labelText();
                g->setTextValue(QStringLiteral("DENEME KATILIM TL · 102.01.002"));
                g->accept();
            },
            kutuyu_yanitla::tur<QInputDialog>(QStringLiteral("Hangi hesabın ekstresi?")));
        QVERIFY(birak(e, {rapor}));
        QVERIFY(sec->goruldu);
        QCOMPARE(etiket, QStringLiteral("rapor.xlsx\n\nDosyada tanıdık bir hesap kimliği (IBAN) bulunamadı — hesabı seçin:"));
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi/102.01.002")), QStringList{QStringLiteral("rapor.xlsx")});
        QVERIFY2(w.notlar.last().startsWith(QStringLiteral("OK|DENEME KATILIM TL — ekstre yüklendi: rapor.xlsx")),
                 qPrintable(w.notlar.last()));

        const QString xls = o.dosya(QStringLiteral("hesap_plani.xls"));
        auto red = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Hesap planı yüklenemedi")));
        QVERIFY(birak(e, {xls}));
        QVERIFY(red->goruldu);
        QVERIFY(!red->metin.isEmpty());
    }

    // A sub-ledger goes to the account selected in the bank accounts tab.
    void muavin() {
        Ortam o;
        const QString dizin = o.kur(sn::DEMO_ADI, true);
        QVERIFY(!dizin.isEmpty());
        // A sub-ledger the engine can read: the upload reads it before it takes it.
        const QString m = test_destek::muavin_girdisi_yaz(QDir(o.gelen).filePath(QStringLiteral("muavin (1).xlsx")), QStringLiteral("MUAVIN HAREKETI"));
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        QVERIFY(e->sekme_bankalar->_kodu_sec(sn::BANKA_KODU_2));
        const int yenileme = e->yenileme_sayisi;
        QSignalSpy degisti(e, &EkranFirma::degisti);
        QVERIFY(birak(e, {m}));
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Muavin/102.01.002")), QStringList{QStringLiteral("muavin (1).xlsx")});
        // The outputs are read again: the sub-ledger is an input of the overdraft voucher.
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(w.notlar.last(), QStringLiteral("OK|DENEME KATILIM TL — muavin yüklendi: muavin (1).xlsx. Mutabakat "
                                                 "sekmesinden 'Muavinle Karşılaştır' diyebilirsiniz."));
        QCOMPARE(e->yenileme_sayisi, yenileme);
    }

    // The free voucher tab in front: a dropped PDF or Excel file never reaches it (they are
    // statements and lists of the bank side); images and archives do, only while it is in
    // front. Another company drops the tab's live result.
    void serbest_sekmesi() {
        Ortam o;
        const QString dizin = o.kur(sn::DEMO_ADI);
        QVERIFY(!dizin.isEmpty());
        QVERIFY(!o.kur(QStringLiteral("BASKA")).isEmpty());
        const QString pdf = o.dosya(QStringLiteral("ekstre.pdf"), "%PDF-1.4\n");
        const QString liste = o.ekstre(QStringLiteral("liste.xlsx"), {});
        const QString foto = o.dosya(QStringLiteral("fis.jpg"));
        const QString arsiv = o.dosya(QStringLiteral("fisler.rar"));
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        e->module_git(QStringLiteral("serbest"));
        QSignalSpy okuma(e, &EkranFirma::serbest_okuma_istendi);

        // The PDF takes the statement road (loaded, or refused in its box), never the tab's.
        auto red = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) { k->close(); },
                                           kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Ekstre yüklenemedi")), true);
        QVERIFY(birak(e, {pdf}));
        QVERIFY(red->goruldu || (!w.notlar.isEmpty() && w.notlar.last().contains(QStringLiteral("ekstre yüklendi: ekstre.pdf"))));
        auto soru = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"), kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Bırakılan dosya")));
        QVERIFY(birak(e, {liste}));
        QVERIFY(soru->goruldu);
        QCOMPARE(okuma.count(), 0);
        QVERIFY(e->sekme_serbest->birakilan.isEmpty());
        QCOMPARE(e->aktif_modul(), QStringLiteral("serbest"));

        QVERIFY(birak(e, {foto}));
        QVERIFY(birak(e, {arsiv}));
        QCOMPARE(okuma.count(), 2);
        QCOMPARE(okuma.at(0).at(1).toStringList(), QStringList{foto});
        QCOMPARE(okuma.at(1).at(1).toStringList(), QStringList{arsiv});
        QCOMPARE(e->sekme_serbest->birakilan, QStringList{arsiv});

        e->module_git(QStringLiteral("banka"));
        QVERIFY(birak(e, {foto}));
        QCOMPARE(e->aktif_modul(), QStringLiteral("z"));
        QCOMPARE(okuma.count(), 2);

        cekirdek::serbest_akis::SerbestSonucu S;
        S.firma = sn::DEMO_ADI;
        S.donem = QStringLiteral("2026-06");
        e->serbest_sonucu(S);
        QVERIFY(e->sekme_serbest->sonuc);
        e->firmayi_ac(sn::DEMO_ADI);
        QVERIFY(e->sekme_serbest->sonuc);
        e->firmayi_ac(QStringLiteral("BASKA"));
        QVERIFY(!e->sekme_serbest->sonuc);
    }

    // An invoice PDF dropped on the company page after a run: refused with its sentence, the
    // statement and every output byte-identical. The box offers it to the free voucher, the
    // other intake that takes PDFs, and that road changes no file of the company either.
    void fatura_pdf_ekstre_degil() {
        Ortam o;
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM);
        QVERIFY(K.kuruldu);
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        QVERIFY(dosyalar(K.dizin + QStringLiteral("/Fis_Raporu")).size() >= 5);
        const QString fatura = QDir(o.gelen).filePath(QStringLiteral("fatura.pdf"));
        QVERIFY(QFile::copy(QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/pdf_korpusu/fatura.pdf"),
                            fatura));
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        QSignalSpy okuma(e, &EkranFirma::serbest_okuma_istendi);
        QSignalSpy aktarim(e, &EkranFirma::banka_aktarim_istendi);
        const auto once = klasor_ozeti(K.dizin);

        auto red = kutuyu_yanitla::dugme(QStringLiteral("Kapat"),
                                         kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Ekstre yüklenemedi")));
        QVERIFY(birak(e, {fatura}));
        QVERIFY(red->goruldu);
        QVERIFY2(red->metin.startsWith(QStringLiteral("Ekstre okunamadı: fatura.pdf\n\nBu PDF bir banka ekstresi gibi "
                                                      "görünmüyor: bir fatura ('e-Arşiv Fatura' yazıyor)")),
                 qPrintable(red->metin));
        QVERIFY(red->dugmeler.contains(QStringLiteral("Serbest Fiş Belgesi Olarak Oku")));
        QCOMPARE(ozet_farki(once, klasor_ozeti(K.dizin)), QString());
        for (const QString& n : std::as_const(w.notlar)) QVERIFY2(!n.startsWith(QLatin1String("OK|")), qPrintable(n));
        QCOMPARE(okuma.count(), 0);
        QCOMPARE(aktarim.count(), 0);

        auto belge = kutuyu_yanitla::dugme(QStringLiteral("Serbest Fiş Belgesi Olarak Oku"),
                                           kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Ekstre yüklenemedi")));
        QVERIFY(birak(e, {fatura}));
        QVERIFY(belge->goruldu);
        QCOMPARE(e->aktif_modul(), QStringLiteral("serbest"));
        QCOMPARE(okuma.count(), 1);
        QCOMPARE(okuma.at(0).at(1).toStringList(), QStringList{fatura});
        QCOMPARE(aktarim.count(), 0);
        QCOMPARE(ozet_farki(once, klasor_ozeti(K.dizin)), QString());
    }

    // ---- A file no reader opens, on every path that brings a statement, a chart or a sub-ledger ----
    // Refused with its sentence; every file of the company byte-identical afterwards; the step
    // strip shows what it showed.

    // A workbook of two accounts (the company's sheet first, or second) and a USD account's
    // one-sheet statement, as the command line reads them in the TL account's place and as
    // "Ekstre Değiştir", "Yeni Ekstre", a drop and the bulk window load them onto that account:
    // the same voucher, or the same sentence with the company byte-identical.
    void her_yolda_ayni_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("yol");
        for (const char* d : {"opx_tl_ilk.xlsx", "lo_ikinci_sayfada.xls", "gn_ikinci_sayfada.xlsx"})
            for (const char* y : {"degistir", "yeni", "birak", "toplu"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(d), QLatin1String(y))))
                    << QString::fromLatin1(d) << QString::fromLatin1(y);
        // Dropped or in the bulk window, the USD statement names an account to define; so does
        // one whose title IBAN fails its mod-97 check.
        for (const char* d : {"opx_usd_tek_sayfa.xlsx", "opx_usd_denetimsiz.xlsx"})
            for (const char* y : {"degistir", "yeni"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(d), QLatin1String(y))))
                    << QString::fromLatin1(d) << QString::fromLatin1(y);
        // The company's statement with date cells a spreadsheet formatted month first: refused
        // on every road with the command line's sentence.
        for (const char* d : {"../ekstre_tablo_korpusu/opx_ay_once_tek_ay.xlsx", "../ekstre_tablo_korpusu/lo_ay_once_her_ay_5.xls",
                              "../ekstre_tablo_korpusu/gn_ay_once_saatli.xls"})
            for (const char* y : {"degistir", "yeni", "birak", "toplu"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QFileInfo(QLatin1String(d)).fileName(), QLatin1String(y))))
                    << QString::fromLatin1(d) << QString::fromLatin1(y);
    }
    void her_yolda_ayni() {
        QFETCH(QString, dosya);
        QFETCH(QString, yol);
        Ortam o;
        Secici secici;
        cekirdek::ayarlar::ekstre_sonrasi_calistir_ayarla(false);
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM);
        QVERIFY(K.kuruldu);
        const QString kaynak = QDir(o.gelen).filePath(QStringLiteral("Ekstre ") + QFileInfo(dosya).fileName());
        QVERIFY(QFile::copy(kimlik_fiksturu(dosya), kaynak));
        const auto [komut_fisi, komut_sozu] = komut_satirinda(K.dizin, kaynak);
        QVERIFY2(komut_sozu.isEmpty() == !(dosya.contains(QLatin1String("usd")) || dosya.contains(QLatin1String("ay_once"))),
                 qPrintable(komut_sozu));
        // The sentence before the file's path, which names the file where it lay.
        const QString cumle = komut_sozu.mid(6).section(QStringLiteral(" Fiş yazılmadı"), 0, 0).section(QStringLiteral("; fiş yazılmadı"), 0, 0);

        Pencere w;
        QVERIFY(hazir(w));
        EkranFirma* e = w.sayfa;
        e->firmayi_ac(sn::DEMO_ADI);
        SekmeBankalar* s = e->sekme_bankalar;
        const fm::BankaHesabi h = s->firma->banka_hesaplari.value(0);
        QVERIFY(s->_kodu_sec(h.kod));
        const auto once = klasor_ozeti(K.dizin);
        std::shared_ptr<KutuKaydi> red;
        if (!komut_sozu.isEmpty())
            red = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(
                yol == QLatin1String("toplu") ? QStringLiteral("Bazı dosyalar yüklenemedi") : QStringLiteral("Ekstre yüklenemedi")));
        if (yol != QLatin1String("toplu")) {
            QVERIFY(ekstre_yolundan(yol, e, secici, h.kod, kaynak));
        } else {
            TopluEkstreDiyalogu d(fm::firma_bilgisi(sn::DEMO_ADI), {kaynak});
            d.show();
            QVERIFY(QTest::qWaitFor([&] { return d.onizleme_sayisi >= 1; }, 60000));
            QCOMPARE(d.adaylar.value(0).durum, cekirdek::toplu_ekstre::ESLESTI);
            QCOMPARE(d.adaylar.value(0).hesap_kodu, h.kod);
            QTest::mouseClick(d.dugme_yalniz, Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&] { return d.yukleme.has_value(); }, 60000));
            if (komut_sozu.isEmpty()) {
                QVERIFY2(d.yukleme->hatalar.isEmpty(), qPrintable(d.yukleme->hatalar.value(0).second));
            } else {
                QCOMPARE(d.yukleme->yuklenen.size(), 0);
                QVERIFY2(d.yukleme->hatalar.value(0).second.contains(cumle.left(120)),
                         qPrintable(d.yukleme->hatalar.value(0).second + QStringLiteral("\n/ ") + komut_sozu));
            }
        }
        if (!komut_sozu.isEmpty()) {
            QVERIFY(red->goruldu);
            QVERIFY2(red->metin.contains(yol == QLatin1String("toplu") ? cumle.left(120) : cumle),
                     qPrintable(red->metin + QStringLiteral("\n/ ") + komut_sozu));
            QCOMPARE(ozet_farki(once, klasor_ozeti(K.dizin)), QString());
            return;
        }
        QCOMPARE(dosyalar(K.dizin + QStringLiteral("/Banka_Ekstresi")), QStringList{QFileInfo(kaynak).fileName()});
        banka_aktarim::ekstre_onbellegi_dus();
        QCOMPARE(fis_satirlari(banka_aktarim::uret(sn::DEMO_ADI)), komut_fisi);
    }

    // The sample company's statement without an IBAN in its title, its descriptions naming a
    // counterparty's IBAN: dropped, it goes onto the company's one card (no bank account dialog
    // pre-filled with the counterparty's IBAN); on a company of two cards the user chooses.
    void basliksiz_iban_birakilinca() {
        for (const bool iki : {false, true}) {
            Ortam o;
            cekirdek::ayarlar::ekstre_sonrasi_calistir_ayarla(false);
            const QString dizin = o.kur(sn::DEMO_ADI, iki);
            QVERIFY(!dizin.isEmpty());
            const QString kaynak = QDir(o.gelen).filePath(QStringLiteral("Nisan Ekstre.xlsx"));
            QVERIFY(QFile::copy(kimlik_fiksturu(QStringLiteral("opx_ibansiz.xlsx")), kaynak));
            Pencere w;
            QVERIFY(hazir(w));
            EkranFirma* e = w.sayfa;
            e->firmayi_ac(sn::DEMO_ADI);
            std::shared_ptr<KutuKaydi> liste;
            if (iki)
                liste = kutuyu_yanitla::yanitla(
                    [](QWidget* k, KutuKaydi& kayit) {
                        auto* g = qobject_cast<QInputDialog*>(k);
                        kayit.metin = g->labelText();
                        g->setTextValue(g->comboBoxItems().value(0));
                        g->accept();
                    },
                    kutuyu_yanitla::tur<QInputDialog>(QStringLiteral("Hangi hesabın ekstresi?")));
            QVERIFY(birak(e, {kaynak}));
            if (iki) QVERIFY(liste->goruldu);
            QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi")), QStringList{QStringLiteral("Nisan Ekstre.xlsx")});
            for (const fm::BankaHesabi& h : fm::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari)
                QVERIFY2(!h.banka.contains(QStringLiteral("0009 7011")) && !h.banka.contains(QStringLiteral("00097011")),
                         qPrintable(h.banka));
            QCOMPARE(fm::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari.size(), iki ? 2 : 1);
            QVERIFY2(w.notlar.last().startsWith(QStringLiteral("OK|ÖRNEK BANKASI TL — ekstre yüklendi: Nisan Ekstre.xlsx")),
                     qPrintable(w.notlar.last()));
        }
    }

    // A statement PDF the reader cannot place (descriptions above their rows on its first page,
    // below them after), dropped after a run: refused with the run's sentence, the old statement
    // and its outputs byte-identical, the bank tab as it was. A statement that replaces the old
    // one takes its outputs' result off the tab: no TEMİZ for a voucher that is gone.
    void yerlesmeyen_pdf_calismadan_sonra() {
        Ortam o;
        cekirdek::ayarlar::ekstre_sonrasi_calistir_ayarla(false);
        const QString dizin = o.kur(sn::DEMO_ADI);
        QVERIFY(!dizin.isEmpty());
        const QString pdf = QDir(o.gelen).filePath(QStringLiteral("Nisan Ekstre.pdf"));
        QVERIFY(QFile::copy(QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/pdf_korpusu/rl_karisik_tasma.pdf"),
                            pdf));
        const QString komut_sozu = komut_satirinda(dizin, pdf).second;
        QVERIFY2(komut_sozu.startsWith(QStringLiteral("HATA: PDF ekstre okunamadı:")), qPrintable(komut_sozu));

        Pencere w;
        QVERIFY(hazir(w));
        EkranFirma* e = w.sayfa;
        const auto S = std::make_shared<cekirdek::banka_akis::AktarimSonucu>(cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI));
        e->firmayi_ac(sn::DEMO_ADI);
        e->banka_sonucu(S);
        const QStringList sekme_once = banka_sekmesi_metni(e);
        QVERIFY2(sekme_once.join(u'\n').contains(QStringLiteral("TEMİZ")), qPrintable(sekme_once.join(u'\n')));
        const auto once = klasor_ozeti(dizin);
        auto red = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Ekstre yüklenemedi")));
        QVERIFY(birak(e, {pdf}));
        QVERIFY(red->goruldu);
        // The run's sentence, after its first line (which names the file where it lies).
        QVERIFY2(red->metin.startsWith(QStringLiteral("Ekstre okunamadı: Nisan Ekstre.pdf\n\nPDF ekstre okunamadı:")) &&
                     red->metin.contains(komut_sozu.section(u'\n', 1)),
                 qPrintable(red->metin + QStringLiteral("\n/ ") + komut_sozu));
        QVERIFY2(red->dugmeler.contains(QStringLiteral("Ekstre Düzenini Tanımla…")), qPrintable(red->dugmeler.join(u',')));
        QCOMPARE(ozet_farki(once, klasor_ozeti(dizin)), QString());
        QCOMPARE(banka_sekmesi_metni(e), sekme_once);

        // A statement that is read replaces the old one and its outputs.
        const QString yeni = QDir(o.gelen).filePath(QStringLiteral("Nisan Ekstre.xlsx"));
        QVERIFY(QFile::copy(kimlik_fiksturu(QStringLiteral("opx_tl_ilk.xlsx")), yeni));
        QVERIFY(birak(e, {yeni}));
        QVERIFY2(w.notlar.last().startsWith(QStringLiteral("OK|")), qPrintable(w.notlar.last()));
        const QString sonra = banka_sekmesi_metni(e).join(u'\n');
        QVERIFY2(!sonra.contains(QStringLiteral("TEMİZ")), qPrintable(sonra));
    }

    // A PDF whose layout no reader knows is refused on every road that brings a statement, and
    // its refusal box opens the layout window on that very file; the company stays as it was.
    void taninmayan_pdf_duzeni_data() {
        QTest::addColumn<QString>("yol");
        QTest::newRow("Ekstre Değiştir") << "degistir";
        QTest::newRow("Yeni Ekstre") << "yeni";
        QTest::newRow("bırakılan") << "birak";
    }
    void taninmayan_pdf_duzeni() {
        QFETCH(QString, yol);
        Ortam o;
        Secici secici;
        cekirdek::ayarlar::ekstre_sonrasi_calistir_ayarla(false);
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM);
        QVERIFY(K.kuruldu);
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        const QString pdf = o.dosya(QStringLiteral("Mayıs Ekstre.pdf"), test_destek::kucuk_pdf(QStringLiteral("ORNEK BANKASI")));
        QStringList acilan;
        arayuz::diyaloglar::kancalar().ekstre_duzeni = [&](const QString& y, QWidget*) {
            acilan << y;
            return arayuz::diyaloglar::EkstreDuzeniSonucu{true, false};
        };
        Pencere w;
        QVERIFY(hazir(w));
        EkranFirma* e = w.sayfa;
        e->firmayi_ac(sn::DEMO_ADI);
        SekmeBankalar* s = e->sekme_bankalar;
        const fm::BankaHesabi h = s->firma->banka_hesaplari.value(0);
        QVERIFY(s->_kodu_sec(h.kod));
        const auto once = klasor_ozeti(K.dizin);
        auto red = kutuyu_yanitla::dugme(QStringLiteral("Ekstre Düzenini Tanımla…"),
                                         kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Ekstre yüklenemedi")));
        QVERIFY(ekstre_yolundan(yol, e, secici, h.kod, pdf));
        arayuz::diyaloglar::kancalar().ekstre_duzeni = {};
        QVERIFY(red->goruldu);
        QVERIFY2(red->metin.startsWith(QStringLiteral("Ekstre okunamadı: Mayıs Ekstre.pdf\n\nPDF ekstre okunamadı:")),
                 qPrintable(red->metin));
        QCOMPARE(acilan, QStringList{pdf});
        QCOMPARE(ozet_farki(once, klasor_ozeti(K.dizin)), QString());
    }

    void yukleme_yollari_data() {
        QTest::addColumn<QString>("yol");      // which screen path
        QTest::addColumn<QString>("dosya");    // the name of the broken file
        QTest::addColumn<QString>("baslik");   // the refusal box's title
        QTest::addColumn<QString>("cumle");    // its first line
        const QString ekstre = QStringLiteral("Ekstre yüklenemedi");
        QTest::newRow("Ekstre Değiştir") << "degistir" << "bozuk.xlsx" << ekstre << "Ekstre okunamadı: bozuk.xlsx";
        QTest::newRow("Yeni Ekstre, geçmişe alarak") << "yeni" << "bozuk.xlsx" << ekstre << "Ekstre okunamadı: bozuk.xlsx";
        QTest::newRow("bırakılan ekstre") << "birak" << "ekstre_mayis.xlsx" << ekstre
                                          << "Ekstre okunamadı: ekstre_mayis.xlsx";
        QTest::newRow("bırakılan, sorulan ekstre") << "birak_sor" << "mayis.xlsx" << ekstre << "Ekstre okunamadı: mayis.xlsx";
        QTest::newRow("bırakılan hesap planı") << "birak" << "hesap_plani_yeni.xlsx" << "Hesap planı yüklenemedi"
                                               << "Hesap planı okunamadı: hesap_plani_yeni.xlsx";
        QTest::newRow("bırakılan muavin") << "birak" << "muavin_mayis.xlsx" << "Muavin yüklenemedi"
                                          << "Muavin okunamadı: muavin_mayis.xlsx";
        QTest::newRow("hesap planı yükle") << "plan" << "plan.xlsx" << "Hesap planı yüklenemedi"
                                           << "Hesap planı okunamadı: plan.xlsx";
        QTest::newRow("muavin yükle") << "muavin" << "muavin.xlsx" << "Muavin yüklenemedi" << "Muavin okunamadı: muavin.xlsx";
    }
    void yukleme_yollari() {
        QFETCH(QString, yol);
        QFETCH(QString, dosya);
        QFETCH(QString, baslik);
        QFETCH(QString, cumle);
        Ortam o;
        Secici secici;
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM);
        QVERIFY(K.kuruldu);
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        Pencere w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        EkranFirma* e = w.sayfa;
        e->firmayi_ac(sn::DEMO_ADI);
        SekmeBankalar* s = e->sekme_bankalar;
        const fm::BankaHesabi h = s->firma->banka_hesaplari.value(0);
        QVERIFY(s->_kodu_sec(h.kod));
        const QStringList serit_once = adim_seridi_metni(e);
        const auto once = klasor_ozeti(K.dizin);
        const QString bozuk_dosya = bozuk(o, dosya);
        QVERIFY(!bozuk_dosya.isEmpty());

        auto red = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(baslik));
        std::shared_ptr<KutuKaydi> soru;
        if (yol == QLatin1String("degistir")) {
            secici.sec(bozuk_dosya);
            s->_ekstre_yukle(h.kod);
        } else if (yol == QLatin1String("yeni")) {
            soru = kutuyu_yanitla::dugme(QStringLiteral("Geçmişe Al ve Devam"));
            secici.sec(bozuk_dosya);
            s->_yeni_ekstre();
        } else if (yol == QLatin1String("birak")) {
            e->_birakilani_isle(bozuk_dosya);
        } else if (yol == QLatin1String("birak_sor")) {
            soru = kutuyu_yanitla::dugme(QStringLiteral("Banka Ekstresi"));
            e->_birakilani_isle(bozuk_dosya);
        } else if (yol == QLatin1String("plan")) {
            secici.sec(bozuk_dosya);
            e->_hesap_plani_yukle();
        } else if (yol == QLatin1String("muavin")) {
            secici.sec(bozuk_dosya);
            s->_muavin_yukle();
        }
        if (soru) QVERIFY(soru->goruldu);
        QVERIFY(red->goruldu);
        QVERIFY2(red->metin.startsWith(cumle + QStringLiteral("\n\n")), qPrintable(red->metin));
        QVERIFY2(red->metin.size() > cumle.size() + 2, qPrintable(red->metin));  // the reader's own reason follows
        QCOMPARE(ozet_farki(once, klasor_ozeti(K.dizin)), QString());
        QCOMPARE(adim_seridi_metni(e), serit_once);
        e->yenile();
        QCOMPARE(adim_seridi_metni(e), serit_once);
        for (const QString& n : std::as_const(w.notlar)) QVERIFY2(!n.startsWith(QLatin1String("OK|")), qPrintable(n));
    }

    // The chart from the company list: refused, the company and its row (its chart tick) as
    // they were.
    void firma_listesinden_plan() {
        Ortam o;
        Secici secici;
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM);
        QVERIFY(K.kuruldu);
        QWidget w;
        auto* d = new QVBoxLayout(&w);
        auto* e = new EkranFirmalar(&w);
        d->addWidget(e);
        w.resize(1280, 720);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        e->firma_sec(sn::DEMO_ADI);
        const auto satir = [e] {
            QStringList l;
            for (int r = 0; r < e->tablo->rowCount(); ++r)
                for (int c = 0; c < e->tablo->columnCount(); ++c)
                    if (const QTableWidgetItem* i = e->tablo->item(r, c)) l << i->text() + u'|' + i->toolTip();
            return l;
        };
        const QStringList satirlar = satir();
        // The run lock's file stays once any run took it; it holds nothing of the company.
        { const fm::CalismaKilidi kilit(K.dizin); }
        const auto once = klasor_ozeti(K.dizin);
        secici.sec(bozuk(o, QStringLiteral("hesap_plani.xlsx")));
        auto red = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Hesap planı yüklenemedi")));
        e->_hesap_plani_sec();
        QVERIFY(red->goruldu);
        QVERIFY2(red->metin.startsWith(QStringLiteral("Hesap planı okunamadı: hesap_plani.xlsx\n\n")), qPrintable(red->metin));
        QCOMPARE(ozet_farki(once, klasor_ozeti(K.dizin)), QString());
        e->yenile();
        QCOMPARE(satir(), satirlar);
    }

    // The bulk window: the file was a statement when the window looked at it and is broken
    // when it loads. It is set aside before the archive step, so its account archives nothing.
    void toplu_pencere() {
        Ortam o;
        Secici secici;
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM, true);
        QVERIFY(K.kuruldu);
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        QList<sn::Hareket> hareketler{{QDate(2026, 5, 3), QStringLiteral("KIRA ODEMESI"), -1500, 0}};
        sn::_zinciri_kur(hareketler, 20000);
        const QString yol = sn::ekstre_yaz(QDir(o.gelen).filePath(QStringLiteral("yeni ana.xlsx")), hareketler, sn::IBAN_1);
        Pencere w;
        w.show();
        EkranFirma* e = w.sayfa;
        e->firmayi_ac(sn::DEMO_ADI);
        const QStringList serit_once = adim_seridi_metni(e);

        TopluEkstreDiyalogu d(fm::firma_bilgisi(sn::DEMO_ADI), {yol});
        d.show();
        QVERIFY(QTest::qWaitFor([&] { return d.onizleme_sayisi >= 1; }, 60000));
        QVERIFY(!d.kutu_arsiv->isHidden());
        QVERIFY(d.kutu_arsiv->isChecked());
        const auto once = klasor_ozeti(K.dizin);
        QVERIFY(QFile::remove(yol));
        QCOMPARE(bozuk(o, QStringLiteral("yeni ana.xlsx")), yol);
        auto uyari = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Bazı dosyalar yüklenemedi")));
        QTest::mouseClick(d.dugme_yalniz, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return uyari->goruldu; }, 60000));
        QVERIFY2(uyari->metin.startsWith(QStringLiteral("0 dosya yüklendi, 1 dosya yüklenemedi:\n· yeni ana.xlsx — Ekstre "
                                                        "okunamadı: yeni ana.xlsx")),
                 qPrintable(uyari->metin));
        QCOMPARE(d.arsivlenen, (std::pair<int, int>{0, 0}));
        QCOMPARE(ozet_farki(once, klasor_ozeti(K.dizin)), QString());
        e->yenile();
        QCOMPARE(adim_seridi_metni(e), serit_once);
    }
};

QTEST_MAIN(TstEkranFirmaBirakma)
#include "tst_ekran_firma_birakma.moc"
