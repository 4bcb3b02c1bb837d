// The settings dialog's data-folder change and move, backups and restore, diagnostics package,
// demo company and AI section, on the real offscreen dialog: folder and save choosers through
// the dialog's seams, every box answered on the real widget, the AI key checked against the
// loopback fake service and kept in the in-memory vault.
#include "Arayuz/kabuk/diyalog_ayarlar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/tani.h"
#include "Cekirdek/hizmet/tasima.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yedek.h"
#include "destek/dosya_yardim.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "yz_ortami.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <functional>
#include <memory>
#include <set>

using namespace arayuz;
namespace ay = cekirdek::ayarlar;
namespace pb = arayuz::parca_bildirim;

namespace {

// The window that opened the dialog: it takes the notices.
class Alici : public QWidget, public pb::BildirimAlicisi {
public:
    QList<QPair<QString, QString>> bildirimler;  // message, level
    void bildir(const QString& mesaj, const QString& seviye) override { bildirimler.append({mesaj, seviye}); }
};

using Kutu = KutuKaydi;

QString dugme_metni(const QAbstractButton* d) { return kutuyu_yanitla::dugme_metni(d); }

// Answers the next box of kind T (titled `baslik` when that is given) when it opens: records
// it and runs `eylem` on it. Boxes of another kind or title go to the other answers, so several
// can be armed at once.
template <class T>
std::shared_ptr<Kutu> yanitla(const QString& baslik, std::function<void(T*)> eylem) {
    return kutuyu_yanitla::yanitla([eylem](QWidget* w, KutuKaydi&) { eylem(static_cast<T*>(w)); },
                                   kutuyu_yanitla::tur<T>(baslik));
}

// A message box answered by the button with this text (closed when there is none).
std::shared_ptr<Kutu> dugmeye_bas(const QString& baslik, const QString& metin) {
    return yanitla<QMessageBox>(baslik, [metin](QMessageBox* mb) {
        for (QAbstractButton* d : mb->buttons())
            if (dugme_metni(d) == metin) {
                QTest::mouseClick(d, Qt::LeftButton);
                return;
            }
        mb->close();
    });
}

// A message box answered by a key typed into its focus widget.
std::shared_ptr<Kutu> tusa_bas(const QString& baslik, Qt::Key tus) {
    return yanitla<QMessageBox>(baslik, [tus](QMessageBox* mb) {
        QTest::keyClick(mb->focusWidget() ? mb->focusWidget() : static_cast<QWidget*>(mb), tus);
    });
}

// Any message box, closed as by its title bar: for the flows that must open none.
std::shared_ptr<Kutu> herhangi_kutu() {
    return yanitla<QMessageBox>({}, [](QMessageBox* mb) { mb->close(); });
}

void yaz(const QString& yol, const QByteArray& icerik = "x") { QVERIFY(test_destek::dosya_yaz(yol, icerik)); }

QStringList agac(const QString& kok) {
    QStringList l;
    QDirIterator it(kok, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) l << QDir(kok).relativeFilePath(it.next());
    l.sort();
    return l;
}

QStringList klasorler(const QString& kok) {
    return QDir(kok).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString yerel(const QString& yol) { return QDir::toNativeSeparators(yol); }

} // namespace

class TstDiyalogAyarlarVeri : public QObject {
    Q_OBJECT

    std::unique_ptr<YzOrtami> o_;
    std::unique_ptr<Alici> alici_;
    QStringList secilecek_;     // answers of the folder chooser, in order
    QStringList secici_baslik_;  // titles it was opened with

    QString eski() const { return o_->kok.yol(QStringLiteral("eski_kok")); }
    QString yeni() const { return o_->kok.yol(QStringLiteral("yeni_kok")); }

    std::unique_ptr<AyarlarDiyalogu> diyalog(bool kilitli = false) {
        auto d = std::make_unique<AyarlarDiyalogu>(alici_.get(), kilitli);
        d->show();
        return d;
    }

    // The old root's data: companies, office, library and inbox.
    void veri_kur(int firma_dosyasi = 3) {
        for (int i = 0; i < firma_dosyasi; ++i)
            yaz(eski() + QStringLiteral("/Firmalar/ACME/Fis_Raporu/fis_%1.xlsx").arg(i), "fis");
        yaz(eski() + QStringLiteral("/Ofis/beyannameler.json"), "{}");
        yaz(eski() + QStringLiteral("/Kutuphane/bankalar.json"), "{}");
        yaz(eski() + QStringLiteral("/Gelen_Ekstreler/a.pdf"), "pdf");
    }

private Q_SLOTS:
    void init() {
        o_ = std::make_unique<YzOrtami>();
        QVERIFY(o_->kok.gecerli());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, o_->kok.yol(QStringLiteral("qt")));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // The stored root is what the dialog changes: no override.
        o_->kok.ortam("VELON_VERI_KOKU", std::nullopt);
        QDir().mkpath(eski());
        QDir().mkpath(yeni());
        ay::veri_koku_ayarla(eski());
        alici_ = std::make_unique<Alici>();
        secilecek_.clear();
        secici_baslik_.clear();
        AyarlarDiyalogu::secici = [this](QWidget*, const QString& baslik, const QString&) {
            secici_baslik_ << baslik;
            return secilecek_.isEmpty() ? QString() : secilecek_.takeFirst();
        };
    }
    void cleanup() {
        cekirdek::tasima::okuma_denetcisi_koy({});
        ay::yazma_denetcisi_koy({});
        cekirdek::tani::okuyucu_koy({});
        AyarlarDiyalogu::secici = nullptr;
        alici_.reset();
        o_.reset();
    }

    // ---- Data root ----

    void ayni_kok_baska_harfle_kutu_acmaz() {
        veri_kur();
        auto d = diyalog();
        secilecek_ << eski().toUpper() + QStringLiteral("/");
        auto kutu = herhangi_kutu();
        d->dugme_klasor_degistir->click();
        QVERIFY(!kutu->goruldu);
        QCOMPARE(secici_baslik_, QStringList{QStringLiteral("Veri klasörünü seçin")});
        QCOMPARE(ay::veri_koku(), eski());
        QVERIFY(!d->degisti);
        QVERIFY(d->eski_kok.isEmpty());
    }

