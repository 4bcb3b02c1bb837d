// The bulk statement window: its plain functions (state texts and colours, the status line,
// the gate of the load buttons, the accounts to archive, the progress and failure texts), and
// the window on real offscreen widgets over the two-account sample company with statements
// written by the sample writer: claimed accounts, an extra account without suffix, a
// byte-identical file, an unknown IBAN assigned by hand, the archive offer, charts and
// sub-ledgers loaded from rows, the progress and Esc during a load, loads that fail, and
// "Yükle ve Çalıştır" through the main window. A picture of the window.
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/diyalog_ekstre_toplu.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/silinenler.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "girdi_fikstur.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <atomic>
#include <memory>

using namespace arayuz;
namespace de = arayuz::diyalog_ekstre_toplu;
namespace te = cekirdek::toplu_ekstre;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;
namespace b = arayuz::bicim;

namespace {

struct Ortam : PencereKoku {
    QString gelen;  // where the test's statements lie (outside the company)
    Ortam() {
        gelen = kok.yol(QStringLiteral("gelen"));
        QDir().mkpath(gelen);
    }
    ~Ortam() {
        diyaloglar::kancalar() = {};
        fm::_yukleme_kancasi_koy({});
    }
    QString demo(bool iki_banka = true) {
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM, iki_banka);
        return K.kuruldu ? K.dizin : QString();
    }
    // A small statement showing `iban` (none: an empty IBAN cell) with plain movements; `not_`
    // goes into the first description.
    QString ekstre(const QString& ad, const QString& iban, const QString& not_ = {}, int gun = 3) const {
        QList<sn::Hareket> h{{QDate(2026, 5, gun), QStringLiteral("KIRA ODEMESI ") + not_, -1500, 0},
                             {QDate(2026, 5, gun + 1), QStringLiteral("MAAS ODEMESI"), -800, 0}};
        // Each account's statement chains from its own balance: two accounts never hold the
        // same movements.
        sn::_zinciri_kur(h, iban == sn::IBAN_2 ? 35000 : 20000);
        return sn::ekstre_yaz(QDir(gelen).filePath(ad), h, iban);
    }
};

QString renk(const char* r) { return QString::fromLatin1(r); }

te::DosyaAdayi aday(const QString& durum, const QString& kod = {}, const QString& engel = {}, const QString& uyari = {}) {
    te::DosyaAdayi a;
    a.yol = QStringLiteral("/x/") + durum + QStringLiteral(".pdf");
    a.ad = durum + QStringLiteral(".pdf");
    a.durum = durum;
    a.sebep = QStringLiteral("sebep");
    a.hesap_kodu = kod;
    a.engel = engel;
    a.uyari = uyari;
    return a;
}

// The window over `yollar`, shown, once its first preview has ended.
struct Acik {
    std::unique_ptr<TopluEkstreDiyalogu> d;
    explicit Acik(const QStringList& yollar, const QString& firma = sn::DEMO_ADI) {
        d = std::make_unique<TopluEkstreDiyalogu>(fm::firma_bilgisi(firma), yollar);
        d->resize(1000, 520);
        d->show();
    }
    bool hazir(int n = 1) const { return QTest::qWaitFor([&] { return d->onizleme_sayisi >= n; }, 60000); }
    QString durum(int satir) const { return d->tablo->item(satir, de::DURUM)->text(); }
    QColor renk(int satir) const { return d->tablo->item(satir, de::DURUM)->foreground().color(); }
    QComboBox* liste(int satir) const { return d->hesap_listesi(satir); }
    void sec(int satir) const { d->tablo->selectRow(satir); }
    bool yuklenebilir() const { return d->dugme_yalniz->isEnabled() && d->dugme_calistir->isEnabled(); }
};

QStringList dosyalar(const QString& klasor) { return QDir(klasor).entryList(QDir::Files, QDir::Name); }

} // namespace

