// The main window's suggestion and AI flows on real offscreen widgets, against the loopback
// fake AI service and the in-memory vault: the learn screen's cache and its freshness, one
// account's AI suggestions with acceptance, rejection and a rule file that cannot be written,
// the gates of the AI pass after a batch analysis, the automatic pass of an upload chain
// skipped from its progress dialog, repeated automatic passes that send only new groups, and
// the company-wide approval that writes into two rule files.
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/diyalog_yz_oneri.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_toplu.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/banka/toplu_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Fis_Ortak/cerceve.h"
#include "dosya_yardim.h"
#include "firma_kurucu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "yz_ortami.h"

#include <QRegularExpression>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSettings>
#include <QCheckBox>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz;
namespace dy = arayuz::diyaloglar;
namespace on = cekirdek::oneri;
namespace ta = cekirdek::toplu_akis;
using test_destek::FirmaKurucu;
using altyapi::Json;

namespace {

const QString FIRMA = QStringLiteral("ORNEK");
const QString BANKA = QStringLiteral("102.01.001");
const QString EK = QStringLiteral("102.01.002");
const QString YZ_ANAHTAR = QStringLiteral("sk-ant-test-anahtar-123");
const QString YAZILMADI = QStringLiteral("Yapay zekâ önerileri yazılmadı — hiçbir kural eklenmedi.");

struct Ortam {
    YzOrtami yz;
    Ortam() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, yz.kok.yol(QStringLiteral("qt")));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        cekirdek::ayarlar::uygula();
        // The windows here pass for on-screen: the first-run tour, which takes the window to the
        // home page when its timer fires, counts as shown already.
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kalemto"), QStringLiteral("Masaustu"))
            .setValue(QString::fromLatin1(AnaPencere::TUR_GOSTERILDI), QStringLiteral("1"));
        AnaPencere::_yz_oto_uyarildi = false;
    }
    ~Ortam() {
        dy::kancalar() = {};
        AnaPencere::ekransiz_kancasi = {};
        AnaPencere::_yz_oto_uyarildi = false;
    }
};

// The window with every notice it posts kept as "level|text".
class Pencere : public AnaPencere {
public:
    QStringList notlar;
    std::function<void(const QString&)> gozcu;
    void bildir(const QString& mesaj, const QString& seviye = QString::fromLatin1(parca_bildirim::OK)) override {
        notlar << seviye + QLatin1Char('|') + mesaj;
        if (gozcu) gozcu(mesaj);
        AnaPencere::bildir(mesaj, seviye);
    }
};

bool is_bitsin(AnaPencere& p) { return QTest::qWaitFor([&] { return !p.is_suruyor(); }, 120000); }

QStringList basliklar() {
    auto l = cekirdek::gorevler::yukle();
    std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.no < b.no; });
    QStringList s;
    for (const auto& g : l) s << g.baslik;
    return s;
}

Json kurallar() {
    Json k = FirmaKurucu::ana_kural(BANKA, "Ana Banka - TR00", "320.99");
    k["kurallar"].push_back({{"sira", 2}, {"ad", "Masraf"}, {"tip", "icerir"}, {"anahtarlar", Json::array({"HESAP ISLETIM"})},
                             {"hesap", "780.01.001"}, {"hesap_adi", "FINANSMAN GIDERLERI"}});
    return k;
}

const QList<QPair<QString, QString>> PLAN = {{BANKA, "ANA BANKA"},
                                             {EK, "EK BANKA"},
                                             {"320.99", "BEKLEYEN"},
                                             {"780.01.001", "FINANSMAN GIDERLERI"},
                                             {"770.01.002", "ELEKTRIK GIDERLERI"},
                                             {"770.01.003", "KIRA GIDERLERI"}};

// Two accounts, each with one group for the AI; the main one also with a matched fee.
struct Firma {
    FirmaKurucu f;
    QString ana_kural, ek_kural;
    explicit Firma(const QString& kok) : f(kok, FIRMA) {
        ana_kural = f.kural_yaz(kurallar());
        f.plan_yaz(PLAN);
        f.ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 1), "HESAP ISLETIM UCRETI", -10.0},
                                                  {QDate(2026, 4, 4), "KIRA BEDELI MART", -900.0}}));
        ek_kural = f.kural_yaz(FirmaKurucu::ana_kural(EK, "Ek Banka - TR01", "320.99", FIRMA, "EK"),
                               QStringLiteral("banka_aktarim_kurallari_EK.json"));
        ek_ekstre({{QDate(2026, 4, 6), "KIRA BEDELI NISAN", 800.0}});
    }
    void ek_ekstre(const QList<test_destek::Hareket3>& h) {
        f.ekstre_yaz(FirmaKurucu::zincir(0.0, h), QStringLiteral("Banka_Ekstresi/102.01.002/ekstre.xlsx"));
    }
};

QJsonObject oneri_json(const QString& banka, const QString& anahtar, const QString& hesap) {
    QJsonObject o{{"anahtar", anahtar}, {"hesap", hesap}, {"gerekce", "Kira."}, {"guven", "yuksek"}};
    if (!banka.isEmpty()) o.insert("banka_hesabi", banka);
    return o;
}
SahteYzSunucu::Yanit cevap(const QJsonArray& oneriler) {
    return SahteYzSunucu::json_mesaj(QJsonObject{{"oneriler", oneriler}});
}

Json kural_listesi(const QString& yol) { return fis_ortak::json_oku(yol)["kurallar"]; }

ta::TopluSonuc toplu(int bekleyen, bool uret = false) {
    ta::TopluSonuc S;
    S.firma = FIRMA;
    S.uret = uret;
    S.toplam_bekleyen = bekleyen;
    return S;
}

// Presses the skip button of the company-wide AI job's progress dialog as the dialog shows,
// before its worker has started.
class AtlaBasici : public QObject {
public:
    QStringList dugmeler;
    bool basildi = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !basildi)
            if (auto* d = qobject_cast<QProgressDialog*>(o);
                d && d->windowTitle().endsWith(QStringLiteral("(tüm hesaplar)"))) {
                for (QPushButton* b : d->findChildren<QPushButton*>()) {
                    dugmeler << b->text();
                    if (b->text() == QStringLiteral("Atla")) {
                        basildi = true;
                        b->click();
                    }
                }
            }
        return false;
    }
};

} // namespace