    void dolu_klasor_yalniz_kullanmayi_sunar() {
        veri_kur();
        yaz(yeni() + QStringLiteral("/Firmalar/BIR/not.txt"));
        yaz(yeni() + QStringLiteral("/Firmalar/IKI/not.txt"));
        QDir().mkpath(yeni() + QStringLiteral("/Firmalar/.Eski"));
        const QStringList eski_agac = agac(eski());
        auto d = diyalog();
        secilecek_ << yeni();
        auto kutu = dugmeye_bas(QStringLiteral("Veri klasörünü değiştir"), QStringLiteral("Oradaki Verileri Kullan"));
        d->dugme_klasor_degistir->click();
        QVERIFY(kutu->goruldu);
        QCOMPARE(kutu->dugmeler, (QStringList{QStringLiteral("Oradaki Verileri Kullan"), QStringLiteral("Vazgeç")}));
        QCOMPARE(kutu->varsayilan, QStringLiteral("Oradaki Verileri Kullan"));
        QCOMPARE(kutu->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(kutu->metin,
                 yerel(yeni()) + QStringLiteral("\n\nBu klasörde 2 firma ve veriler zaten var (başka bir bilgisayardan "
                                                "taşınmış olabilir). Program bundan sonra bu verilerle çalışır.\n\nBu "
                                                "bilgisayardaki veriler TAŞINMAZ, yerinde kalır."));
        QCOMPARE(ay::veri_koku(), yeni());
        QCOMPARE(agac(eski()), eski_agac);  // nothing moved, nothing renamed
        QCOMPARE(d->etiket_firmalar->text(), QStringLiteral("2 firma"));
        QCOMPARE(d->etiket_klasor->text(), yerel(yeni()));
        QVERIFY(d->degisti);
        QCOMPARE(d->eski_kok, eski());
    }

    void bos_hedefte_tasi_ya_da_bos_basla_data() {
        QTest::addColumn<QString>("yanit");  // button pressed; empty: Esc
        QTest::addColumn<bool>("degisir");
        QTest::newRow("Boş Başla") << QStringLiteral("Boş Başla") << true;
        QTest::newRow("Vazgeç") << QStringLiteral("Vazgeç") << false;
        QTest::newRow("Esc") << QString() << false;
    }
    void bos_hedefte_tasi_ya_da_bos_basla() {
        QFETCH(QString, yanit);
        QFETCH(bool, degisir);
        veri_kur();
        const QStringList eski_agac = agac(eski());
        auto d = diyalog();
        secilecek_ << yeni();
        auto kutu = yanit.isEmpty() ? tusa_bas(QStringLiteral("Veri klasörünü değiştir"), Qt::Key_Escape)
                                    : dugmeye_bas(QStringLiteral("Veri klasörünü değiştir"), yanit);
        d->dugme_klasor_degistir->click();
        QVERIFY(kutu->goruldu);
        QCOMPARE(kutu->dugmeler, (QStringList{QStringLiteral("Verileri Taşı"), QStringLiteral("Boş Başla"),
                                              QStringLiteral("Vazgeç")}));
        QCOMPARE(kutu->varsayilan, QStringLiteral("Verileri Taşı"));
        QCOMPARE(kutu->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(kutu->metin, yerel(yeni()) + QStringLiteral("\n\nVerileriniz (6 dosya · 1 KB) bu klasöre taşınacak. "
                                                             "Geçici dosyalar (önbellek, indirilen muavinler) "
                                                             "taşınmaz.\n\nBaşka bir bilgisayarda aynı klasörü "
                                                             "seçerek aynı verilerle çalışabilirsiniz — aynı anda tek "
                                                             "bilgisayarda çalışın."));
        QCOMPARE(agac(eski()), eski_agac);
        QCOMPARE(agac(yeni()), QStringList());
        QCOMPARE(ay::veri_koku(), degisir ? yeni() : eski());
        QCOMPARE(d->degisti, degisir);
        QCOMPARE(d->etiket_firmalar->text(), degisir ? QStringLiteral("0 firma") : QStringLiteral("1 firma"));
        if (degisir) QVERIFY(QFileInfo(yeni() + QStringLiteral("/Firmalar")).isDir());
    }

    void hicbir_sey_yoksa_bu_klasoru_kullan() {
        auto d = diyalog();
        secilecek_ << yeni();
        auto kutu = dugmeye_bas(QStringLiteral("Veri klasörünü değiştir"), QStringLiteral("Bu Klasörü Kullan"));
        d->dugme_klasor_degistir->click();
        QCOMPARE(kutu->dugmeler, (QStringList{QStringLiteral("Bu Klasörü Kullan"), QStringLiteral("Vazgeç")}));
        QCOMPARE(kutu->metin, yerel(yeni()) + QStringLiteral("\n\nBu klasör veri klasörü olarak kullanılacak."));
        QCOMPARE(ay::veri_koku(), yeni());
        // Changed twice in one opening: the root of the opening stays recorded.
        secilecek_ << eski();
        auto ikinci = dugmeye_bas(QStringLiteral("Veri klasörünü değiştir"), QStringLiteral("Bu Klasörü Kullan"));
        d->dugme_klasor_degistir->click();
        QVERIFY(ikinci->goruldu);
        QCOMPARE(ay::veri_koku(), eski());
        QCOMPARE(d->eski_kok, eski());
    }

    void altmis_dosya_tasinir() {
        veri_kur(57);  // 57 + office, library and inbox files = 60
        auto d = diyalog();
        std::set<QString> etiketler;
        bool pencere_kipli = true, iptal_yok = true;
        cekirdek::tasima::okuma_denetcisi_koy([&](const QString&) {
            if (auto* p = d->findChild<QProgressDialog*>()) {
                etiketler.insert(p->labelText());
                pencere_kipli = pencere_kipli && p->windowModality() == Qt::WindowModal && p->isVisible() &&
                                p->windowTitle() == QStringLiteral("Veri klasörü");
                iptal_yok = iptal_yok && p->findChildren<QPushButton*>().isEmpty();
            }
            return QString();
        });
        secilecek_ << yeni();
        auto soru = dugmeye_bas(QStringLiteral("Veri klasörünü değiştir"), QStringLiteral("Verileri Taşı"));
        auto bilgi = dugmeye_bas(QStringLiteral("Veriler taşındı"), QStringLiteral("OK"));
        d->dugme_klasor_degistir->click();
        QVERIFY(soru->goruldu);
        QVERIFY(bilgi->goruldu);
        // Shown after files 25 and 50 while the copy runs (and after 60, once it is done).
        QCOMPARE(etiketler, (std::set<QString>{QStringLiteral("Veriler taşınıyor…"),
                                               QStringLiteral("Veriler taşınıyor… 25 / 60 dosya"),
                                               QStringLiteral("Veriler taşınıyor… 50 / 60 dosya")}));
        QVERIFY(pencere_kipli);
        QVERIFY(iptal_yok);
        QList<int> gosterilen;
        for (int i = 1; i <= 60; ++i)
            if (AyarlarDiyalogu::_ilerleme_gosterilir(i, 60)) gosterilen << i;
        QCOMPARE(gosterilen, (QList<int>{25, 50, 60}));
        QVERIFY(!d->findChild<QProgressDialog*>() || !d->findChild<QProgressDialog*>()->isVisible());

        QCOMPARE(agac(yeni()).size(), 60);
        QCOMPARE(ay::veri_koku(), yeni());
        QVERIFY(d->degisti);
        QCOMPARE(d->eski_kok, eski());
        // The old folders under their names plus ".Tasindi_" and one common stamp.
        const QStringList eski_klasorler = klasorler(eski());
        QCOMPARE(eski_klasorler.size(), 4);
        const QRegularExpression ad(QStringLiteral("^(Firmalar|Gelen_Ekstreler|Kutuphane|Ofis)\\.Tasindi_(\\d{8}_\\d{6})$"));
        QSet<QString> damgalar;
        for (const QString& k : eski_klasorler) {
            const auto m = ad.match(k);
            QVERIFY2(m.hasMatch(), qPrintable(k));
            damgalar.insert(m.captured(2));
        }
        QCOMPARE(damgalar.size(), 1);
        QVERIFY(bilgi->metin.startsWith(QStringLiteral("60 dosya (1 KB) yeni klasöre taşındı.\n\nÖteki bilgisayarda "
                                                       "Ayarlar › Veri klasörü › Klasör Değiştir")));
        QVERIFY(bilgi->metin.endsWith(QStringLiteral("\n\nEski klasörler '.Tasindi_…' adıyla yerinde bırakıldı; işiniz "
                                                     "bitince silebilirsiniz.")));
    }

    void kilitli_dosya_tasimayi_durdurur() {
        veri_kur();
        auto d = diyalog();
        cekirdek::tasima::okuma_denetcisi_koy([](const QString& yol) {
            return yol.endsWith(QStringLiteral("fis_1.xlsx")) ? QStringLiteral("Dosya başka bir programda açık")
                                                               : QString();
        });
        secilecek_ << yeni();
        auto soru = dugmeye_bas(QStringLiteral("Veri klasörünü değiştir"), QStringLiteral("Verileri Taşı"));
        auto hata = dugmeye_bas(QStringLiteral("Veriler taşınamadı"), QStringLiteral("OK"));
        d->dugme_klasor_degistir->click();
        QVERIFY(soru->goruldu);
        QVERIFY(hata->goruldu);
        QVERIFY2(hata->metin.startsWith(QStringLiteral("1 dosya kopyalanamadı — taşıma yapılmadı")), qPrintable(hata->metin));
        QVERIFY(hata->metin.contains(yerel(QStringLiteral("Firmalar/ACME/Fis_Raporu/fis_1.xlsx")) +
                                     QStringLiteral(" (Dosya başka bir programda açık)")));
        QCOMPARE(klasorler(eski()), (QStringList{QStringLiteral("Firmalar"), QStringLiteral("Gelen_Ekstreler"),
                                                 QStringLiteral("Kutuphane"), QStringLiteral("Ofis")}));
        QCOMPARE(ay::veri_koku(), eski());
        QVERIFY(!d->degisti);
        QCOMPARE(d->etiket_klasor->text(), yerel(eski()));
    }

    void firmalar_icine_tasima_kopyalamadan_reddedilir() {
        veri_kur();
        const QString hedef = eski() + QStringLiteral("/Firmalar/ACME/yeni");
        QDir().mkpath(hedef);
        auto d = diyalog();
        secilecek_ << hedef;
        auto soru = dugmeye_bas(QStringLiteral("Veri klasörünü değiştir"), QStringLiteral("Verileri Taşı"));
        auto hata = dugmeye_bas(QStringLiteral("Veriler taşınamadı"), QStringLiteral("OK"));
        d->dugme_klasor_degistir->click();
        QVERIFY(hata->goruldu);
        QCOMPARE(hata->metin, QStringLiteral("Yeni klasör, taşınan veri klasörlerinin içinde olamaz."));
        QCOMPARE(klasorler(hedef), QStringList());  // not even the root's own `Firmalar`
        QCOMPARE(ay::veri_koku(), eski());
        QVERIFY(QFileInfo(eski() + QStringLiteral("/Firmalar/ACME/Fis_Raporu/fis_0.xlsx")).isFile());
    }

    // The new root's write test fails: before the copy nothing is copied; after the copy the
    // old folders get their names back and the old root stays in use.
    void reddedilen_kok_eski_veriyi_birakmaz_data() {
        QTest::addColumn<bool>("kopyadan_sonra");
        QTest::newRow("kopyadan once") << false;
        QTest::newRow("kopyadan sonra") << true;
    }
    void reddedilen_kok_eski_veriyi_birakmaz() {
        QFETCH(bool, kopyadan_sonra);
        veri_kur();
        const QStringList eski_agac = agac(eski());
        const QString eski_firmalar = eski() + QStringLiteral("/Firmalar");
        ay::yazma_denetcisi_koy([=](const QString&) {
            return !kopyadan_sonra || !QFileInfo::exists(eski_firmalar) ? QStringLiteral("Disk dolu") : QString();
        });
        auto d = diyalog();
        secilecek_ << yeni();
        auto soru = dugmeye_bas(QStringLiteral("Veri klasörünü değiştir"), QStringLiteral("Verileri Taşı"));
        auto hata = dugmeye_bas(QStringLiteral("Klasör kullanılamıyor"), QStringLiteral("OK"));
        auto tasindi = dugmeye_bas(QStringLiteral("Veriler taşındı"), QStringLiteral("OK"));
        d->dugme_klasor_degistir->click();
        QVERIFY(soru->goruldu);
        QVERIFY(hata->goruldu);
        QVERIFY(!tasindi->goruldu);
        QVERIFY2(hata->metin.startsWith(QStringLiteral("Bu klasöre yazılamıyor:\n") + yerel(yeni() + "/Firmalar") +
                                        QStringLiteral("\n\nDisk dolu")),
                 qPrintable(hata->metin));
        QCOMPARE(hata->metin.contains(QStringLiteral("Eski klasörler adlarına geri döndü")), kopyadan_sonra);
        QCOMPARE(agac(eski()), eski_agac);
        QCOMPARE(agac(yeni()).size(), kopyadan_sonra ? 6 : 0);
        QCOMPARE(ay::veri_koku(), eski());
        QVERIFY(!d->degisti);
        QVERIFY(d->eski_kok.isEmpty());
        QCOMPARE(d->etiket_firmalar->text(), QStringLiteral("1 firma"));
    }

    void varsayilana_donus_sormaz_tasimaz() {
        veri_kur();
        const QStringList eski_agac = agac(eski());
        auto d = diyalog();
        QVERIFY(!d->dugme_varsayilan->isHidden());
        auto kutu = herhangi_kutu();
        d->dugme_varsayilan->click();
        QVERIFY(!kutu->goruldu);
        QVERIFY(ay::varsayilan_mi());
        QVERIFY(!ay::oku().contains("veri_klasoru"));
        QVERIFY(d->dugme_varsayilan->isHidden());
        QVERIFY(d->etiket_klasor->text().endsWith(QStringLiteral("   (varsayılan)")));
        QCOMPARE(agac(eski()), eski_agac);
        QVERIFY(d->degisti);
        QCOMPARE(d->eski_kok, eski());
    }

    // VELON_VERI_KOKU set (as scripts/run.sh sets it) wins over any stored root: the section
    // says so, its buttons stay disabled, and a change or a move asked for all the same is
    // refused with the sentence before anything is chosen, copied, renamed or stored.
    void ortam_degiskeni_kok_degisimini_reddeder() {
        veri_kur();
        yaz(eski() + QStringLiteral("/Firmalar/ACME/Muavin/muavin.xlsx"), "muavin");
        o_->kok.ortam("VELON_VERI_KOKU", eski());
        const QString cumle =
            QStringLiteral("Veri klasörünü VELON_VERI_KOKU ortam değişkeni belirliyor (değeri: %1). Bu değişken "
                           "tanımlıyken veri klasörü değiştirilemez ve veriler taşınamaz; değiştirmek için programı "
                           "bu değişken olmadan yeniden başlatın.")
                .arg(yerel(eski()));
        QCOMPARE(ay::ortam_kilidi(), cumle);
        const QStringList eski_agac = agac(eski());
        const QStringList eski_klasorler = klasorler(eski());
        auto d = diyalog();
        const QByteArray ayar_once = test_destek::dosya_oku(ay::AYAR_DOSYASI());  // after the view's first decision
        QVERIFY(d->ortam_notu->isVisible());
        QCOMPARE(d->ortam_notu->text(), cumle);
        QVERIFY(!d->dugme_klasor_degistir->isEnabled());
        QVERIFY(!d->dugme_varsayilan->isHidden());
        QVERIFY(!d->dugme_varsayilan->isEnabled());
        QVERIFY(d->dugme_klasor_ac->isEnabled());
        d->menu->setCurrentRow(0);
        ekran_goruntusu(d.get(), QStringLiteral("ayarlar_veri_klasoru_ortam_degiskeni"));

        // "Klasör Değiştir…" reached all the same (an empty target that would take a move).
        secilecek_ << yeni();
        auto soru = dugmeye_bas(QStringLiteral("Veri klasörünü değiştir"), QStringLiteral("Verileri Taşı"));
        auto ret = dugmeye_bas(QStringLiteral("Veri klasörü değiştirilemez"), QStringLiteral("OK"));
        d->_klasor_degistir();
        QVERIFY(ret->goruldu);
        QCOMPARE(ret->metin, cumle);
        QVERIFY(!soru->goruldu);
        QVERIFY(secici_baslik_.isEmpty());  // not even the folder chooser opened
        QCOMPARE(agac(eski()), eski_agac);          // nothing copied away or removed
        QCOMPARE(klasorler(eski()), eski_klasorler);  // nothing renamed
        QCOMPARE(agac(yeni()), QStringList());      // nothing copied
        QCOMPARE(klasorler(yeni()), QStringList());  // not even `Firmalar` created
        QCOMPARE(test_destek::dosya_oku(ay::AYAR_DOSYASI()), ayar_once);
        QCOMPARE(ay::veri_koku(), eski());
        QVERIFY(!d->degisti);
        QVERIFY(d->eski_kok.isEmpty());

        // "Varsayılana Dön" reached all the same: refused, the stored root kept.
        auto ret2 = dugmeye_bas(QStringLiteral("Veri klasörü değiştirilemez"), QStringLiteral("OK"));
        d->_varsayilana_don();
        QVERIFY(ret2->goruldu);
        QCOMPARE(ret2->metin, cumle);
        QVERIFY(ay::oku().contains("veri_klasoru"));
        QVERIFY(!d->degisti);

        // The core refuses too, before it creates anything in the new folder.
        try {
            ay::veri_koku_ayarla(yeni());
            QFAIL("DegerHatasi bekleniyordu");
        } catch (const cekirdek::DegerHatasi& e) {
            QCOMPARE(e.cumle(), cumle);
        }
        QCOMPARE(klasorler(yeni()), QStringList());

        // Without the variable the section is as before.
        o_->kok.ortam("VELON_VERI_KOKU", std::nullopt);
        d->_doldur();
        QVERIFY(d->ortam_notu->isHidden());
        QVERIFY(d->dugme_klasor_degistir->isEnabled());
        QVERIFY(d->dugme_varsayilan->isEnabled());
    }

    void kilitliyken_kok_ve_geri_donus_kapali() {
        veri_kur();
        const QString zip = cekirdek::yedek::al(ay::firmalar_dizini()).yol;
        QVERIFY(QFileInfo(zip).isFile());
        auto d = diyalog(true);
        QVERIFY(!d->dugme_klasor_degistir->isEnabled());
        QVERIFY(!d->dugme_varsayilan->isEnabled());
        QVERIFY(!d->dugme_geri_don->isEnabled());
        QVERIFY(d->dugme_yedek_klasoru->isEnabled());
        QVERIFY(d->dugme_tanilama->isEnabled());
        QVERIFY(d->dugme_demo->isEnabled());
    }

    // ---- Backups ----

    void mb_metni_data() {
        QTest::addColumn<qint64>("bayt");
        QTest::addColumn<QString>("metin");
        QTest::newRow("0") << qint64(0) << QStringLiteral("0,0 MB");
        QTest::newRow("1,5 MiB") << qint64(1572864) << QStringLiteral("1,5 MB");
        QTest::newRow("1 GiB altı") << qint64(1073741823) << QStringLiteral("1024,0 MB");
        QTest::newRow("1 GiB") << qint64(1073741824) << QStringLiteral("1,0 GB");
        QTest::newRow("1,5 GiB") << qint64(1610612736) << QStringLiteral("1,5 GB");
    }
    void mb_metni() {
        QFETCH(qint64, bayt);
        QFETCH(QString, metin);
        QCOMPARE(AyarlarDiyalogu::_mb(bayt), metin);
    }

    void yedek_ozeti() {
        const QString dizin = cekirdek::yedek::DIZIN();
        {
            auto d = diyalog();
            QCOMPARE(d->etiket_yedek->text(), QStringLiteral("Henüz yedek alınmadı. Uygulama her gün ilk açılışta firma "
                                                             "klasörünüzün bir kopyasını (zip) alır.\nYedek klasörü: ") +
                                                  yerel(dizin));
            QVERIFY(!d->dugme_geri_don->isEnabled());
        }
        for (const char* damga : {"20260301_101500", "20260302_101500", "20260303_174205"})
            yaz(dizin + QStringLiteral("/Firmalar_%1.zip").arg(QLatin1String(damga)), QByteArray(1572864, 'x'));
        auto d = diyalog();
        QCOMPARE(d->etiket_yedek->text(),
                 QStringLiteral("3 yedek · toplam 4,5 MB · en yenisi 03.03.2026 17:42 (1,5 MB). Yedekler günde bir kez "
                                "alınır; en yeni 14 tanesi ya da toplam 10 GB'a kadar saklanır — hangisi önce aşılırsa en "
                                "eskisi silinir.\nYedek klasörü: ") +
                     yerel(dizin));
        QVERIFY(d->dugme_geri_don->isEnabled());
    }

    void yedekten_geri_donus() {
        // A backup with two companies and the office part.
        yaz(eski() + QStringLiteral("/Firmalar/ACME/Fis_Raporu/fis.xlsx"), "acme");
        yaz(eski() + QStringLiteral("/Firmalar/BETA/Fis_Raporu/fis.xlsx"), "beta");
        yaz(eski() + QStringLiteral("/Ofis/beyannameler.json"), "{}");
        yaz(eski() + QStringLiteral("/Kutuphane/bankalar.json"), "{}");
        yaz(cekirdek::yedek::DIZIN() + QStringLiteral("/Firmalar_20250101_090000.zip"), "bozuk değil, eski");
        const auto alinan = cekirdek::yedek::al(ay::firmalar_dizini());
        QVERIFY(QFileInfo(alinan.yol).isFile());
        // Work after the backup.
        yaz(eski() + QStringLiteral("/Firmalar/ACME/Fis_Raporu/fis.xlsx"), "bugünkü iş");
        const QString yedek_zamani = QDateTime::fromString(QFileInfo(alinan.yol).completeBaseName().mid(9),
                                                           QStringLiteral("yyyyMMdd_HHmmss"))
                                         .toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        auto d = diyalog();

        // Enter on the confirmation cancels.
        auto secim = yanitla<QInputDialog>(QStringLiteral("Yedekten geri dön"), [](QInputDialog* w) { w->accept(); });
        auto onay = tusa_bas(QStringLiteral("Yedekten geri dön"), Qt::Key_Return);
        d->dugme_geri_don->click();
        QVERIFY(secim->goruldu);
        QVERIFY(onay->goruldu);
        QCOMPARE(secim->ogeler.size(), 2);
        QVERIFY2(QRegularExpression(QStringLiteral("^%1 · 0,0 MB · 2 firma$").arg(QRegularExpression::escape(yedek_zamani)))
                     .match(secim->ogeler.first())
                     .hasMatch(),
                 qPrintable(secim->ogeler.first()));
        QCOMPARE(secim->ogeler.last(), QStringLiteral("01.01.2025 09:00 · 0,0 MB · 0 firma"));
        QCOMPARE(secim->secili, 0);
        QVERIFY(!secim->duzenlenebilir);
        QCOMPARE(onay->dugmeler, (QStringList{QStringLiteral("Geri Dön"), QStringLiteral("Vazgeç")}));
        QCOMPARE(onay->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(onay->metin, QStringLiteral("Şu andaki firma klasörünüz 'Firmalar.OncekiHali <tarih>' adıyla saklanacak, "
                                             "sonra seçtiğiniz yedek açılacak:\n\n") +
                                  secim->ogeler.first() +
                                  QStringLiteral("\n\nBugün yaptığınız işler yedekte YOKTUR. Devam edilsin mi?"));
        QCOMPARE(test_destek::dosya_oku(eski() + QStringLiteral("/Firmalar/ACME/Fis_Raporu/fis.xlsx")),
                 QByteArray("bugünkü iş"));
        QVERIFY(!d->degisti);
        QVERIFY(alici_->bildirimler.isEmpty());

        // "Geri Dön": the companies come back, the current folder is put aside.
        secim = yanitla<QInputDialog>(QStringLiteral("Yedekten geri dön"), [](QInputDialog* w) { w->accept(); });
        onay = dugmeye_bas(QStringLiteral("Yedekten geri dön"), QStringLiteral("Geri Dön"));
        d->dugme_geri_don->click();
        QVERIFY(onay->goruldu);
        QCOMPARE(test_destek::dosya_oku(eski() + QStringLiteral("/Firmalar/ACME/Fis_Raporu/fis.xlsx")), QByteArray("acme"));
        QStringList kenara;
        for (const QString& k : klasorler(eski()))
            if (k.startsWith(QStringLiteral("Firmalar.OncekiHali "))) kenara << k;
        QCOMPARE(kenara.size(), 1);
        QCOMPARE(test_destek::dosya_oku(eski() + QStringLiteral("/") + kenara.first() +
                                        QStringLiteral("/ACME/Fis_Raporu/fis.xlsx")),
                 QByteArray("bugünkü iş"));
        QVERIFY(d->degisti);
        QCOMPARE(alici_->bildirimler.size(), 1);
        QCOMPARE(alici_->bildirimler.first().second, QString::fromLatin1(pb::OK));
        QCOMPARE(alici_->bildirimler.first().first,
                 QStringLiteral("Yedekten geri dönüldü: 2 dosya açıldı. Önceki veriniz silinmedi, '%1' klasöründe duruyor.")
                     .arg(kenara.first()));
        QCOMPARE(d->etiket_firmalar->text(), QStringLiteral("2 firma"));
    }

    void yedek_klasoru_secimi() {
        auto d = diyalog();
        const QString icerde = eski() + QStringLiteral("/Yedekler");
        QDir().mkpath(icerde);
        const QString disarda = o_->kok.yol(QStringLiteral("disk/Yedekler"));
        QDir().mkpath(disarda);
        secilecek_ << icerde;
        auto hata = dugmeye_bas(QStringLiteral("Yedek klasörü değiştirilemedi"), QStringLiteral("OK"));
        d->dugme_yedek_klasoru->click();
        QVERIFY(hata->goruldu);
        QCOMPARE(hata->metin, QStringLiteral("Yedek klasörü VERİ KLASÖRÜNÜN İÇİNDE olamaz:\n%1\n\nYedeğin işi, veriyi "
                                             "kaybettiğinizde elinizde kalmasıdır; aynı klasörde durursa ikisi birlikte "
                                             "gider.")
                                  .arg(yerel(icerde)));
        QCOMPARE(secici_baslik_, QStringList{QStringLiteral("Yedek klasörünü seçin")});
        QVERIFY(alici_->bildirimler.isEmpty());

        secilecek_ << disarda;
        d->dugme_yedek_klasoru->click();
        QCOMPARE(cekirdek::yedek::DIZIN(), disarda);
        QVERIFY(d->etiket_yedek->text().endsWith(QStringLiteral("\nYedek klasörü: ") + yerel(disarda)));
        QCOMPARE(alici_->bildirimler.size(), 1);
        QCOMPARE(alici_->bildirimler.first().first,
                 QStringLiteral("Yedek klasörü değişti: %1 — mevcut yedekler ESKİ klasörde kaldı, yeni yedekler buraya "
                                "yazılacak.")
                     .arg(yerel(disarda)));
    }

    // ---- Diagnostics package ----

    void tanilama_paketi() {
        for (const char* f : {"ACME", "BETA", "GAMA", "DELTA", "EPSI"})
            yaz(ay::firmalar_dizini() + QStringLiteral("/%1/Fis_Raporu/son_islem.json").arg(QLatin1String(f)), "{}");
        cekirdek::tani::okuyucu_koy([](const QString& yol, QString* hata) -> QByteArray {
            if (yol.contains(QStringLiteral("/ACME/"))) return "{}";
            if (yol.endsWith(QStringLiteral("son_islem.json"))) {
                *hata = QStringLiteral("kilitli");
                return {};
            }
            QFile f(yol);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        });
        QString onerilen, suzgec, baslik;
        const QString hedef = o_->kok.yol(QStringLiteral("paket/tani.zip"));
        AyarlarDiyalogu::KayitSecici eski_secici = AyarlarDiyalogu::kayit_secici;
        AyarlarDiyalogu::kayit_secici = [&](QWidget*, const QString& b, const QString& o, const QString& s) {
            baslik = b;
            onerilen = o;
            suzgec = s;
            return hedef;
        };
        auto d = diyalog();
        auto kutu = herhangi_kutu();
        d->dugme_tanilama->click();
        AyarlarDiyalogu::kayit_secici = eski_secici;
        QVERIFY(!kutu->goruldu);  // no box on success
        QCOMPARE(baslik, QStringLiteral("Tanılama paketini kaydet"));
        QCOMPARE(suzgec, QStringLiteral("Zip dosyası (*.zip)"));
        QCOMPARE(QFileInfo(onerilen).absolutePath(), o_->kok.ev() + QStringLiteral("/Downloads"));
        QVERIFY2(QRegularExpression(QStringLiteral("^Kalemto_Tanilama_\\d{8}_\\d{6}\\.zip$"))
                     .match(QFileInfo(onerilen).fileName())
                     .hasMatch(),
                 qPrintable(onerilen));
        QVERIFY(QFileInfo(hedef).isFile());
        QCOMPARE(alici_->bildirimler.size(), 1);
        const QString mesaj = alici_->bildirimler.first().first;
        QVERIFY2(QRegularExpression(QStringLiteral("^Tanılama paketi hazır: tani\\.zip — \\d+ günlük dosyası, 1 firma "
                                                   "kaydı\\. Muhasebe verisi içermez\\. Atlanan: BETA/son_islem\\.json "
                                                   "\\(kilitli\\), DELTA/son_islem\\.json \\(kilitli\\), "
                                                   "EPSI/son_islem\\.json \\(kilitli\\)$"))
                     .match(mesaj)
                     .hasMatch(),
                 qPrintable(mesaj));

        // Cancelling the save chooser does nothing.
        AyarlarDiyalogu::kayit_secici = [](QWidget*, const QString&, const QString&, const QString&) { return QString(); };
        d->dugme_tanilama->click();
        AyarlarDiyalogu::kayit_secici = eski_secici;
        QCOMPARE(alici_->bildirimler.size(), 1);
    }

    // ---- Demo company ----

    void demo_firma() {
        auto d = diyalog();
        QVERIFY(d->dugme_demo->isEnabled());
        QVERIFY(d->etiket_demo->text().startsWith(QStringLiteral("Programı gerçek verinizle denemeden önce")));
        d->dugme_demo->click();
        QVERIFY(QFileInfo(ay::firmalar_dizini() + QStringLiteral("/DEMO/Banka_Ekstresi/hesap_hareketleri.xlsx")).isFile());
        QVERIFY(!d->dugme_demo->isEnabled());
        QCOMPARE(d->etiket_demo->text(),
                 QStringLiteral("DEMO firması kurulu — firma listesinde görebilirsiniz. Gerçek veri içermez; denemeniz "
                                "bittiğinde 'Firmayı Sil' ile kaldırabilirsiniz."));
        QCOMPARE(d->etiket_firmalar->text(), QStringLiteral("1 firma"));
        QVERIFY(d->degisti);
        QCOMPARE(alici_->bildirimler.size(), 1);
        QCOMPARE(alici_->bildirimler.first().first,
                 QStringLiteral("DEMO firması kuruldu: 24 hareketlik örnek ekstre, uydurma hesap planı ve hazır kurallar. "
                                "Firma listesinden açıp 'Aktarımı Çalıştır' diyebilirsiniz."));
        QCOMPARE(alici_->bildirimler.first().second, QString::fromLatin1(pb::OK));
    }

    void demo_klasoru_elle_acilmissa_dokunulmaz() {
        auto d = diyalog();
        QVERIFY(d->dugme_demo->isEnabled());
        yaz(ay::firmalar_dizini() + QStringLiteral("/DEMO/benim.txt"), "elle");
        d->dugme_demo->click();
        QCOMPARE(agac(ay::firmalar_dizini() + QStringLiteral("/DEMO")), QStringList{QStringLiteral("benim.txt")});
        QVERIFY(!d->degisti);
        QVERIFY(!d->dugme_demo->isEnabled());
        QCOMPARE(alici_->bildirimler.size(), 1);
        QCOMPARE(alici_->bildirimler.first().first,
                 QStringLiteral("'DEMO' adı zaten kullanımda — mevcut klasöre dokunulmadı. Demoyu yeniden kurmak "
                                "isterseniz önce o firmayı silin."));
        QCOMPARE(alici_->bildirimler.first().second, QString::fromLatin1(pb::UYARI));
    }

    // ---- AI section ----

    void anahtar_kaydi_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("sunucu");  // 0: no request expected, 200: counted, else the error status
        QTest::addColumn<QString>("kutu_basligi");
        QTest::addColumn<QString>("saklanan");
        QTest::newRow("boşluklu doğru anahtar") << QStringLiteral("  sk-ant-dogru-anahtar \t") << 200 << QString()
                                                << QStringLiteral("sk-ant-dogru-anahtar");
        QTest::newRow("öneksiz anahtar") << QStringLiteral("dogru-ama-oneksiz") << 200
                                         << QStringLiteral("Anahtar kaydedilemedi") << QString();
        QTest::newRow("servisin reddettiği") << QStringLiteral("sk-ant-iptal") << 401
                                             << QStringLiteral("Anahtar doğrulanamadı") << QString();
        QTest::newRow("boş kutu") << QStringLiteral("   ") << 0 << QStringLiteral("Anahtar boş") << QString();
    }
    void anahtar_kaydi() {
        QFETCH(QString, yazilan);
        QFETCH(int, sunucu);
        QFETCH(QString, kutu_basligi);
        QFETCH(QString, saklanan);
        QVERIFY(o_->baslat());
        o_->sunucu.ekle(sunucu == 200 ? SahteYzSunucu::token_sayimi(8)
                                      : SahteYzSunucu::hata(sunucu, QStringLiteral("authentication_error"),
                                                            QStringLiteral("invalid x-api-key")));
        auto d = diyalog();
        QVERIFY(d->etiket_yz_durum->text().startsWith(QStringLiteral("Anahtar kayıtlı değil")));
        QCOMPARE(d->kutu_anahtar->placeholderText(), QStringLiteral("sk-ant-…"));
        QCOMPARE(d->kutu_anahtar->echoMode(), QLineEdit::Password);
        QVERIFY(d->dugme_anahtar_sil->isHidden());
        d->kutu_anahtar->setText(yazilan);
        auto kutu = herhangi_kutu();
        d->dugme_anahtar_kaydet->click();
        QCOMPARE(kutu->goruldu, !kutu_basligi.isEmpty());
        QCOMPARE(kutu->baslik, kutu_basligi);
        if (kutu_basligi == QStringLiteral("Anahtar boş"))
            QCOMPARE(kutu->metin, QStringLiteral("Kaydedilecek anahtarı önce kutuya yazın."));
        if (kutu_basligi == QStringLiteral("Anahtar kaydedilemedi"))
            QCOMPARE(kutu->metin, QStringLiteral("Bu bir Anthropic API anahtarına benzemiyor (sk-ant- ile başlamalı)."));
        if (kutu_basligi == QStringLiteral("Anahtar doğrulanamadı"))
            QCOMPARE(kutu->metin, QStringLiteral("API anahtarı geçersiz ya da iptal edilmiş — Ayarlar'dan kontrol edin."));
        QCOMPARE(o_->sunucu.istek_sayisi(), sunucu == 0 ? 0 : 1);
        if (sunucu != 0) QCOMPARE(o_->sunucu.istekler().first().baslik("x-api-key"), yazilan.trimmed().toUtf8());
        const auto kayitlar = o_->kasa->kayitlar();
        const auto it = kayitlar.find(cekirdek::yapay_zeka::KASA_KULLANICI);
        QCOMPARE(it == kayitlar.end() ? QString() : it->second, saklanan);
        if (saklanan.isEmpty()) {
            QCOMPARE(d->kutu_anahtar->text(), yazilan);
            QVERIFY(d->dugme_anahtar_sil->isHidden());
            return;
        }
        QCOMPARE(d->kutu_anahtar->text(), QString());
        QCOMPARE(d->etiket_yz_durum->text(), QStringLiteral("✔ Anahtar kayıtlı — Öğren ekranı yapay zekâ önerisi alacak."));
        QCOMPARE(d->kutu_anahtar->placeholderText(), QStringLiteral("Değiştirmek için yeni anahtarı yazın (sk-ant-…)"));
        QVERIFY(!d->dugme_anahtar_sil->isHidden());
    }

    void anahtar_silme() {
        cekirdek::yapay_zeka::anahtar_kaydet(QStringLiteral("sk-ant-kayitli"));
        auto d = diyalog();
        QVERIFY(!d->dugme_anahtar_sil->isHidden());
        auto onay = tusa_bas(QStringLiteral("Anahtarı sil"), Qt::Key_Return);
        d->dugme_anahtar_sil->click();
        QVERIFY(onay->goruldu);
        QCOMPARE(onay->dugmeler, (QStringList{QStringLiteral("Sil"), QStringLiteral("Vazgeç")}));
        QCOMPARE(onay->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(onay->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(onay->metin, QStringLiteral("API anahtarı Windows Kimlik Bilgisi Yöneticisi'nden silinecek; yapay zekâ "
                                             "önerileri kapanacak.\n\nSilinsin mi?"));
        QVERIFY(cekirdek::yapay_zeka::etkin());
        onay = dugmeye_bas(QStringLiteral("Anahtarı sil"), QStringLiteral("Sil"));
        d->dugme_anahtar_sil->click();
        QVERIFY(onay->goruldu);
        QVERIFY(!cekirdek::yapay_zeka::etkin());
        QVERIFY(d->dugme_anahtar_sil->isHidden());
        QVERIFY(d->etiket_yz_durum->text().startsWith(QStringLiteral("Anahtar kayıtlı değil")));
    }

    void harcama_siniri() {
        cekirdek::maliyet::tavan_ayarla(2.0);
        cekirdek::maliyet::ekle(2.0);
        auto d = diyalog();
        const auto durum = cekirdek::maliyet::durum();
        QVERIFY(durum.asildi);
        QCOMPARE(d->etiket_harcama->text(), QStringLiteral("Bu ay: $2,00 / $2,00"));
        QVERIFY(d->etiket_harcama->styleSheet().contains(QStringLiteral("#b00020")));
        QCOMPARE(d->etiket_tavan_notu->text(), durum.not_);
        QCOMPARE(d->kutu_tavan->value(), 2.0);

        d->kutu_tavan->setValue(12.5);
        d->dugme_tavan->click();
        QCOMPARE(cekirdek::maliyet::tavan(), 12.5);
        QCOMPARE(alici_->bildirimler.last().first, QStringLiteral("Aylık yapay zekâ sınırı: $12,50"));
        QVERIFY(d->etiket_harcama->styleSheet().contains(QStringLiteral("#5f6368")));
        QVERIFY(d->etiket_tavan_notu->text().startsWith(QStringLiteral("0 = sınırsız. Sınır YALNIZ sohbeti")));

        d->kutu_tavan->setValue(0);
        d->dugme_tavan->click();
        QVERIFY(!ay::oku().contains(cekirdek::maliyet::TAVAN_ALANI));
        QCOMPARE(d->kutu_tavan->text(), QStringLiteral("sınırsız"));
        QCOMPARE(d->etiket_harcama->text(), QStringLiteral("Bu ay: $2,00"));
        QCOMPARE(alici_->bildirimler.size(), 2);
        QCOMPARE(alici_->bildirimler.last().first, QStringLiteral("Aylık yapay zekâ sınırı: sınırsız"));
        QCOMPARE(alici_->bildirimler.last().second, QString::fromLatin1(pb::OK));
    }

    void gonderim_kaydi() {
        {
            auto d = diyalog();
            QCOMPARE(d->tablo_yz->rowCount(), 0);
            QCOMPARE(d->etiket_yz_ozet->text(), QStringLiteral("Bu ay yapay zekâya hiçbir veri gönderilmedi."));
            QLabel* bos = bicim::bos_tablo_etiketi(d->tablo_yz);
            QVERIFY(bos);
            QCOMPARE(bos->text(), QStringLiteral("Henüz gönderim yok."));
            QVERIFY(bos->isVisible());
        }
        QVERIFY(cekirdek::yz_kayit::yaz(QStringLiteral("hesap_onerisi"), QStringLiteral("ACME"), 12, 0.5));
        QVERIFY(cekirdek::yz_kayit::yaz(QStringLiteral("bilinmeyen_is"), QString(), 0, 0.01234));
        auto d = diyalog();
        QCOMPARE(d->tablo_yz->columnCount(), 5);
        QCOMPARE(d->tablo_yz->horizontalHeaderItem(3)->text(), QStringLiteral("KALEM"));
        QCOMPARE(d->tablo_yz->rowCount(), 2);
        // Newest first.
        QCOMPARE(d->tablo_yz->item(0, 0)->text(), cekirdek::yz_kayit::kayitlar(1).front().zaman.left(16));
        QCOMPARE(d->tablo_yz->item(0, 0)->text().size(), 16);
        QCOMPARE(d->tablo_yz->item(0, 1)->text(), QStringLiteral("bilinmeyen_is"));
        QCOMPARE(d->tablo_yz->item(0, 2)->text(), QStringLiteral("—"));
        QCOMPARE(d->tablo_yz->item(0, 3)->text(), QStringLiteral("—"));
        QCOMPARE(d->tablo_yz->item(0, 4)->text(), QStringLiteral("$0,0123"));
        QCOMPARE(d->tablo_yz->item(1, 2)->text(), QStringLiteral("ACME"));
        QCOMPARE(d->tablo_yz->item(1, 3)->text(), QStringLiteral("12"));
        QCOMPARE(d->tablo_yz->item(1, 4)->text(), QStringLiteral("$0,5000"));
        QVERIFY(!(d->tablo_yz->item(0, 0)->flags() & Qt::ItemIsEditable));
        QCOMPARE(d->etiket_yz_ozet->text(), QStringLiteral("Bu ay: 2 gönderim · 1 firma · ~$0,51"));
        QVERIFY(!bicim::bos_tablo_etiketi(d->tablo_yz) || !bicim::bos_tablo_etiketi(d->tablo_yz)->isVisible());
    }

    // What the two sections look like (for people; saved when KALEMTO_GORUNTU_DIZINI is set).
    void goruntu() {
        veri_kur();
        QVERIFY(cekirdek::yz_kayit::yaz(QStringLiteral("banka_oneri"), QStringLiteral("ACME"), 12, 0.5));
        yaz(cekirdek::yedek::DIZIN() + QStringLiteral("/Firmalar_20260303_174205.zip"), QByteArray(1572864, 'x'));
        auto d = diyalog();
        d->resize(860, 640);
        QTest::qWait(50);
        for (int i = 0; i < d->bolumler.size(); ++i) {
            const QString ad = d->bolumler.at(i).first;
            if (ad != QStringLiteral("Yedek ve Destek") && ad != QStringLiteral("Yapay Zekâ")) continue;
            d->menu->setCurrentRow(i);
            QTest::qWait(50);
            ekran_goruntusu(d.get(), ad == QStringLiteral("Yapay Zekâ") ? QStringLiteral("ayarlar_yz")
                                                                         : QStringLiteral("ayarlar_yedek"));
        }
        // Wrapped notes get the height their text needs at the width they have.
        for (QLabel* e : d->grup_yz->findChildren<QLabel*>() + d->grup_yedek->findChildren<QLabel*>())
            if (e->wordWrap() && e->isVisible() && !e->text().isEmpty())
                QVERIFY2(e->height() >= e->heightForWidth(e->width()), qPrintable(e->text()));
        // Neither section raises the dialog's minimum width.
        QVERIFY(d->grup_yedek->minimumSizeHint().width() < 640);
        QVERIFY(d->grup_yz->minimumSizeHint().width() < 640);
    }
};

QTEST_MAIN(TstDiyalogAyarlarVeri)
#include "tst_diyalog_ayarlar_veri.moc"