class TstDiyalogEkstreToplu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(b::STIL); }
    // Every box is answered: one no test armed an answer for is closed and named in cleanup.
    void init() {
        arayuz::modal::kanca() = kutuyu_yanitla::kapida;
        kutuyu_yanitla::yanitsizlar().clear();
    }
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(", "))); }

    // ---- Plain functions ----

    void durum_metni_data() {
        QTest::addColumn<te::DosyaAdayi>("a");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("renk");
        QTest::newRow("engel önce gelir") << aday(te::DEGIL, {}, QStringLiteral("iki dosya")) << "⛔ iki dosya"
                                          << renk(b::RENK_HATA);
        QTest::newRow("değil") << aday(te::DEGIL, {}, {}, QStringLiteral("u")) << "sebep" << renk(b::RENK_SOLUK);
        QTest::newRow("hesap yok uyarıdan önce") << aday(te::HESAP_YOK, QStringLiteral("1"), {}, QStringLiteral("u"))
                                                 << "sebep" << renk(b::RENK_HATA);
        QTest::newRow("uyarı") << aday(te::ESLESTI, QStringLiteral("1"), {}, QStringLiteral("aynı dosya"))
                               << "⚠ aynı dosya" << renk(b::RENK_UYARI);
        QTest::newRow("kontrol") << aday(te::KONTROL, QStringLiteral("1")) << "⚠ sebep" << renk(b::RENK_UYARI);
        QTest::newRow("eşleşti") << aday(te::ESLESTI, QStringLiteral("1")) << "✔ sebep" << renk(b::RENK_OK);
        QTest::newRow("seçin") << aday(te::SECIN) << "sebep" << renk(b::RENK_UYARI);
    }
    void durum_metni() {
        QFETCH(te::DosyaAdayi, a);
        QFETCH(QString, metin);
        QFETCH(QString, renk);
        QCOMPARE(de::durum_metni(a), (de::DurumMetni{metin, renk}));
    }

    // The status line counts files, loadable rows, blocked rows and unknown IBANs; one blocked
    // row anywhere closes both load buttons; a row without an account or not a statement is
    // not loaded.
    void durum_satiri_ve_kapi() {
        const QString kuyruk = QStringLiteral(" — atama açılır listeden değiştirilebilir; atanmayan satır yüklenmez.");
        QList<te::DosyaAdayi> l{aday(te::ESLESTI, QStringLiteral("A")), aday(te::SECIN),
                                aday(te::DEGIL, QStringLiteral("A"))};
        QCOMPARE(de::durum_satiri(l), QStringLiteral("3 dosya · 1 hesaba atandı") + kuyruk);
        QVERIFY(de::yukleme_acik(l));
        l << aday(te::HESAP_YOK, QStringLiteral("B")) << aday(te::HESAP_YOK);
        QCOMPARE(de::durum_satiri(l), QStringLiteral("5 dosya · 2 hesaba atandı · 2 hesap tanımsız") + kuyruk);
        l << aday(te::ESLESTI, QStringLiteral("C"), QStringLiteral("engel"));
        QCOMPARE(de::durum_satiri(l), QStringLiteral("6 dosya · 2 hesaba atandı · 1 ENGELLİ · 2 hesap tanımsız") + kuyruk);
        QVERIFY(!de::yukleme_acik(l));
        QVERIFY(!de::yukleme_acik({aday(te::SECIN), aday(te::DEGIL, QStringLiteral("A"))}));
        QVERIFY(!de::yukleme_acik({}));
        QCOMPARE(de::durum_satiri({}), QStringLiteral("0 dosya · 0 hesaba atandı") + kuyruk);
    }

    // Accounts to archive: loadable rows only, each account once, only with active outputs,
    // ascending by code.
    void arsivlenecek_hesaplar() {
        fm::HesapIsleri isler;
        fm::HesapIsi aktif;
        aktif.aktif << fm::Cikti{};
        fm::HesapIsi arsivli;
        arsivli.arsivli << fm::Cikti{};
        isler << std::pair{QStringLiteral("102.01.003"), aktif} << std::pair{QStringLiteral("102.01.001"), aktif}
              << std::pair{QStringLiteral("102.01.009"), aktif} << std::pair{QStringLiteral("102.01.004"), arsivli};
        const QList<te::DosyaAdayi> l{aday(te::ESLESTI, QStringLiteral("102.01.003")),
                                      aday(te::SECIN, QStringLiteral("102.01.001")),
                                      aday(te::KONTROL, QStringLiteral("102.01.003")),
                                      aday(te::ESLESTI, QStringLiteral("102.01.009"), QStringLiteral("engel")),
                                      aday(te::ESLESTI, QStringLiteral("102.01.004")),
                                      aday(te::ESLESTI, QStringLiteral("102.01.005")),
                                      aday(te::DEGIL, QStringLiteral("102.01.009"))};
        QCOMPARE(de::arsivlenecek_hesaplar(l, isler), (QStringList{QStringLiteral("102.01.001"), QStringLiteral("102.01.003")}));
        QCOMPARE(de::arsiv_metni(2), QStringLiteral("Yüklemeden önce bu 2 hesabın mevcut şablonlarını GEÇMİŞE AL "
                                                   "(dosyalar silinmez, geri alınabilir)"));
        QCOMPARE(de::ilerleme_metni(50, QStringLiteral("2/2 · b.xlsx yükleniyor…")),
                 QStringLiteral("Yükleniyor… %50 — 2/2 · b.xlsx yükleniyor…"));
        te::YuklemeSonucu Y;
        Y.yuklenen = {{QStringLiteral("a.pdf"), QStringLiteral("102.01.001")}};
        Y.hatalar = {{QStringLiteral("b.pdf"), QStringLiteral("okunamadı")}, {QStringLiteral("c %1.pdf"), QStringLiteral("yok")}};
        QCOMPARE(de::hatalar_metni(Y), QStringLiteral("1 dosya yüklendi, 2 dosya yüklenemedi:\n· b.pdf — okunamadı\n· c %1.pdf — yok"));
    }

    // ---- The window ----

    // Two files of the main account both show "⛔" and keep both load buttons closed until one
    // reads "— hesabı seçin —"; the lists hold every account; the table never sorts.
    void iki_dosya_bir_hesap() {
        Ortam o;
        QVERIFY(!o.demo().isEmpty());
        const QString a = o.ekstre(QStringLiteral("nisan.xlsx"), sn::IBAN_1);
        const QString c = o.ekstre(QStringLiteral("mayis.xlsx"), sn::IBAN_1, {}, 10);
        Acik p({a, c});
        QCOMPARE(p.d->windowTitle(), QStringLiteral("DEMO — Toplu Ekstre Yükle"));
        QCOMPARE(p.d->durum->text(),
                 QStringLiteral("Dosyalar okunuyor… (PDF'te ilk sayfa, Excel'de ilk satırlar — hafif okuma)"));
        QVERIFY(p.hazir());
        QCOMPARE(p.d->tablo->rowCount(), 2);
        QVERIFY(!p.d->tablo->isSortingEnabled());
        QStringList ogeler;
        for (int i = 0; i < p.liste(0)->count(); ++i) ogeler << p.liste(0)->itemText(i);
        QCOMPARE(ogeler, (QStringList{QStringLiteral("— hesabı seçin —"), QStringLiteral("102.01.001 · ÖRNEK BANKASI TL"),
                                      QStringLiteral("102.01.002 · DENEME KATILIM TL")}));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(p.liste(i)->currentData().toString(), sn::BANKA_KODU);
            QVERIFY2(p.durum(i).startsWith(QStringLiteral("⛔ ")), qPrintable(p.durum(i)));
            QCOMPARE(p.renk(i), QColor(b::RENK_HATA));
            QCOMPARE(p.d->tablo->item(i, de::DURUM)->toolTip(), p.durum(i));
        }
        QCOMPARE(p.d->tablo->item(0, de::DONEM)->text(), QStringLiteral("2026-05"));
        QCOMPARE(p.d->tablo->item(0, de::DOSYA)->toolTip(), a);
        QVERIFY(!p.yuklenebilir());
        QVERIFY(p.d->durum->text().startsWith(QStringLiteral("2 dosya · 0 hesaba atandı · 2 ENGELLİ — ")));

        p.liste(1)->setCurrentIndex(0);
        QVERIFY2(p.durum(0).startsWith(QStringLiteral("✔ ")), qPrintable(p.durum(0)));
        QCOMPARE(p.renk(0), QColor(b::RENK_OK));
        QVERIFY(!p.durum(1).startsWith(QStringLiteral("⛔")));
        QVERIFY(p.yuklenebilir());
        QVERIFY(p.d->durum->text().startsWith(QStringLiteral("2 dosya · 1 hesaba atandı — ")));
        // The other account instead: both load.
        p.liste(1)->setCurrentIndex(2);
        QVERIFY(p.yuklenebilir());
        QVERIFY(p.d->durum->text().startsWith(QStringLiteral("2 dosya · 2 hesaba atandı — ")));
        // Enter presses "Yükle ve Çalıştır".
        QVERIFY(p.d->dugme_calistir->isDefault());
        QCOMPARE(p.d->dugme_calistir->objectName(), QStringLiteral("birincil"));
    }

    // An extra account without a voucher suffix blocks its row; the main account never does; a
    // file byte-identical to the account's statement warns and stays loadable.
    void ek_hesap_ve_ayni_dosya() {
        Ortam o;
        // One account: its statement names no other account's IBAN.
        const QString dizin = o.demo(false);
        QVERIFY(!dizin.isEmpty());
        const QString iban3 = sn::_iban(QStringLiteral("00099"), QStringLiteral("777"));
        test_destek::FirmaKurucu(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI)
            .kural_yaz(test_destek::FirmaKurucu::ana_kural(QStringLiteral("102.01.003"),
                                                           QStringLiteral("ÜÇÜNCÜ BANKA - ") + sn::iban_bicimli(iban3),
                                                           sn::BEKLEYEN_KODU, sn::DEMO_ADI),
                       QStringLiteral("banka_aktarim_kurallari_ucuncu.json"));
        const QString ayni = QDir(o.gelen).filePath(QStringLiteral("kopya.xlsx"));
        QVERIFY(QFile::copy(dizin + QStringLiteral("/Banka_Ekstresi/hesap_hareketleri.xlsx"), ayni));
        const QString ucuncu = o.ekstre(QStringLiteral("ucuncu.xlsx"), iban3);
        Acik p({ayni, ucuncu});
        QVERIFY(p.hazir());
        QCOMPARE(p.liste(1)->currentData().toString(), QStringLiteral("102.01.003"));
        QVERIFY2(p.durum(1).startsWith(QStringLiteral("⛔ ")), qPrintable(p.durum(1)));
        QVERIFY2(p.durum(0).startsWith(QStringLiteral("⚠ ")), qPrintable(p.durum(0)));
        QCOMPARE(p.renk(0), QColor(b::RENK_UYARI));
        QVERIFY(!p.yuklenebilir());
        p.liste(1)->setCurrentIndex(0);
        QVERIFY(p.yuklenebilir());
        QVERIFY2(p.durum(0).startsWith(QStringLiteral("⚠ ")), qPrintable(p.durum(0)));
        QTest::mouseClick(p.d->dugme_yalniz, Qt::LeftButton);
        QCOMPARE(p.d->result(), int(QDialog::Accepted));
        QVERIFY(p.d->yukleme);
        QCOMPARE(p.d->yukleme->yuklenen,
                 (QList<std::pair<QString, QString>>{{QStringLiteral("kopya.xlsx"), sn::BANKA_KODU}}));
        QVERIFY(!p.d->calistir_istendi);
    }

    // An unknown IBAN: red, counted, "Banka Hesabı Tanımla…" only on its row; assigned by hand
    // to an account of another IBAN it is refused naming both, and the account keeps its
    // statement. A chart among the statements is grey with its list closed and loads from its row.
    void hesap_yok_ve_plan() {
        Ortam o;
        const QString dizin = o.demo();
        QVERIFY(!dizin.isEmpty());
        const QString yabanci = sn::_iban(QStringLiteral("00096"), QStringLiteral("4242"));
        const QString yok = o.ekstre(QStringLiteral("yeni banka.xlsx"), yabanci);
        const QString plan = sn::hesap_plani_yaz(QDir(o.gelen).filePath(QStringLiteral("Hesap Planı.xlsx")));
        Acik p({yok, plan});
        QVERIFY(p.hazir());
        QCOMPARE(p.renk(0), QColor(b::RENK_HATA));
        QVERIFY2(p.durum(0).contains(yabanci), qPrintable(p.durum(0)));
        QCOMPARE(p.renk(1), QColor(b::RENK_SOLUK));
        QVERIFY(!p.liste(1)->isEnabled());
        QVERIFY(p.d->durum->text().contains(QStringLiteral(" · 1 hesap tanımsız — ")));
        QVERIFY(!p.yuklenebilir());
        p.sec(0);
        QVERIFY(p.d->dugme_tanimla->isEnabled());
        QVERIFY(!p.d->dugme_plan->isEnabled());
        p.sec(1);
        QVERIFY(!p.d->dugme_tanimla->isEnabled());
        QVERIFY(p.d->dugme_plan->isEnabled());
        QVERIFY(!p.d->dugme_muavin->isEnabled());

        QTest::mouseClick(p.d->dugme_plan, Qt::LeftButton);
        QCOMPARE(p.durum(1), QStringLiteral("Hesap planı olarak yüklendi"));
        QVERIFY(dosyalar(dizin + QStringLiteral("/Hesap_Plani")).contains(QStringLiteral("hesap_plani_Hesap Planı.xlsx")) ||
                dosyalar(dizin + QStringLiteral("/Hesap_Plani")).join(u'|').contains(QStringLiteral("Hesap Planı")));

        p.liste(0)->setCurrentIndex(2);
        QCOMPARE(p.renk(0), QColor(b::RENK_HATA));
        QVERIFY(p.yuklenebilir());
        const QStringList ikinci_once = dosyalar(dizin + QStringLiteral("/Banka_Ekstresi/102.01.002"));
        auto red = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Bazı dosyalar yüklenemedi")));
        QTest::mouseClick(p.d->dugme_yalniz, Qt::LeftButton);
        QVERIFY(red->goruldu);
        const QString neden = red->metin + u'\n' + red->ayrinti;
        QVERIFY2(neden.contains(sn::iban_bicimli(yabanci)) && neden.contains(sn::iban_bicimli(sn::IBAN_2)), qPrintable(neden));
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi/102.01.002")), ikinci_once);
        QVERIFY(p.d->yukleme->yuklenen.isEmpty());
    }

    // "Banka Hesabı Tanımla…": the bank dialog with the IBAN grouped by four; once the account is
    // added the preview runs again and the file matches the new account.
    void banka_tanimla() {
        Ortam o;
        QVERIFY(!o.demo(false).isEmpty());
        const QString yabanci = sn::_iban(QStringLiteral("00096"), QStringLiteral("4242"));
        const QString yok = o.ekstre(QStringLiteral("yeni.xlsx"), yabanci);
        Acik p({yok});
        QVERIFY(p.hazir());
        p.sec(0);
        QString gorulen_iban;
        auto banka = kutuyu_yanitla::yanitla(
            [&](QWidget* k, KutuKaydi&) {
                auto* d = qobject_cast<BankaDiyalogu*>(k);
                gorulen_iban = d->giris_iban->text();
                d->giris_banka->setText(QStringLiteral("YENİ BANKA"));
                d->dugme_tamam->click();
            },
            kutuyu_yanitla::tur<BankaDiyalogu>());
        QTest::mouseClick(p.d->dugme_tanimla, Qt::LeftButton);
        QVERIFY(banka->goruldu);
        QCOMPARE(gorulen_iban, sn::iban_bicimli(yabanci));
        QVERIFY(p.hazir(2));
        QCOMPARE(p.d->firma.banka_hesaplari.size(), 2);
        QCOMPARE(p.liste(0)->currentData().toString(), sn::BANKA_KODU_2);
        QVERIFY2(p.durum(0).startsWith(QStringLiteral("✔ ")), qPrintable(p.durum(0)));
        QCOMPARE(p.liste(0)->count(), 3);
    }

    // The archive offer follows the assignments; loading with it ticked archives first, with it
    // unticked the replaced statement's outputs go after a safety copy.
    void arsiv_teklifi_data() {
        QTest::addColumn<bool>("isaretli");
        QTest::newRow("işaretli") << true;
        QTest::newRow("işaretsiz") << false;
    }
    void arsiv_teklifi() {
        QFETCH(bool, isaretli);
        Ortam o;
        QVERIFY(!o.demo().isEmpty());
        const auto S = cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI);
        QVERIFY(QFileInfo::exists(S.xlsx_yolu));
        const QString a = o.ekstre(QStringLiteral("yeni ana.xlsx"), sn::IBAN_1);
        const QString c = o.ekstre(QStringLiteral("yeni ikinci.xlsx"), sn::IBAN_2);
        Acik p({a, c});
        QVERIFY(p.hazir());
        QVERIFY(!p.d->kutu_arsiv->isHidden());
        QVERIFY(p.d->kutu_arsiv->isChecked());
        QCOMPARE(p.d->kutu_arsiv->text(), de::arsiv_metni(1));
        p.liste(0)->setCurrentIndex(0);
        QVERIFY(p.d->kutu_arsiv->isHidden());
        p.liste(0)->setCurrentIndex(1);
        QVERIFY(!p.d->kutu_arsiv->isHidden());
        p.d->kutu_arsiv->setChecked(isaretli);
        const QStringList yedekler_once = dosyalar(cekirdek::temizlik::SILINEN_DIZINI());
        QTest::mouseClick(p.d->dugme_yalniz, Qt::LeftButton);
        QCOMPARE(p.d->result(), int(QDialog::Accepted));
        QCOMPARE(p.d->yukleme->yuklenen.size(), 2);
        if (isaretli) {
            QCOMPARE(p.d->arsivlenen.first, 1);
            QVERIFY(p.d->arsivlenen.second > 0);
            QVERIFY(QFileInfo::exists(S.xlsx_yolu));
        } else {
            QCOMPARE(p.d->arsivlenen, (std::pair<int, int>{0, 0}));
            QVERIFY(!QFileInfo::exists(S.xlsx_yolu));
            QVERIFY(dosyalar(cekirdek::temizlik::SILINEN_DIZINI()).size() > yedekler_once.size());
        }
    }

    // A sub-ledger row on the two-account company asks which account first (cancelling loads
    // nothing); on a one-account company it goes to the main account's folder at once.
    void muavin_olarak() {
        Ortam o;
        const QString dizin = o.demo();
        QVERIFY(!dizin.isEmpty());
        // A sub-ledger the engine can read: the upload reads it before it takes it.
        const QString m = test_destek::muavin_girdisi_yaz(QDir(o.gelen).filePath(QStringLiteral("muavin 102.xlsx")), QStringLiteral("MUAVIN HAREKETI"));
        Acik p({m});
        QVERIFY(p.hazir());
        QCOMPARE(p.renk(0), QColor(b::RENK_SOLUK));
        p.sec(0);
        QVERIFY(p.d->dugme_muavin->isEnabled());
        auto vazgec = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QInputDialog>(QStringLiteral("Hangi hesabın muavini?")));
        QTest::mouseClick(p.d->dugme_muavin, Qt::LeftButton);
        QVERIFY(vazgec->goruldu);
        QVERIFY(!QDir(dizin + QStringLiteral("/Muavin")).exists() || dosyalar(dizin + QStringLiteral("/Muavin")).isEmpty());
        QVERIFY(p.d->tablo->item(0, de::DURUM)->text() != QStringLiteral("Muavin olarak yüklendi"));

        QString etiket;
        auto sec = kutuyu_yanitla::yanitla(
            [&](QWidget* k, KutuKaydi&) {
                auto* g = qobject_cast<QInputDialog*>(k);
                etiket = g->labelText();
                g->setTextValue(QStringLiteral("DENEME KATILIM TL · 102.01.002"));
                g->accept();
            },
            kutuyu_yanitla::tur<QInputDialog>(QStringLiteral("Hangi hesabın muavini?")));
        QTest::mouseClick(p.d->dugme_muavin, Qt::LeftButton);
        QVERIFY(sec->goruldu);
        QCOMPARE(sec->ogeler, (QStringList{QStringLiteral("ÖRNEK BANKASI TL · 102.01.001"),
                                           QStringLiteral("DENEME KATILIM TL · 102.01.002")}));
        QVERIFY(!sec->duzenlenebilir);
        QCOMPARE(etiket, QStringLiteral("muavin 102.xlsx\n\nMuavin hangi banka hesabına yüklensin?"));
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Muavin/102.01.002")), QStringList{QStringLiteral("muavin 102.xlsx")});
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Muavin")), QStringList{});
        QCOMPARE(p.durum(0), QStringLiteral("Muavin olarak yüklendi"));
    }
    void muavin_tek_hesap() {
        Ortam o;
        const QString dizin = o.demo(false);
        QVERIFY(!dizin.isEmpty());
        // A sub-ledger the engine can read: the upload reads it before it takes it.
        const QString m = test_destek::muavin_girdisi_yaz(QDir(o.gelen).filePath(QStringLiteral("muavin.xlsx")), QStringLiteral("MUAVIN HAREKETI"));
        Acik p({m});
        QVERIFY(p.hazir());
        p.sec(0);
        QTest::mouseClick(p.d->dugme_muavin, Qt::LeftButton);
        QCOMPARE(dosyalar(dizin + QStringLiteral("/Muavin")), QStringList{QStringLiteral("muavin.xlsx")});
        QCOMPARE(p.durum(0), QStringLiteral("Muavin olarak yüklendi"));
    }

    // During the load: "Yükleniyor… %50 — …", every button closed, Esc and closing do nothing;
    // afterwards the window is accepted with both files loaded.
    void ilerleme_ve_esc() {
        Ortam o;
        const QString dizin = o.demo();
        QVERIFY(!dizin.isEmpty());
        const QString a = o.ekstre(QStringLiteral("a.xlsx"), sn::IBAN_1);
        const QString c = o.ekstre(QStringLiteral("b.xlsx"), sn::IBAN_2);
        Acik p({a, c});
        QVERIFY(p.hazir());
        QVERIFY(p.yuklenebilir());
        auto serbest = std::make_shared<QSemaphore>();
        auto kopya = std::make_shared<std::atomic<int>>(0);
        TopluEkstreDiyalogu* d = p.d.get();
        QString gorulen;
        bool kapali = false, acik_kaldi = false;
        fm::_yukleme_kancasi_koy([=, &gorulen, &kapali, &acik_kaldi](const QString& adim) {
            if (adim != QLatin1String("kopya") || ++*kopya != 2) return;
            // On the load's thread, while the second file is being copied: the window is asked
            // from its own event loop, then the load goes on.
            QMetaObject::invokeMethod(
                d,
                [=, &gorulen, &kapali, &acik_kaldi] {
                    (void)QTest::qWaitFor([&] { return d->durum->text().startsWith(QStringLiteral("Yükleniyor… %50")); }, 30000);
                    gorulen = d->durum->text();
                    kapali = true;
                    for (QPushButton* x : {d->dugme_tanimla, d->dugme_plan, d->dugme_muavin, d->dugme_yalniz,
                                           d->dugme_calistir, d->dugme_vazgec})
                        kapali = kapali && !x->isEnabled();
                    QTest::keyClick(d, Qt::Key_Escape);
                    d->close();
                    d->reject();
                    acik_kaldi = d->isVisible() && d->yukleniyor;
                    serbest->release();
                },
                Qt::QueuedConnection);
            serbest->tryAcquire(1, 60000);
        });
        QTest::mouseClick(p.d->dugme_yalniz, Qt::LeftButton);
        fm::_yukleme_kancasi_koy({});
        QCOMPARE(gorulen, QStringLiteral("Yükleniyor… %50 — 2/2 · b.xlsx yükleniyor…"));
        QVERIFY(kapali);
        QVERIFY(acik_kaldi);
        QCOMPARE(p.d->result(), int(QDialog::Accepted));
        QCOMPARE(p.d->yukleme->yuklenen.size(), 2);
        QVERIFY(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi/102.01.002")).contains(QStringLiteral("b.xlsx")));
    }

    // Every file fails: the warning lists them and the window still closes, the result holding
    // only failures. A load that cannot start (the company is busy) keeps the window open with
    // the reason; Esc then closes it.
    void basarisiz_yuklemeler() {
        Ortam o;
        const QString dizin = o.demo();
        QVERIFY(!dizin.isEmpty());
        {
            const QString a = o.ekstre(QStringLiteral("a.xlsx"), sn::IBAN_1);
            const QString c = o.ekstre(QStringLiteral("b.xlsx"), sn::IBAN_2);
            Acik p({a, c});
            QVERIFY(p.hazir());
            QVERIFY(QFile::remove(a) && QFile::remove(c));
            auto uyari = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Bazı dosyalar yüklenemedi")));
            QTest::mouseClick(p.d->dugme_calistir, Qt::LeftButton);
            QVERIFY(uyari->goruldu);
            QVERIFY2(uyari->metin.startsWith(QStringLiteral("0 dosya yüklendi, 2 dosya yüklenemedi:\n· a.xlsx — ")),
                     qPrintable(uyari->metin));
            QCOMPARE(p.d->result(), int(QDialog::Accepted));
            QVERIFY(p.d->yukleme->yuklenen.isEmpty());
            QCOMPARE(p.d->yukleme->hatalar.size(), 2);
            QVERIFY(p.d->calistir_istendi);
        }
        {
            const QString a = o.ekstre(QStringLiteral("a.xlsx"), sn::IBAN_1);
            Acik p({a});
            QVERIFY(p.hazir());
            {
                const fm::CalismaKilidi mesgul(dizin);
                QTest::mouseClick(p.d->dugme_yalniz, Qt::LeftButton);
            }
            QVERIFY(p.d->isVisible());
            QVERIFY2(p.d->durum->text().startsWith(QStringLiteral("Yükleme tamamlanamadı: ")), qPrintable(p.d->durum->text()));
            QVERIFY(!p.d->yukleme);
            QVERIFY(p.yuklenebilir());
            QVERIFY(p.d->dugme_vazgec->isEnabled());
            QTest::keyClick(p.d.get(), Qt::Key_Escape);
            QVERIFY(!p.d->isVisible());
            QCOMPARE(p.d->result(), int(QDialog::Rejected));
            QCOMPARE(dosyalar(dizin + QStringLiteral("/Banka_Ekstresi")),
                     QStringList{QStringLiteral("hesap_hareketleri.xlsx")});
        }
    }

    // A preview that fails: the reason in the status line, an empty table, nothing loadable.
    void onizleme_hatasi() {
        Ortam o;
        fm::Firma f;
        f.ad = QStringLiteral("../DISARI");
        TopluEkstreDiyalogu d(f, {QStringLiteral("/tmp/yok.pdf")});
        QVERIFY(QTest::qWaitFor([&] { return d.onizleme_sayisi > 0; }, 60000));
        QVERIFY2(d.durum->text().startsWith(QStringLiteral("Dosyalar okunamadı: ")), qPrintable(d.durum->text()));
        QCOMPARE(d.tablo->rowCount(), 0);
        QVERIFY(!d.dugme_yalniz->isEnabled() && !d.dugme_calistir->isEnabled());
    }

    // "Yükle ve Çalıştır" in the window the main window opens: the company's batch run starts.
    void yukle_ve_calistir() {
        Ortam o;
        QVERIFY(!o.demo().isEmpty());
        const QString a = o.ekstre(QStringLiteral("a.xlsx"), sn::IBAN_1);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        bool hazirdi = false;
        auto pencere = kutuyu_yanitla::yanitla(
            [&](QWidget* k, KutuKaydi&) {
                auto* d = qobject_cast<TopluEkstreDiyalogu*>(k);
                hazirdi = QTest::qWaitFor([&] { return d->onizleme_sayisi > 0; }, 60000);
                QTest::keyClick(d, Qt::Key_Return);
            },
            kutuyu_yanitla::tur<TopluEkstreDiyalogu>());
        Q_EMIT p.ekran_firma->toplu_yukleme_istendi(sn::DEMO_ADI, {a});
        QVERIFY(pencere->goruldu);
        QVERIFY(hazirdi);
        QCOMPARE(pencere->baslik, QStringLiteral("DEMO — Toplu Ekstre Yükle"));
        QVERIFY(p.is_suruyor());
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor() && p._yukleme_zinciri.isEmpty(); }, 300000));
        QStringList basliklar;
        for (const auto& g : cekirdek::gorevler::yukle()) basliklar << g.baslik;
        QVERIFY2(basliklar.contains(QStringLiteral("DEMO — toplu koşu (analiz)")), qPrintable(basliklar.join(", ")));
    }

    // Green, amber, red and grey rows; the account lists are not clipped.
    void goruntu() {
        Ortam o;
        QVERIFY(!o.demo().isEmpty());
        const QString yesil = o.ekstre(QStringLiteral("Ziraat Nisan 2026.xlsx"), sn::IBAN_1);
        const QString sari = o.ekstre(QStringLiteral("katilim mayis.xlsx"), {}, QStringLiteral("DENEME KATILIM SUBE"));
        const QString secin = o.ekstre(QStringLiteral("bilinmeyen.xlsx"), {});
        const QString kirmizi = o.ekstre(QStringLiteral("yeni banka hesabi.xlsx"),
                                         sn::_iban(QStringLiteral("00096"), QStringLiteral("4242")));
        const QString gri = sn::hesap_plani_yaz(QDir(o.gelen).filePath(QStringLiteral("Hesap Planı 2026.xlsx")));
        Acik p({yesil, sari, secin, kirmizi, gri});
        QVERIFY(p.hazir());
        QCOMPARE(p.renk(0), QColor(b::RENK_OK));
        QCOMPARE(p.renk(1), QColor(b::RENK_UYARI));
        QCOMPARE(p.renk(2), QColor(b::RENK_UYARI));
        QCOMPARE(p.renk(3), QColor(b::RENK_HATA));
        QCOMPARE(p.renk(4), QColor(b::RENK_SOLUK));
        p.sec(3);
        QApplication::processEvents();
        ekran_goruntusu(p.d.get(), QStringLiteral("toplu_ekstre"));
        for (int i = 0; i < p.d->tablo->rowCount(); ++i) {
            QComboBox* l = p.liste(i);
            QVERIFY2(l->width() >= l->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(i).arg(l->width()).arg(l->sizeHint().width())));
        }
    }
};

QTEST_MAIN(TstDiyalogEkstreToplu)
#include "tst_diyalog_ekstre_toplu.moc"