class TstAnaPencereOneri : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The learn screen twice without changes: the second opens the cached analysis with the
    // notice and records no task, also from the disk cache alone; a touched statement runs the
    // analysis again; a chat task's number always runs afresh.
    void ogrenme_onbellegi() {
        Ortam o;
        Firma F(cekirdek::ayarlar::veri_koku());
        Pencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        QList<on::OneriSonucu> acilan;
        dy::kancalar().oneri = [&](const on::OneriSonucu& S, QWidget*) {
            acilan << S;
            return dy::OneriDiyalogSonucu{};
        };
        QVERIFY(p.oneriyi_baslat(FIRMA, F.ana_kural));
        QVERIFY(is_bitsin(p));
        QTRY_COMPARE(acilan.size(), 1);
        QCOMPARE(basliklar(), QStringList{QStringLiteral("ORNEK — ekstre analizi")});

        // Unchanged: the cache, at once, with the analysis time in the notice.
        const QString zaman = QDateTime::fromMSecsSinceEpoch(qint64(acilan[0].analiz_zamani * 1000))
                                  .toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        const QString notu = QStringLiteral("OK|Girdiler değişmedi — %1 analizi açıldı, motor yeniden koşmadı. (Yeni "
                                            "ekstre/kural sonrası analiz kendiliğinden yenilenir.)")
                                 .arg(zaman);
        Q_EMIT p.ekran_firma->oneri_istendi(FIRMA, F.ana_kural);
        QVERIFY(!p.is_suruyor());
        QCOMPARE(acilan.size(), 2);
        QCOMPARE(acilan[1], acilan[0]);
        QCOMPARE(p.notlar.last(), notu);
        QCOMPARE(basliklar().size(), 1);
        // The disk cache alone does the same and comes back into memory.
        p._oneri_onbellek.clear();
        QVERIFY(p.oneriyi_baslat(FIRMA, F.ana_kural));
        QCOMPARE(acilan.size(), 3);
        QCOMPARE(basliklar().size(), 1);
        QVERIFY(p._onbellekten_al(FIRMA, F.ana_kural).has_value());

        // A newer statement: the analysis runs again.
        const QString ekstre = F.f.dizin() + QStringLiteral("/Banka_Ekstresi/hesap_hareketleri.xlsx");
        QTest::qWait(50);
        {
            QFile e(ekstre);
            QVERIFY(e.open(QIODevice::ReadWrite));
            QVERIFY(e.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime));
        }
        QTest::qWait(50);
        QVERIFY(p.oneriyi_baslat(FIRMA, F.ana_kural));
        QVERIFY(p.is_suruyor());
        QVERIFY(is_bitsin(p));
        QTRY_COMPARE(acilan.size(), 4);
        QCOMPARE(basliklar().size(), 2);

        // Fresh again, but an approved chat task runs under its own number.
        const int no = cekirdek::gorevler::ekle(QStringLiteral("ORNEK — ekstre analizi"), FIRMA);
        QVERIFY(p.oneriyi_baslat(FIRMA, F.ana_kural));
        QCOMPARE(acilan.size(), 5);
        QVERIFY(p.oneriyi_baslat(FIRMA, F.ana_kural, no));
        QVERIFY(p.is_suruyor());
        QVERIFY(is_bitsin(p));
        QTRY_COMPARE(acilan.size(), 6);
        QCOMPARE(basliklar().size(), 3);
        QCOMPARE(cekirdek::gorevler::bul(no)->durum, QStringLiteral("tamam"));
    }

    // The learn window without a hook, over the real analysis of the sample company without
    // its bank charge rule: every movement with the engine's decision, the pending fee rows
    // amber; "Kaydet ve Aktarımı Çalıştır" closes it and the main window starts the bank run.
    void ogren_penceresi() {
        Ortam o;
        const auto K = cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("DEMO"));
        QVERIFY(K.kuruldu);
        const QString kural = on::ana_kural_yolu(K.dizin);
        cekirdek::kural_duzen::kural_sil(kural, 5);
        Pencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        int satir = 0, amber = 0;
        QString ozet;
        auto k = kutuyu_yanitla::yanitla(
            [&](QWidget* w, KutuKaydi&) {
                auto* d = qobject_cast<diyalog_oneri::OneriDiyalogu*>(w);
                satir = d->model->rowCount();
                ozet = d->ozet->text();
                for (int r = 0; r < satir; ++r)
                    if (d->sonuc.hareketler[r].aciklama.startsWith(QStringLiteral("HESAP İŞLETİM ÜCRETİ")) &&
                        d->model->gorunum(r, diyalog_oneri::OneriDiyalogu::S_TUTAR).renk == QColor(bicim::RENK_UYARI))
                        ++amber;
                QTest::mouseClick(d->dugme_calistir, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<diyalog_oneri::OneriDiyalogu>());
        QVERIFY(p.oneriyi_baslat(QStringLiteral("DEMO"), kural));
        QVERIFY(QTest::qWaitFor([&] { return k->goruldu; }, 120000));
        QCOMPARE(satir, 24);
        QCOMPARE(amber, 2);
        QCOMPARE(ozet, QStringLiteral("24 hareket · 22 tanınan · 2 bekleyen — dönem 01.04.2026 – 24.06.2026"));
        QVERIFY(p.notlar.contains(QStringLiteral("OK|Denetime gönderildi — fiş şablonu üretilip 27 kontrolden "
                                                 "geçiriliyor…")));
        // The bank run follows and writes the company's voucher workbook.
        const QDir rapor(K.dizin + QStringLiteral("/Fis_Raporu"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return !p.is_suruyor() &&
                       !rapor.entryList({QStringLiteral("DEMO_banka_aktarim_*.xlsx")}, QDir::Files).isEmpty();
            },
            120000));
    }

    // An account assigned on the result panel and not saved, then the learn window's "Kaydet ve
    // Aktarımı Çalıştır": the panel's question comes before the run starts (the voucher file and
    // the memory still as they were), "Kaydet ve Hafızaya Al" stores the decision, and the run
    // that follows books it: a changed voucher file, never "Şablon DEĞİŞMEDİ".
    void ogren_calistir_once_sorar() {
        Ortam o;
        const auto K = cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("DEMO"));
        QVERIFY(K.kuruldu);
        const QString kural = on::ana_kural_yolu(K.dizin);
        cekirdek::kural_duzen::kural_sil(kural, 5);
        Pencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        ekran_sonuc::EkranSonuc* panel = p.ekran_firma->sekme_bankalar->sonuc;
        QVERIFY(p.aktarimi_baslat(QStringLiteral("DEMO"), kural));
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor() && panel->sonuc; }, 120000));
        const QString cikti = panel->sonuc->xlsx_yolu;
        QVERIFY(QFileInfo::exists(cikti));
        const QByteArray ilk_cikti = test_destek::dosya_oku(cikti);

        // One pending fee row decided on the panel, not saved.
        QString pi;
        for (const auto& r : std::as_const(panel->sonuc->ekstre_dokumu))
            if (r.bekleyen && !r.pi.isEmpty()) {
                pi = r.pi;
                break;
            }
        QVERIFY(!pi.isEmpty());
        QString kod, ad;
        for (const auto& s_ : std::as_const(panel->sonuc->plan_secenekleri))
            if (s_.first.startsWith(QStringLiteral("770"))) {
                kod = s_.first;
                ad = s_.second;
                break;
            }
        QVERIFY(!kod.isEmpty());
        panel->_ekstre_pi_karari(pi, kod, ad);
        QCOMPARE(panel->ekstre_kararlar.size(), 1);
        const auto ogrenilen = [&] { return test_destek::dosya_oku(cekirdek::firma::_ogrenilen_yolu(K.dizin)); };
        const QByteArray ilk_hafiza = ogrenilen();

        QStringList sira;
        bool calisiyordu = true, cikti_ayni = false, hafiza_ayni = false;
        auto pencere = kutuyu_yanitla::yanitla(
            [&](QWidget* w, KutuKaydi&) {
                sira << QStringLiteral("pencere");
                QTest::mouseClick(qobject_cast<diyalog_oneri::OneriDiyalogu*>(w)->dugme_calistir, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<diyalog_oneri::OneriDiyalogu>());
        auto soru = kutuyu_yanitla::yanitla(
            [&](QWidget* w, KutuKaydi&) {
                sira << QStringLiteral("soru");
                calisiyordu = p.is_suruyor();
                cikti_ayni = test_destek::dosya_oku(cikti) == ilk_cikti;
                hafiza_ayni = ogrenilen() == ilk_hafiza;
                for (QAbstractButton* d : w->findChildren<QAbstractButton*>())
                    if (kutuyu_yanitla::dugme_metni(d) == QStringLiteral("Kaydet ve Hafızaya Al")) QTest::mouseClick(d, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Kaydedilmemiş kararlar")));
        const qsizetype notlar_once = p.notlar.size();
        QVERIFY(p.oneriyi_baslat(QStringLiteral("DEMO"), kural));
        QVERIFY(QTest::qWaitFor([&] { return pencere->goruldu; }, 120000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (p.is_suruyor()) return false;
                for (qsizetype i = notlar_once; i < p.notlar.size(); ++i)
                    if (p.notlar.at(i).contains(QStringLiteral("Şablon "))) return true;
                return false;
            },
            120000));
        QCOMPARE(sira, (QStringList{QStringLiteral("pencere"), QStringLiteral("soru")}));
        QCOMPARE(soru->sayi, 1);
        QVERIFY(!calisiyordu);
        QVERIFY(cikti_ayni);
        QVERIFY(hafiza_ayni);
        bool ogrenildi = false;
        for (const Json& k : Json::parse(ogrenilen().toStdString(), nullptr, false).value("kayitlar", Json::array()))
            ogrenildi = ogrenildi || QString::fromStdString(k.value("parmak_izi", std::string())) == pi;
        QVERIFY(ogrenildi);
        // The run booked the decision: the rows of the fingerprint carry the account, and the
        // voucher file changed.
        QVERIFY(panel->ekstre_kararlar.isEmpty());
        int satir = 0;
        for (const auto& r : std::as_const(panel->sonuc->ekstre_dokumu))
            if (r.pi == pi) {
                ++satir;
                QVERIFY2(!r.bekleyen && r.hesap == kod, qPrintable(r.aciklama));
            }
        QVERIFY(satir > 0);
        QVERIFY(test_destek::dosya_oku(panel->sonuc->xlsx_yolu) != ilk_cikti);
        const QStringList yeni = p.notlar.mid(notlar_once);
        QVERIFY2(!yeni.join(u'\n').contains(QStringLiteral("Şablon DEĞİŞMEDİ")), qPrintable(yeni.join(u'\n')));
        QVERIFY2(yeni.join(u'\n').contains(QStringLiteral("Şablon GÜNCELLENDİ")), qPrintable(yeni.join(u'\n')));
    }

    // The last decision wins: HESAP İŞLETİM set to 770.01 on the result panel and not saved,
    // the same rows set to 780.01 in the learn window and "Kaydet ve Aktarımı Çalıştır"
    // pressed, the panel's question answered with its default: the run books 780.01. The
    // question still asks about the panel's other unsaved decision, naming its row and account,
    // and no longer about the rows the learn window decided.
    void son_karar_kazanir() {
        Ortam o;
        const auto K = cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("DEMO"));
        QVERIFY(K.kuruldu);
        const QString kural = on::ana_kural_yolu(K.dizin);
        cekirdek::kural_duzen::kural_sil(kural, 5);
        cekirdek::kural_duzen::kural_sil(kural, 3);
        Pencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        ekran_sonuc::EkranSonuc* panel = p.ekran_firma->sekme_bankalar->sonuc;
        QVERIFY(p.aktarimi_baslat(QStringLiteral("DEMO"), kural));
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor() && panel->sonuc; }, 120000));
        const auto iz = [&](const QString& bas) {
            for (const auto& r : std::as_const(panel->sonuc->ekstre_dokumu))
                if (r.bekleyen && !r.pi.isEmpty() && r.aciklama.startsWith(bas)) return r.pi;
            return QString();
        };
        const auto hesap_adi = [&](const QString& kod) {
            for (const auto& s_ : std::as_const(panel->sonuc->plan_secenekleri))
                if (s_.first == kod) return s_.second;
            return QString();
        };
        const QString isletim = iz(QStringLiteral("HESAP İŞLETİM ÜCRETİ")), faiz = iz(QStringLiteral("VADESİZ HESAP FAİZ GELİRİ"));
        QVERIFY(!isletim.isEmpty() && !faiz.isEmpty() && isletim != faiz);
        const QString gider = QStringLiteral("770.01"), finansman = QStringLiteral("780.01"), gelir = QStringLiteral("642.01");
        QVERIFY(!hesap_adi(gider).isEmpty() && !hesap_adi(finansman).isEmpty() && !hesap_adi(gelir).isEmpty());
        panel->_ekstre_pi_karari(isletim, gider, hesap_adi(gider));
        panel->_ekstre_pi_karari(faiz, gelir, hesap_adi(gelir));
        QCOMPARE(panel->ekstre_kararlar.size(), 2);

        QStringList sira;
        auto pencere = kutuyu_yanitla::yanitla(
            [&](QWidget* w, KutuKaydi&) {
                sira << QStringLiteral("pencere");
                auto* d = qobject_cast<diyalog_oneri::OneriDiyalogu*>(w);
                for (int r = 0; r < d->sonuc.hareketler.size(); ++r)
                    if (d->sonuc.hareketler[r].pi == isletim) {
                        d->_hesap_karari(r, finansman, hesap_adi(finansman));
                        break;
                    }
                QCOMPARE(d->kararlar.size(), 1);
                QTest::mouseClick(d->dugme_calistir, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<diyalog_oneri::OneriDiyalogu>());
        auto soru = kutuyu_yanitla::yanitla(
            [&](QWidget* w, KutuKaydi&) {
                sira << QStringLiteral("soru");
                auto* kutu = qobject_cast<QMessageBox*>(w);
                QVERIFY(kutu->defaultButton());
                QTest::mouseClick(kutu->defaultButton(), Qt::LeftButton);
            },
            kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Kaydedilmemiş kararlar")));
        const qsizetype notlar_once = p.notlar.size();
        QVERIFY(p.oneriyi_baslat(QStringLiteral("DEMO"), kural));
        QVERIFY(QTest::qWaitFor([&] { return pencere->goruldu; }, 120000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (p.is_suruyor()) return false;
                for (qsizetype i = notlar_once; i < p.notlar.size(); ++i)
                    if (p.notlar.at(i).contains(QStringLiteral("Şablon "))) return true;
                return false;
            },
            120000));
        QCOMPARE(sira, (QStringList{QStringLiteral("pencere"), QStringLiteral("soru")}));
        QCOMPARE(soru->sayi, 1);
        QCOMPARE(soru->varsayilan, QStringLiteral("Kaydet ve Hafızaya Al"));
        // The question counts the decision and the program's matches the same save fixes.
        QVERIFY2(QRegularExpression(QStringLiteral("^Ekstre sekmesinde 1 hesap kararı henüz kalıcı hafızaya alınmadı\\. Kaydederken "
                                                   "programın bulduğu [1-9][0-9]* eşleşme de onayınızla sabitlenir\\.$"))
                     .match(soru->metin)
                     .hasMatch(),
                 qPrintable(soru->metin));
        QVERIFY2(soru->ayrinti.contains(QStringLiteral("Programın bulduğu eşleşmeler")), qPrintable(soru->ayrinti));
        // The question names the row and the account it saves, and only that one.
        QVERIFY2(soru->ayrinti.contains(QStringLiteral("VADESİZ HESAP FAİZ GELİRİ")), qPrintable(soru->ayrinti));
        QVERIFY2(soru->ayrinti.contains(QStringLiteral("→ %1 %2").arg(gelir, hesap_adi(gelir))), qPrintable(soru->ayrinti));
        QVERIFY2(!soru->ayrinti.contains(QStringLiteral("HESAP İŞLETİM")), qPrintable(soru->ayrinti));
        QVERIFY2(!soru->ayrinti.contains(gider), qPrintable(soru->ayrinti));
        // The run booked the learn window's account for its rows, the panel's for the other.
        QVERIFY(panel->ekstre_kararlar.isEmpty());
        int n_isletim = 0, n_faiz = 0;
        for (const auto& r : std::as_const(panel->sonuc->ekstre_dokumu)) {
            if (r.pi == isletim) {
                ++n_isletim;
                QVERIFY2(!r.bekleyen && r.hesap == finansman, qPrintable(r.aciklama + u' ' + r.hesap));
            } else if (r.pi == faiz) {
                ++n_faiz;
                QVERIFY2(!r.bekleyen && r.hesap == gelir, qPrintable(r.aciklama + u' ' + r.hesap));
            }
        }
        QVERIFY(n_isletim > 0 && n_faiz > 0);
    }

    // The same flow without a hook: the real approval window opens over the AI's answer, and
    // its accepted row becomes an "içerir" rule at the end of the account's rule file.
    void tek_hesap_pencere() {
        Ortam o;
        QVERIFY(o.yz.baslat());
        cekirdek::yapay_zeka::anahtar_kaydet(YZ_ANAHTAR);
        Firma F(cekirdek::ayarlar::veri_koku());
        Pencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.firmayi_ac(FIRMA);
        const Json once = kural_listesi(F.ana_kural);
        o.yz.sunucu.ekle(cevap({oneri_json({}, "KIRA BEDELI MART", "770.01.003")}));
        int satir = -1;
        auto k = kutuyu_yanitla::yanitla(
            [&satir](QWidget* w, KutuKaydi&) {
                auto* d = qobject_cast<arayuz::diyalog_yz_oneri::YzOneriDiyalogu*>(w);
                satir = d->tablo->rowCount();
                QTest::mouseClick(d->dugme_hicbiri, Qt::LeftButton);
                d->tikler[0]->setChecked(true);
                QTest::mouseClick(d->dugme_yaz, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<arayuz::diyalog_yz_oneri::YzOneriDiyalogu>());
        Q_EMIT p.ekran_firma->yz_oneri_istendi(FIRMA, F.ana_kural);
        QVERIFY(is_bitsin(p));
        QTRY_VERIFY(k->goruldu);
        QVERIFY(satir >= 1);
        const Json sonra = kural_listesi(F.ana_kural);
        QCOMPARE(sonra.size(), once.size() + 1);
        QCOMPARE(sonra.back()["tip"].get<std::string>(), std::string("icerir"));
        QCOMPARE(sonra.back()["anahtarlar"], Json::array({"KIRA BEDELI MART"}));
        QCOMPARE(sonra.back()["hesap"].get<std::string>(), std::string("770.01.003"));
        QVERIFY(p.notlar.last().startsWith(QStringLiteral("UYARI|1 kural yazıldı — ")));
        QCOMPARE(p.ekran_firma->firma.ad, FIRMA);
    }

    // "Bekleyenleri YZ ile Çöz" of one account: the AI row first, accepted into the account's
    // rule file with the rules-written notice and the panel told; then nothing waits there;
    // the other account rejected writes nothing; a rule file gone before the write gives the
    // critical box and no success notice.
    void tek_hesap() {
        Ortam o;
        QVERIFY(o.yz.baslat());
        cekirdek::yapay_zeka::anahtar_kaydet(YZ_ANAHTAR);
        Firma F(cekirdek::ayarlar::veri_koku());
        Pencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.firmayi_ac(FIRMA);
        QList<dy::YzOneriIstegi> istekler;
        dy::YzOneriDiyalogSonucu yanit;
        std::function<void()> oncesi;
        dy::kancalar().yz_oneri = [&](const dy::YzOneriIstegi& i, QWidget*) {
            istekler << i;
            if (oncesi) oncesi();
            return yanit;
        };
        const Json once = kural_listesi(F.ana_kural);

        o.yz.sunucu.ekle(cevap({oneri_json({}, "KIRA BEDELI MART", "770.01.003")}));
        yanit = {true, {{QStringLiteral("KIRA BEDELI MART"), QStringLiteral("770.01.003"), QStringLiteral("KIRA GIDERLERI")}},
                 {0}, false};
        Q_EMIT p.ekran_firma->yz_oneri_istendi(FIRMA, F.ana_kural);
        QVERIFY(is_bitsin(p));
        QTRY_COMPARE(istekler.size(), 1);
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 1);
        QCOMPARE(basliklar(), QStringList{QStringLiteral("ORNEK — yapay zekâ hesap önerisi")});
        const dy::YzOneriIstegi& I = istekler[0];
        QCOMPARE(I.firma, FIRMA);
        QVERIFY(!I.firma_geneli);
        QVERIFY(I.etiketler.isEmpty());
        QVERIFY(I.sebep.isEmpty());
        QVERIFY(!I.oneriler.isEmpty());
        QVERIFY(on::yz_onerisi_mi(I.oneriler[0]));
        QCOMPARE(I.oneriler[0].anahtar, QStringLiteral("KIRA BEDELI MART"));
        QVERIFY(!I.plan_secenekleri.isEmpty());
        const Json sonra = kural_listesi(F.ana_kural);
        QCOMPARE(sonra.size(), once.size() + 1);
        for (size_t i = 0; i < once.size(); ++i) QCOMPARE(sonra[i], once[i]);
        QCOMPARE(sonra.back()["tip"].get<std::string>(), std::string("icerir"));
        QCOMPARE(sonra.back()["anahtarlar"], Json::array({"KIRA BEDELI MART"}));
        QCOMPARE(sonra.back()["hesap"].get<std::string>(), std::string("770.01.003"));
        QCOMPARE(p.notlar.last(), QStringLiteral("UYARI|1 kural yazıldı — bu hesabın ŞABLONUNU YENİDEN ÜRETİN; diskteki "
                                                 "fiş bu kuralları içermiyor. Kuralları Kurallar sekmesinden "
                                                 "düzenleyebilir ya da silebilirsiniz."));
        // The result panel takes the written rule file over itself; no engine ran for it.
        QCOMPARE(p.ekran_firma->firma.ad, FIRMA);
        // The analysis with the AI stage is what the learn screen opens next (until the new
        // rule makes its inputs newer).
        QVERIFY(p._onbellekten_al(FIRMA, F.ana_kural).has_value());

        // Nothing waits on that account any more: no request, the notice, no window.
        Q_EMIT p.ekran_firma->yz_oneri_istendi(FIRMA, F.ana_kural);
        QVERIFY(is_bitsin(p));
        QTRY_COMPARE(p.notlar.last(), QStringLiteral("UYARI|Bekleyen grup kalmadı."));
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 1);
        QCOMPARE(istekler.size(), 1);

        // The other account, rejected: no rule.
        const QByteArray ek_once = test_destek::dosya_oku(F.ek_kural);
        o.yz.sunucu.ekle(cevap({oneri_json({}, "KIRA BEDELI NISAN", "770.01.003")}));
        yanit = {};
        QVERIFY(p.yz_oneri_baslat(FIRMA, F.ek_kural));
        QVERIFY(is_bitsin(p));
        QTRY_COMPARE(istekler.size(), 2);
        QCOMPARE(p.notlar.last(), QStringLiteral("OK|") + YAZILMADI);
        QCOMPARE(test_destek::dosya_oku(F.ek_kural), ek_once);

        // Accepted, but the rule file is gone by then: the box, no success.
        o.yz.sunucu.ekle(cevap({oneri_json({}, "KIRA BEDELI NISAN", "770.01.003")}));
        yanit = {true, {{QStringLiteral("KIRA BEDELI NISAN"), QStringLiteral("770.01.003"), QStringLiteral("KIRA GIDERLERI")}},
                 {0}, false};
        oncesi = [&] { QFile::remove(F.ek_kural); };
        const int not_sayisi = int(p.notlar.size());
        auto kutu = kutuyu_yanitla::dugme(QStringLiteral("OK"));
        QVERIFY(p.yz_oneri_baslat(FIRMA, F.ek_kural));
        QVERIFY(is_bitsin(p));
        QTRY_VERIFY_WITH_TIMEOUT(kutu->goruldu, 20000);
        QCOMPARE(kutu->baslik, QStringLiteral("Kural yazılamadı"));
        QVERIFY(!kutu->metin.isEmpty());
        QCOMPARE(p.notlar.size(), not_sayisi);
        QVERIFY(!QFileInfo::exists(F.ek_kural));
    }

    // The gates of the AI pass after a batch analysis, each silent or with its reason on the
    // batch page and once in the strip; none starts a job.
    void otomatik_kapilar_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("sebep");  // empty: silent
        QTest::newRow("sonuç yok") << "sonuc_yok" << QString();
        QTest::newRow("üretim") << "uretim" << QString();
        QTest::newRow("ayar kapalı") << "ayar" << QString();
        QTest::newRow("bekleyen yok") << "bekleyen_yok" << QString();
        QTest::newRow("anahtar yok") << "anahtar_yok"
                                     << "Yapay zekâ önerisi başlamadı — yapay zekâ kullanılamıyor (Ayarlar › Yapay "
                                        "Zekâ).";
        QTest::newRow("tavan doldu") << "tavan"
                                     << "Yapay zekâ önerisi başlamadı — bu ayın yapay zekâ kullanım hakkı doldu.";
        QTest::newRow("başka iş") << "mesgul"
                                  << "Yapay zekâ önerisi başlamadı — başka bir işlem sürüyordu. Toplu rapordan "
                                     "'Yapay Zekâ ile Çöz' deyin.";
        QTest::newRow("ekransız") << "ekransiz" << QString();
    }
    void otomatik_kapilar() {
        QFETCH(QString, durum);
        QFETCH(QString, sebep);
        Ortam o;
        QVERIFY(o.yz.baslat());
        if (durum != QLatin1String("anahtar_yok")) cekirdek::yapay_zeka::anahtar_kaydet(YZ_ANAHTAR);
        if (durum == QLatin1String("ayar")) {
            cekirdek::ayarlar::toplu_sonrasi_yz_ayarla(false);
            QVERIFY(!cekirdek::ayarlar::toplu_sonrasi_yz());
        }
        if (durum == QLatin1String("tavan")) {
            cekirdek::maliyet::tavan_ayarla(0.01);
            cekirdek::maliyet::ekle(1.0);
            QVERIFY(cekirdek::maliyet::tavan_asildi_mi());
        }
        if (durum != QLatin1String("ekransiz")) AnaPencere::ekransiz_kancasi = [] { return false; };
        Firma F(cekirdek::ayarlar::veri_koku());
        Pencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        int pencere = 0;
        dy::kancalar().yz_oneri = [&](const dy::YzOneriIstegi&, QWidget*) {
            ++pencere;
            return dy::YzOneriDiyalogSonucu{};
        };
        const ta::TopluSonuc S = toplu(durum == QLatin1String("bekleyen_yok") ? 0 : 2, durum == QLatin1String("uretim"));
        p.ekran_toplu->goster(S);
        if (durum != QLatin1String("sonuc_yok")) p._son_toplu = QVariant::fromValue(S);
        auto s = std::make_shared<QSemaphore>();
        if (durum == QLatin1String("mesgul"))
            QVERIFY(p._basla(new BekleyenIsci(s, QStringLiteral("BASKA")), QStringLiteral("BASKA"), QStringLiteral("bekleme"), {}));
        const int notlar = int(p.notlar.size());
        const int gorev = int(basliklar().size());

        QVERIFY(!p._toplu_sonrasi_yz());
        QCOMPARE(p.ekran_toplu->yz_sebep, sebep);
        QCOMPARE(p.ekran_toplu->yz_kip, QString());
        if (sebep.isEmpty()) {
            QCOMPARE(p.notlar.size(), notlar);
        } else {
            QCOMPARE(p.notlar.mid(notlar), QStringList{QStringLiteral("UYARI|") + sebep});
            // A second such run shows the reason again but warns no more.
            p.ekran_toplu->goster(S);
            QVERIFY(!p._toplu_sonrasi_yz());
            QCOMPARE(p.ekran_toplu->yz_sebep, sebep);
            QCOMPARE(p.notlar.size(), notlar + 1);
        }
        s->release();
        QVERIFY(is_bitsin(p));
        QTest::qWait(50);
        QCOMPARE(pencere, 0);
        QCOMPARE(int(basliklar().size()), gorev);
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 0);
    }

    // "Yükle ve Çalıştır" with waiting movements, a key and a screen: after the analysis the
    // company-wide job starts by itself with "Atla"; pressing it posts the skip on the batch
    // page and in the strip, nothing is sent, and the chain goes on to production.
    void otomatik_atla_zincir() {
        Ortam o;
        QVERIFY(o.yz.baslat());
        cekirdek::yapay_zeka::anahtar_kaydet(YZ_ANAHTAR);
        AnaPencere::ekransiz_kancasi = [] { return false; };
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), cekirdek::sentetik::DEMO_ADI,
                                              cekirdek::sentetik::TOHUM, true)
                    .kuruldu);
        {
            // The second account keeps only its current-account rule: its fees and interest wait.
            const QString kural = cekirdek::firma::firma_bilgisi(QStringLiteral("DEMO")).banka_hesaplari[1].kural_yolu;
            Json d = fis_ortak::json_oku(kural);
            d["kurallar"] = Json::array({d["kurallar"][0]});
            FirmaKurucu(cekirdek::ayarlar::veri_koku(), QStringLiteral("DEMO")).kural_yaz(d, QFileInfo(kural).fileName());
        }
        Pencere p;
        p.resize(1420, 800);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        AtlaBasici basici;
        qApp->installEventFilter(&basici);
        const QString atlandi = QStringLiteral("Yapay zekâ önerisi atlandı — Toplu rapordan 'Yapay Zekâ ile Çöz' deyin.");
        QString sayfadaki;
        p.gozcu = [&](const QString& m) {
            if (m == atlandi) sayfadaki = p.ekran_toplu->yz_sebep;
        };
        QVERIFY(p.toplu_baslat(QStringLiteral("DEMO")));
        QCOMPARE(p._yukleme_zinciri, QStringLiteral("DEMO"));
        QVERIFY(QTest::qWaitFor([&] { return basliklar().size() == 3 && !p.is_suruyor() && p._yukleme_zinciri.isEmpty(); },
                                300000));
        qApp->removeEventFilter(&basici);
        QCOMPARE(basliklar(), (QStringList{QStringLiteral("DEMO — toplu koşu (analiz)"),
                                           QStringLiteral("DEMO — yapay zekâ hesap önerisi (tüm hesaplar)"),
                                           QStringLiteral("DEMO — fiş dosyaları üretiliyor")}));
        QVERIFY(basici.basildi);
        QCOMPARE(basici.dugmeler, QStringList{QStringLiteral("Atla")});
        QVERIFY(p.notlar.contains(QStringLiteral("OK|") + atlandi));
        QCOMPARE(sayfadaki, atlandi);
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 0);
        QVERIFY(p._son_toplu.value<ta::TopluSonuc>().uret);

        // Rules written into a rule file of which a voucher was produced, whatever the letter
        // case of the path: the existing voucher files lack them; otherwise none was produced.
        const QString kural = cekirdek::firma::firma_bilgisi(QStringLiteral("DEMO")).banka_hesaplari[0].kural_yolu;
        QCOMPARE(p._kural_yazildi_metni(QStringLiteral("DEMO"), 3, {kural.toUpper(), kural}),
                 QStringLiteral("3 kural 1 banka hesabına yazıldı. Mevcut fiş dosyaları bu kuralları içermiyor — "
                                "toplu rapordaki 'Tümünü Üret' ile yeniden üretin."));
        const QString yok = QStringLiteral("2 kural 2 banka hesabına yazıldı. Fiş dosyaları henüz üretilmedi — toplu "
                                           "rapordaki 'Tümünü Üret' ile üretin.");
        QCOMPARE(p._kural_yazildi_metni(QStringLiteral("DEMO"), 2, {QStringLiteral("/yok/a.json"), QStringLiteral("/yok/b.json")}),
                 yok);
        QCOMPARE(p._kural_yazildi_metni(QStringLiteral("YOK"), 2, {kural, QStringLiteral("/yok/b.json")}), yok);
    }

    // Automatic passes on one company: the first sends both groups and shows them with their
    // account labels and the reason line; after a new movement the next sends only it; with
    // nothing new no request, no window, no notice. The button then sends every group, and
    // accepting the two AI rows writes one rule into each account's file; the stored
    // suggestions reopen without a request; a company without any, and no key, are refused.
    void firma_geneli() {
        Ortam o;
        QVERIFY(o.yz.baslat());
        cekirdek::yapay_zeka::anahtar_kaydet(YZ_ANAHTAR);
        AnaPencere::ekransiz_kancasi = [] { return false; };
        Firma F(cekirdek::ayarlar::veri_koku());
        Pencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        QList<dy::YzOneriIstegi> istekler;
        dy::YzOneriDiyalogSonucu yanit;
        dy::kancalar().yz_oneri = [&](const dy::YzOneriIstegi& i, QWidget*) {
            istekler << i;
            return yanit;
        };
        const ta::TopluSonuc S = toplu(2);
        p.ekran_toplu->goster(S);
        p._son_toplu = QVariant::fromValue(S);

        // First automatic pass.
        o.yz.sunucu.ekle(cevap({oneri_json(BANKA, "KIRA BEDELI MART", "770.01.003"),
                                oneri_json(EK, "KIRA BEDELI NISAN", "770.01.003")}));
        QVERIFY(p._toplu_sonrasi_yz());
        QCOMPARE(p.ekran_toplu->yz_kip, QStringLiteral("suruyor"));
        QVERIFY(is_bitsin(p));
        QTRY_COMPARE(istekler.size(), 1);
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 1);
        QByteArray govde = o.yz.sunucu.istekler().last().govde;
        QVERIFY(govde.contains("KIRA BEDELI MART"));
        QVERIFY(govde.contains("KIRA BEDELI NISAN"));
        const dy::YzOneriIstegi I = istekler[0];
        QVERIFY(I.firma_geneli);
        QCOMPARE(I.oneriler.size(), I.etiketler.size());
        QVERIFY(I.oneriler.size() >= 2);
        QCOMPARE(I.oneriler[0].anahtar, QStringLiteral("KIRA BEDELI MART"));
        QCOMPARE(I.etiketler[0], QStringLiteral("102.01.001 Ana Banka"));
        QCOMPARE(I.oneriler[1].anahtar, QStringLiteral("KIRA BEDELI NISAN"));
        QCOMPARE(I.etiketler[1], QStringLiteral("102.01.002 Ek Banka"));
        QCOMPARE(I.sebep, QStringLiteral("Toplu koşu bitti — hiçbir kurala uymayan 2 hareket için öneriler "
                                         "kendiliğinden getirildi. Siz onaylamadan hiçbir kural yazılmaz."));
        QVERIFY(I.not_metni.size() <= 240);
        QCOMPARE(p.notlar.last(), QStringLiteral("OK|") + YAZILMADI);
        // The stored suggestions: the button offers to reopen them.
        QCOMPARE(p.ekran_toplu->yz_kip, QStringLiteral("sakli"));
        QCOMPARE(p.ekran_toplu->yz_sayi, 2);

        // A new movement on the second account: only its group goes.
        F.ek_ekstre({{QDate(2026, 4, 6), "KIRA BEDELI NISAN", 800.0}, {QDate(2026, 4, 9), "DOGALGAZ FATURASI", -120.0}});
        o.yz.sunucu.ekle(cevap({}));
        QVERIFY(p._toplu_sonrasi_yz());
        QVERIFY(is_bitsin(p));
        QTRY_COMPARE(o.yz.sunucu.istek_sayisi(), 2);
        QTRY_VERIFY(p.notlar.last().startsWith(QStringLiteral("UYARI|Yapay zekâ bu firmanın")));
        govde = o.yz.sunucu.istekler().last().govde;
        QVERIFY2(govde.contains("DOGALGAZ"), govde.constData());
        QVERIFY(!govde.contains("KIRA BEDELI"));
        QCOMPARE(istekler.size(), 1);
        QVERIFY2(p.notlar.last().startsWith(QStringLiteral(
                     "UYARI|Yapay zekâ bu firmanın hiçbir hesabında önerebileceği bir grup bulamadı")),
                 qPrintable(p.notlar.last()));

        // Nothing new: no request, no window, no notice.
        const int notlar = int(p.notlar.size());
        QVERIFY(p._toplu_sonrasi_yz());
        QVERIFY(is_bitsin(p));
        QTest::qWait(200);
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 2);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(p.notlar.size(), notlar);
        QCOMPARE(basliklar().size(), 3);

        // The button sends every group; both AI rows accepted go to their own files.
        const Json ana_once = kural_listesi(F.ana_kural);
        const Json ek_once = kural_listesi(F.ek_kural);
        o.yz.sunucu.ekle(cevap({oneri_json(BANKA, "KIRA BEDELI MART", "770.01.003"),
                                oneri_json(EK, "KIRA BEDELI NISAN", "770.01.003")}));
        yanit = {true,
                 {{QStringLiteral("KIRA BEDELI MART"), QStringLiteral("770.01.003"), QStringLiteral("KIRA GIDERLERI")},
                  {QStringLiteral("KIRA BEDELI NISAN"), QStringLiteral("770.01.003"), QStringLiteral("KIRA GIDERLERI")}},
                 {0, 1},
                 false};
        Q_EMIT p.ekran_toplu->yz_istendi(FIRMA);
        QVERIFY(is_bitsin(p));
        QTRY_COMPARE(istekler.size(), 2);
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 3);
        govde = o.yz.sunucu.istekler().last().govde;
        QVERIFY(govde.contains("KIRA BEDELI MART") && govde.contains("DOGALGAZ"));
        QVERIFY(istekler[1].sebep.isEmpty());
        for (const auto& [yol, once, anahtar] :
             {std::tuple{F.ana_kural, ana_once, "KIRA BEDELI MART"}, std::tuple{F.ek_kural, ek_once, "KIRA BEDELI NISAN"}}) {
            const Json sonra = kural_listesi(yol);
            QCOMPARE(sonra.size(), once.size() + 1);
            for (size_t i = 0; i < once.size(); ++i) QCOMPARE(sonra[i], once[i]);
            QCOMPARE(sonra.back()["tip"].get<std::string>(), std::string("icerir"));
            QCOMPARE(sonra.back()["anahtarlar"], Json::array({anahtar}));
        }
        QCOMPARE(p.notlar.last(), QStringLiteral("UYARI|2 kural 2 banka hesabına yazıldı. Fiş dosyaları henüz "
                                                 "üretilmedi — toplu rapordaki 'Tümünü Üret' ile üretin."));
        QVERIFY(!p.ekran_toplu->kural_notu->isHidden());

        // Reopened: no request; rejected: nothing written.
        const QByteArray ana_sonra = test_destek::dosya_oku(F.ana_kural);
        yanit = {};
        Q_EMIT p.ekran_toplu->yz_yeniden_istendi(FIRMA);
        QCOMPARE(istekler.size(), 3);
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 3);
        QVERIFY(!istekler[2].oneriler.isEmpty());
        QVERIFY(std::all_of(istekler[2].oneriler.cbegin(), istekler[2].oneriler.cend(), on::yz_onerisi_mi));
        QCOMPARE(p.notlar.last(), QStringLiteral("OK|") + YAZILMADI);
        QCOMPARE(test_destek::dosya_oku(F.ana_kural), ana_sonra);
        // Asked again: the group the AI found no account for; the user asks for the waiting
        // movements, which open on that account's statement.
        o.yz.sunucu.ekle(cevap({}));
        yanit = {false, {}, {}, true};
        QVERIFY(p.firma_yz_baslat(FIRMA));
        QVERIFY(is_bitsin(p));
        QTRY_COMPARE(istekler.size(), 4);
        QVERIFY(istekler[3].bulunamayan >= 1);
        QVERIFY(istekler[3].bulunamayan_toplam >= 120.0);
        // The statement opens once the page is shown; on a busy machine the switch comes after
        // the filter is set.
        QTRY_VERIFY2_WITH_TIMEOUT(p.yigin->currentWidget() == p.ekran_firma, qPrintable(p.notlar.join(QLatin1Char('\n'))), 20000);
        QTRY_COMPARE_WITH_TIMEOUT((p.ekran_firma->sekme_bankalar->sonuc->ekstre_kip
                                       ? p.ekran_firma->sekme_bankalar->sonuc->ekstre_kip->currentData().toString()
                                       : QString()),
                                  QStringLiteral("bekleyen"), 20000);
        QCOMPARE(p.ekran_firma->firma.ad, FIRMA);
        QCOMPARE(p.ekran_firma->sekme_bankalar->secili_kod(), EK);
        QCOMPARE(test_destek::dosya_oku(F.ana_kural), ana_sonra);

        p._yz_yeniden_ac(QStringLiteral("BASKA"));
        QCOMPARE(p.notlar.last(), QStringLiteral("OK|Saklı yapay zekâ önerisi kalmadı."));

        // No key: refused, nothing sent.
        cekirdek::yapay_zeka::anahtar_sil();
        QVERIFY(!p.firma_yz_baslat(FIRMA));
        QCOMPARE(p.notlar.last(), QStringLiteral("UYARI|Yapay zekâ anahtarı kayıtlı değil — Ayarlar › Yapay Zekâ "
                                                 "bölümünden girin. Hiçbir veri gönderilmedi."));
        QVERIFY(!p.is_suruyor());
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 4);
    }
};

QTEST_MAIN(TstAnaPencereOneri)
#include "tst_ana_pencere_oneri.moc"
