// The invoice centre's sources view and the tab's side of the download offscreen: the defaults of
// a company with nothing saved, saving and loading, unticking the sources that brought nothing,
// the statuses from the office pool, the download request of a ledger's button and menu, the job
// line that follows the robot, the finish after the merge, and the ledgers' source strip.
#include "Altyapi/xlsx_yazici.h"
#include "Arayuz/beyanname/parca_is_ilerleme.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace arayuz::sekme_fatura;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace en = cekirdek::entegrasyon;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("DEMO");
const QString SID = QStringLiteral("101");
const QStringList ALIS_VARSAYILAN{"gib_efatura_alis", "gib_ebelge_alis", "gib_esmm_alis"};
const QStringList SATIS_VARSAYILAN{"gib_efatura_satis", "gib_530", "gib_ebelge_satis", "gib_esmm_satis"};

// A pool record of one source: state, documents held, newly saved by the last fetch, time.
Json sonuc(const QString& durum, int belge, int kaydedilen = 0, const QString& zaman = QStringLiteral("2026-12-05 10:30:00")) {
    Json b = Json::array();
    for (int i = 0; i < belge; ++i) b.push_back(Json{{"no", "B" + std::to_string(i)}});
    return Json{{"durum", durum.toStdString()}, {"belgeler", b},           {"kaydedilen", kaydedilen},
                {"zaman", zaman.toStdString()}, {"bas", "01/12/2026"},       {"bit", "31/12/2026"}};
}

// The ticked codes, sorted.
QStringList isaretliler(SekmeFatura& s) {
    QStringList l;
    for (const QString& k : en::KODLAR())
        if (s.kaynak_kutulari.value(k)->isChecked()) l << k;
    l.sort();
    return l;
}
QStringList sirali(QStringList l) {
    l.sort();
    return l;
}

QAction* eylem(QMenu* menu, const QString& bas) {
    for (QAction* a : menu->actions())
        if (a->text().startsWith(bas)) return a;
    return nullptr;
}

} // namespace

class TstSekmeFaturaKaynak : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    std::unique_ptr<FirmaKurucu> f_;

    void firma_kur() {
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), F);
        fa::onbellegi_dus();
    }
    // The company matched to Velon company `SID`.
    void eslestir() {
        QVERIFY(cekirdek::velon_gonder::esleme_kaydet(f_->dizin(), {{cekirdek::velon_gonder::VELON, "Demo"}}, {},
                                                      cekirdek::velon_gonder::Kimlik{SID, "Demo Velon A.Ş.", "2026-09-01 10:00"}));
        fa::onbellegi_dus();
    }
    // The office pool with the company's selection and source records.
    void havuz(const QStringList& secim, const Json& sonuclar) {
        Json h = en::_bos_havuz();
        en::secim_yaz(h, SID, secim);
        h["sonuc"][SID.toStdString()] = sonuclar;
        QVERIFY(en::havuz_yaz(h));
        fa::onbellegi_dus();
    }
    std::unique_ptr<SekmeFatura> sekme() {
        auto s = std::make_unique<SekmeFatura>();
        s->bugun = QDate(2027, 1, 10);
        s->resize(1280, 800);
        for (Defter* d : s->_merkez_defter) {
            const QSignalBlocker b1(d->bas), b2(d->bit);
            d->bas->setDate({2026, 12, 1});
            d->bit->setDate({2026, 12, 31});
        }
        s->goster(cekirdek::firma::firma_bilgisi(F));
        return s;
    }
    static Defter& defter(SekmeFatura& s, const QString& yon) { return *s._merkez_defter.value(yon); }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        fa::onbellegi_dus();
        firma_kur();
    }
    void cleanup() {
        f_.reset();
        fa::onbellegi_dus();
        kok_.reset();
    }

    // Nothing saved: the GİB defaults ticked with the line that says so; a user change counts,
    // the loading does not.
    void varsayilanlar() {
        auto s = sekme();
        QCOMPARE(s->kaynak_kutulari.size(), 20);
        QCOMPARE(isaretliler(*s), sirali(ALIS_VARSAYILAN + SATIS_VARSAYILAN));
        QCOMPARE(s->kaynak_durum->text(), QStringLiteral("Henüz kaynak kaydedilmedi — önerilen GİB kaynakları işaretli; Kaydet'e basın."));
        QCOMPARE(s->kaynak_sayaclari.value("alis")->text(), QStringLiteral("· 3 kaynak seçili"));
        QCOMPARE(s->kaynak_sayaclari.value("satis")->text(), QStringLiteral("· 4 kaynak seçili"));
        QVERIFY(s->kaynak_notu->text().startsWith(QStringLiteral("⚠ Bu firma Velon müşteri listesinde eşlenmedi")));
        QVERIFY(s->kaynak_getir->isChecked());
        QCOMPARE(defter(*s, "alis").velon_indir->text(), QStringLiteral("Getir ve Listele"));
        // Without a Velon id the statuses are empty.
        for (QLabel* l : std::as_const(s->kaynak_durumlari)) QCOMPARE(l->text(), QString());

        s->kaynak_kutulari.value("utts")->setChecked(true);
        QCOMPARE(s->kaynak_durum->text(), QStringLiteral("Değişiklik Kaydet'e basınca yazılır."));
        QCOMPARE(s->kaynak_sayaclari.value("alis")->text(), QStringLiteral("· 4 kaynak seçili"));
        // "Vazgeç" loads the saved state again.
        s->kaynak_vazgec->click();
        QVERIFY(!s->kaynak_kutulari.value("utts")->isChecked());
        QCOMPARE(s->kaynak_durum->text(), KAYNAK_YOK_NOTU);
        s->kaynak_hepsi->click();
        QCOMPARE(isaretliler(*s), sirali(en::KODLAR()));
        QVERIFY(fa::velon_kaynaklar(F).isEmpty());  // nothing written before "Kaydet"
    }

    // Saving writes the ticks and the mode; saving none shows the defaults again.
    void kaydet() {
        auto s = sekme();
        for (QCheckBox* b : std::as_const(s->kaynak_kutulari)) b->setChecked(false);
        s->kaynak_kutulari.value("utts")->setChecked(true);
        s->kaynak_kutulari.value("efix")->setChecked(true);
        // The mode's caption ticks its button.
        QLabel* listele = nullptr;
        for (QLabel* l : s->sayfa_kaynak->findChildren<QLabel*>())
            if (l->buddy() == s->kaynak_listele) listele = l;
        QVERIFY(listele);
        QVERIFY(listele->text().startsWith(QStringLiteral("Yalnız Listele — ")));
        QTest::mouseClick(listele, Qt::LeftButton);
        QVERIFY(s->kaynak_listele->isChecked());
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi);
        s->kaynak_kaydet->click();
        QCOMPARE(bilgi.size(), 1);
        QCOMPARE(bilgi[0][0].toString(), QStringLiteral("Kaynaklar kaydedildi: 1 alış · 1 satış kaynağı · Yalnız Listele."));
        QCOMPARE(sirali(fa::velon_kaynaklar(F)), (QStringList{"efix", "utts"}));
        QVERIFY(!fa::velon_getir(F));
        QCOMPARE(s->kaynak_durum->text(), QString());
        QVERIFY(s->kaynak_listele->isChecked());
        QCOMPARE(s->sekmeler->tabText(4), QStringLiteral("Kaynaklar (1 + 1)"));
        for (const QString& yon : QStringList{"alis", "satis"}) QCOMPARE(defter(*s, yon).velon_indir->text(), QStringLiteral("Yalnız Listele"));

        for (QCheckBox* b : std::as_const(s->kaynak_kutulari)) b->setChecked(false);
        s->kaynak_getir->setChecked(true);
        s->kaynak_kaydet->click();
        QCOMPARE(bilgi.last()[0].toString(), QStringLiteral("Kaynaklar kaydedildi: 0 alış · 0 satış kaynağı · Getir ve Listele."));
        QVERIFY(fa::velon_kaynaklar(F).isEmpty());
        auto yeni = sekme();
        QCOMPARE(isaretliler(*yeni), sirali(ALIS_VARSAYILAN + SATIS_VARSAYILAN));
        QCOMPARE(yeni->kaynak_durum->text(), KAYNAK_YOK_NOTU);
        QCOMPARE(yeni->sekmeler->tabText(4), QStringLiteral("Kaynaklar (0 + 0)"));
    }

    // A save that the rule file refuses says so in the status line and changes nothing else.
    void kaydedilemedi() {
        auto s = sekme();
        QFile::remove(fa::kural_yolu(F));
        QVERIFY(QDir().mkpath(fa::kural_yolu(F)));  // a folder where the rule file should be
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi);
        s->kaynak_kaydet->click();
        QVERIFY2(s->kaynak_durum->text().startsWith(QStringLiteral("Kaydedilemedi: ")), qPrintable(s->kaynak_durum->text()));
        QCOMPARE(bilgi.size(), 0);
    }

    // Unticking sources that brought nothing: never a failing one nor one with documents.
    void kullanilmayanlar() {
        auto s = sekme();
        s->kaynak_kaldir->click();
        QCOMPARE(s->kaynak_durum->text(), QStringLiteral("Firma Velon'da eşlenmediği için sorgu sonucu yok."));
        QCOMPARE(isaretliler(*s).size(), 7);

        eslestir();
        const QStringList secim{"gib_efatura_alis", "gib_ebelge_alis", "gib_esmm_alis", "qr_alis", "gib_efatura_satis", "treewin"};
        havuz(secim, Json{{"gib_efatura_alis", sonuc("tamam", 2)},
                          {"gib_ebelge_alis", sonuc("hata", 0)},
                          {"gib_esmm_alis", sonuc("kayit_yok", 0)},
                          {"qr_alis", sonuc("menu_yok", 0)},
                          {"gib_efatura_satis", sonuc("kayit_yok", 1)}});
        s->_kaynaklari_tazele();
        QCOMPARE(isaretliler(*s), sirali(secim));
        s->kaynak_kaldir->click();
        QCOMPARE(s->kaynak_durum->text(), QStringLiteral("2 kaynağın işareti kaldırıldı — Kaydet'e basın."));
        QCOMPARE(isaretliler(*s), sirali({"gib_efatura_alis", "gib_ebelge_alis", "gib_efatura_satis", "treewin"}));
        s->kaynak_kaldir->click();
        QCOMPARE(s->kaynak_durum->text(), QStringLiteral("Kaldırılacak kullanılmayan kaynak yok (önce bir sorgu yapın)."));
        QCOMPARE(isaretliler(*s).size(), 4);
        QCOMPARE(sirali(fa::velon_kaynaklar(F)), sirali(secim));  // nothing written before "Kaydet"
    }

    void durumlar_data() {
        QTest::addColumn<Json>("kayit");  // the pool record; null: never queried
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("renk");
        QTest::newRow("tamam, yeni belgeyle") << sonuc("tamam", 3, 2) << "3 (+2) belge" << "#1a7f37";
        QTest::newRow("tamam") << sonuc("tamam", 5) << "5 belge" << "#1a7f37";
        QTest::newRow("hata") << sonuc("hata", 0) << "sorgu hatası" << "#cf222e";
        QTest::newRow("kayıt yok") << sonuc("kayit_yok", 0) << "kayıt yok" << "#5c7080";
        QTest::newRow("menüde yok") << sonuc("menu_yok", 0) << "menüde yok" << "#5c7080";
        QTest::newRow("hiç sorgulanmadı") << Json() << "hiç sorgulanmadı" << "#5c7080";
    }
    void durumlar() {
        QFETCH(Json, kayit);
        QFETCH(QString, metin);
        QFETCH(QString, renk);
        eslestir();
        Json sonuclar = Json::object();
        if (!kayit.is_null()) sonuclar["gib_efatura_alis"] = kayit;
        havuz({"gib_efatura_alis"}, sonuclar);
        auto s = sekme();
        QLabel* l = s->kaynak_durumlari.value("gib_efatura_alis");
        QCOMPARE(l->text(), metin);
        QVERIFY2(l->styleSheet().contains(renk), qPrintable(l->styleSheet()));
        QCOMPARE(l->toolTip(), en::hucre(en::havuz_oku(), SID, "gib_efatura_alis").ipucu);
        QCOMPARE(s->kaynak_notu->text(),
                 QStringLiteral("Seçim Ofis › Entegrasyon ile ortaktır. Şifresi Velon'da tanımlı olmayan kaynak sorguda atlanır."));
        // The pool's selection counts as saved.
        QCOMPARE(isaretliler(*s), QStringList{"gib_efatura_alis"});
        QCOMPARE(s->kaynak_durum->text(), QString());
    }

    // A ledger's request: the button uses the saved mode, the menu entries force it; the
    // direction's codes, the period (a reversed one swapped), the Velon list in front.
    void istek_data() {
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QString>("nasil");  // "dugme" or the menu entry's beginning
        QTest::addColumn<bool>("kayitli_kip");
        QTest::addColumn<bool>("getir");
        QTest::newRow("düğme, getir") << "alis" << "dugme" << true << true;
        QTest::newRow("düğme, yalnız listele") << "satis" << "dugme" << false << false;
        QTest::newRow("menü getir") << "satis" << "Getir ve Listele —" << false << true;
        QTest::newRow("menü listele") << "alis" << "Yalnız Listele —" << true << false;
    }
    void istek() {
        QFETCH(QString, yon);
        QFETCH(QString, nasil);
        QFETCH(bool, kayitli_kip);
        QFETCH(bool, getir);
        fa::velon_kaynaklari_yaz(F, {"gib_efatura_alis", "utts", "gib_530", "efix"});
        fa::velon_getir_yaz(F, kayitli_kip);
        auto s = sekme();
        Defter& d = defter(*s, yon);
        d.kaynak->setCurrentIndex(d.kaynak->findData("excel"));
        s->sekmeler->setCurrentIndex(4);
        d.bas->setDate({2026, 12, 31});
        d.bit->setDate({2026, 12, 1});
        QSignalSpy istek(s.get(), &SekmeFatura::velon_fatura_indir_istendi);
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi);
        if (nasil == QLatin1String("dugme")) {
            d.velon_indir->click();
        } else {
            QMenu* menu = d.velon_menu->findChild<QMenu*>();
            QVERIFY(menu);
            eylem(menu, nasil)->trigger();
        }
        QCOMPARE(istek.size(), 1);
        QCOMPARE(bilgi.size(), 0);
        const QVariantMap m = istek[0][0].toMap();
        QCOMPARE(m.keys(), (QStringList{"bas", "bit", "firma", "getir", "kaynaklar", "yon"}));
        QCOMPARE(m["firma"].toString(), F);
        QCOMPARE(m["yon"].toString(), yon);
        QCOMPARE(m["bas"].toString(), QStringLiteral("2026-12-01"));
        QCOMPARE(m["bit"].toString(), QStringLiteral("2026-12-31"));
        QCOMPARE(m["getir"].toBool(), getir);
        QCOMPARE(m["kaynaklar"].toStringList(),
                 yon == QLatin1String("alis") ? QStringList({"gib_efatura_alis", "utts"}) : QStringList({"gib_530", "efix"}));
        QCOMPARE(d.kaynak->currentData().toString(), QStringLiteral("velon"));
        QCOMPARE(s->sekmeler->currentIndex(), yon == QLatin1String("alis") ? 0 : 1);
    }

    // A direction with nothing saved: its defaults are saved and used, and it says so once.
    void varsayilan_istek() {
        fa::velon_kaynaklari_yaz(F, {"efix"});
        auto s = sekme();
        QSignalSpy istek(s.get(), &SekmeFatura::velon_fatura_indir_istendi);
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi);
        s->_merkez_velon_indir(QStringLiteral("alış"));
        s->_merkez_velon_indir(QStringLiteral("alis"));
        QCOMPARE(bilgi.size(), 1);
        QCOMPARE(bilgi[0][0].toString(),
                 QStringLiteral("Kaynak seçilmemişti — GİB kaynakları kullanıldı; Kaynaklar sekmesinden değiştirebilirsiniz."));
        QCOMPARE(istek.size(), 2);
        for (const QList<QVariant>& e : std::as_const(istek)) {
            QCOMPARE(e[0].toMap()["yon"].toString(), QStringLiteral("alis"));
            QCOMPARE(e[0].toMap()["kaynaklar"].toStringList(), ALIS_VARSAYILAN);
        }
        // Only that direction was written; the other keeps its choice.
        QCOMPARE(sirali(fa::velon_kaynaklar(F)), sirali(ALIS_VARSAYILAN + QStringList{"efix"}));
        // "satış" is the sales ledger.
        s->_merkez_velon_indir(QStringLiteral("satış"));
        QCOMPARE(istek.last()[0].toMap()["kaynaklar"].toStringList(), QStringList{"efix"});

        // Without a company nothing is asked.
        SekmeFatura bos;
        QSignalSpy bos_istek(&bos, &SekmeFatura::velon_fatura_indir_istendi);
        bos._merkez_velon_indir("alis");
        QCOMPARE(bos_istek.size(), 0);
    }

    // The job line: running, steps and progress, Stop, and the result line.
    void is_satiri() {
        auto s = sekme();
        s->show();
        arayuz::IlerlemeSeridi* k = s->is_kutusu;
        QVERIFY(k->isHidden());
        s->is_durumu(true);
        QVERIFY(k->calisiyor);
        QVERIFY(!k->isHidden());
        QCOMPARE(k->baslik->text(), QStringLiteral("Velon'dan getiriliyor…"));
        s->is_durumu(true, QStringLiteral("DEMO — alış faturaları Velon'dan getiriliyor (01/12/2026 – 31/12/2026)…"));
        QCOMPARE(k->baslik->text(), QStringLiteral("DEMO — alış faturaları Velon'dan getiriliyor (01/12/2026 – 31/12/2026)…"));
        QCOMPARE(k->dugme_durdur->toolTip(), QStringLiteral("Robotu durdurur — Velon'da hiçbir şey değişmez."));
        for (const QString& yon : QStringList{"alis", "satis"}) QVERIFY(!defter(*s, yon).velon_indir->isEnabled());

        s->is_adimi(QStringLiteral("e-Fatura Alış listeleniyor"));
        QCOMPARE(k->adim->tamMetin(), QStringLiteral("e-Fatura Alış listeleniyor"));
        s->is_ilerleme({{"asamalar", QStringList{"Giriş", "e-Fatura Alış"}}});
        QCOMPARE(k->asamalar(), (QStringList{"Giriş", "e-Fatura Alış"}));
        QCOMPARE(k->_k, 1);
        s->is_ilerleme({{"ekle", "e-Arşiv Alış"}});
        QCOMPARE(k->asamalar(), (QStringList{"Giriş", "e-Fatura Alış", "e-Arşiv Alış"}));
        QCOMPARE(k->_k, 3);
        s->is_ilerleme({{"k", 2}, {"i", 3}, {"n", 10}, {"metin", "3 / 10 döküm"}});
        QCOMPARE(k->_k, 2);
        QCOMPARE(k->adim->tamMetin(), QStringLiteral("3 / 10 döküm"));
        s->is_ilerleme({{"ad", "Döküm"}, {"k", 4}});
        QCOMPARE(k->asamalar().last(), QStringLiteral("Döküm"));
        QCOMPARE(k->_k, 4);
        s->is_ilerleme({});  // no stage number: the first
        QCOMPARE(k->_k, 1);

        QCoreApplication::processEvents();  // the layout takes the new texts before the picture
        ekran_goruntusu(s.get(), "is_satiri_calisiyor");
        QSignalSpy dur(s.get(), &SekmeFatura::velon_durdur_istendi);
        k->dugme_durdur->click();
        QCOMPARE(dur.size(), 1);
        QVERIFY(k->calisiyor);

        s->is_durumu(false, QStringLiteral("DEMO — fatura listesi Velon'dan alınamadı — Robot hiç çıktı vermedi."), "hata");
        QVERIFY(!k->calisiyor);
        QCOMPARE(k->property("durum").toString(), QStringLiteral("hata"));
        QCOMPARE(k->dugme_durdur->text(), QStringLiteral("Kapat"));
        QCOMPARE(k->dugme_durdur->toolTip(), QStringLiteral("Sonuç satırını kapatır."));
        for (const QString& yon : QStringList{"alis", "satis"}) QVERIFY(defter(*s, yon).velon_indir->isEnabled());
        s->is_adimi(QStringLiteral("sonradan gelen satır"));
        QVERIFY(k->adim->tamMetin() != QStringLiteral("sonradan gelen satır"));
        QCoreApplication::processEvents();  // the layout takes the new texts before the picture
        ekran_goruntusu(s.get(), "is_satiri_bitti_hata");
        k->dugme_durdur->click();
        QCOMPARE(dur.size(), 1);
        QVERIFY(k->isHidden());
    }

    void indirme_bitti_data() {
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QStringList>("hatalar");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("durum");
        QTest::newRow("uyarısız") << "satis" << QStringList() << "Velon satış faturaları getirildi: 5 fatura (2 yeni · 4 tutarlı)."
                                  << "tamam";
        QTest::newRow("uyarılı") << "alis" << QStringList{"e-Fatura Alış: zaman aşımı", "QR Alış: menü yok"}
                                 << "Velon alış faturaları getirildi: 5 fatura (2 yeni · 4 tutarlı) · 2 kaynakta sorun — ayrıntı "
                                    "kaynak şeridinde."
                                 << "uyari";
    }
    void indirme_bitti() {
        QFETCH(QString, yon);
        QFETCH(QStringList, hatalar);
        QFETCH(QString, mesaj);
        QFETCH(QString, durum);
        auto s = sekme();
        s->show();
        Defter& d = defter(*s, yon);
        d.kaynak->setCurrentIndex(d.kaynak->findData("excel"));
        s->sekmeler->setCurrentIndex(4);
        s->is_durumu(true, QStringLiteral("DEMO — indiriliyor…"));
        fa::VelonSonucu r;
        r.toplam = 5;
        r.yeni = r.eklenen = 2;
        r.detayli = 4;
        r.hatalar = hatalar;
        s->velon_indirme_bitti(yon, r);
        QCOMPARE(s->demo_alt->text(), mesaj);
        QCOMPARE(s->is_kutusu->baslik->text(), mesaj);
        QCOMPARE(s->is_kutusu->property("durum").toString(), durum);
        QVERIFY(!s->_is_calisiyor);
        QCOMPARE(s->sekmeler->currentIndex(), yon == QLatin1String("satis") ? 1 : 0);
        QCOMPARE(d.kaynak->currentData().toString(), QStringLiteral("velon"));
        if (durum == QLatin1String("uyari")) {
            QCoreApplication::processEvents();
            ekran_goruntusu(s.get(), "is_satiri_bitti_uyari");
        }
    }

    // ---- The ledgers' source strip ----

    void serit_data() {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<int>("liste");  // number of imported lists
        QTest::addColumn<QStringList>("kodlar");
        QTest::addColumn<QString>("sid");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("son_sorgu");
        const auto liste = [](int i) {
            return QStringLiteral("<b>L%1.xlsx</b> <span style='color:#5c7080'>· %1 fatura</span>").arg(i);
        };
        const QString ara = QStringLiteral(" &nbsp;·&nbsp; ");
        QTest::newRow("altı liste") << "excel" << 6 << QStringList() << "" << "İÇE ALINAN LİSTELER"
                                    << QStringList{liste(1), liste(2), liste(3), liste(4),
                                                   "… ve 2 liste daha"}
                                           .join(ara)
                                    << "";
        QTest::newRow("dört liste") << "excel" << 4 << QStringList() << "" << "İÇE ALINAN LİSTELER"
                                    << QStringList{liste(1), liste(2), liste(3), liste(4)}.join(ara)
                                    << "";
        QTest::newRow("liste yok") << "excel" << 0 << QStringList() << "" << "İÇE ALINAN LİSTELER"
                                   << "<span style='color:#5c7080'>Henüz Excel listesi alınmadı.</span>" << "";
        QTest::newRow("kaynak seçilmedi")
            << "velon" << 0 << QStringList() << SID << "KAYNAKLAR"
            << "<span style='color:#9a6700'>Kaynak seçilmedi — ilk 'Getir ve Listele' GİB kaynaklarını kullanır.</span>" << "";
        QTest::newRow("Velon kimliği yok")
            << "velon" << 0 << QStringList{"gib_efatura_alis", "utts"} << "" << "KAYNAKLAR"
            << "<span style='color:#5c7080'>●</span> e-Fatura Alış · sorgulanmadı &nbsp; "
               "<span style='color:#5c7080'>●</span> UTTS Akaryakıt · sorgulanmadı"
            << "";
        QTest::newRow("durumlar")
            << "velon" << 0 << QStringList{"gib_efatura_alis", "gib_ebelge_alis", "gib_esmm_alis", "qr_alis", "utts", "bilinmez"}
            << SID << "KAYNAKLAR"
            << QStringList{"<span style='color:#1a7f37'>●</span> e-Fatura Alış · 3 (+1)",
                           "<span style='color:#cf222e'>●</span> e-Arşiv Alış · sorgu hatası",
                           "<span style='color:#5c7080'>●</span> e-SMM Alış · kayıt yok",
                           "<span style='color:#5c7080'>●</span> QR Alış · menüde yok",
                           "<span style='color:#5c7080'>●</span> UTTS Akaryakıt · sorgulanmadı",
                           "<span style='color:#5c7080'>●</span> bilinmez · sorgulanmadı"}
                   .join(" &nbsp; ")
            << "Son sorgu 07.12.2026 09:15";
    }
    void serit() {
        QFETCH(QString, kaynak);
        QFETCH(int, liste);
        QFETCH(QStringList, kodlar);
        QFETCH(QString, sid);
        QFETCH(QString, etiket);
        QFETCH(QString, metin);
        QFETCH(QString, son_sorgu);
        QList<Json> listeler;
        for (int i = 1; i <= liste; ++i)
            listeler << Json{{"id", std::to_string(i)}, {"dosya", "L" + std::to_string(i) + ".xlsx"}, {"kayit", i}};
        Json h = en::_bos_havuz();
        h["sonuc"][SID.toStdString()] = Json{{"gib_efatura_alis", sonuc("tamam", 3, 1, "2026-12-05 10:30:00")},
                                             {"gib_ebelge_alis", sonuc("hata", 0, 0, "2026-12-07 09:15:00")},
                                             {"gib_esmm_alis", sonuc("kayit_yok", 0, 0, "2026-12-06 08:00:00")},
                                             {"qr_alis", sonuc("menu_yok", 0, 0, "")}};
        const KaynakSeridi s = kaynak_seridi(kaynak, listeler, kodlar, h, sid);
        QCOMPARE(s.etiket, etiket);
        QCOMPARE(s.metin, metin);
        QCOMPARE(s.son_sorgu, son_sorgu);
    }

    // Names and suffixes are escaped; a list without name or count shows "liste" and "?".
    void serit_kacis() {
        const KaynakSeridi s = kaynak_seridi("excel", {Json{{"dosya", "<A&B>.xlsx"}, {"kayit", 2}}, Json{{"id", "x"}}}, {},
                                             Json::object(), {});
        QCOMPARE(s.metin, QStringLiteral("<b>&lt;A&amp;B&gt;.xlsx</b> <span style='color:#5c7080'>· 2 fatura</span> &nbsp;·&nbsp; "
                                         "<b>liste</b> <span style='color:#5c7080'>· ? fatura</span>"));
    }

    // The strip on the tab: the Velon source with the saved codes of the direction and no
    // "Listeler ▾"; the Excel source without lists or history hides it, with a list shows it.
    void serit_sekmede() {
        fa::velon_kaynaklari_yaz(F, {"gib_efatura_alis", "gib_efatura_satis", "utts"});
        auto s = sekme();
        Defter& d = defter(*s, "alis");
        s->show();
        QCOMPARE(d.serit_etiketi->text(), QStringLiteral("KAYNAKLAR"));
        QCOMPARE(d.kaynak_metni->text(), QStringLiteral("<span style='color:#5c7080'>●</span> e-Fatura Alış · sorgulanmadı &nbsp; "
                                                        "<span style='color:#5c7080'>●</span> UTTS Akaryakıt · sorgulanmadı"));
        QCOMPARE(d.son_sorgu->text(), QString());
        QVERIFY(d.liste_sil->isHidden());
        QVERIFY(!d.kaynak_duzenle->isHidden());
        d.kaynak_duzenle->click();
        QCOMPARE(s->sekmeler->currentWidget(), s->sayfa_kaynak);

        d.kaynak->setCurrentIndex(d.kaynak->findData("excel"));
        QCOMPARE(d.serit_etiketi->text(), QStringLiteral("İÇE ALINAN LİSTELER"));
        QCOMPARE(d.kaynak_metni->text(), QStringLiteral("<span style='color:#5c7080'>Henüz Excel listesi alınmadı.</span>"));
        QVERIFY(d.liste_sil->isHidden());
        QVERIFY(d.kaynak_duzenle->isHidden());

        // One imported purchase list.
        altyapi::XlsxYazici x;
        const int sy = x.sayfa_ekle("Faturalar");
        const QStringList baslik{"Fatura No", "Fatura Tarihi", "Ünvan", "VKN", "KDV %20", "Ödenecek Tutar"};
        const QStringList satir{"E-1", "12.09.2026", "ZETA LTD", "7777777777", "20", "120"};
        for (int c = 0; c < baslik.size(); ++c) {
            x.yaz(sy, 1, c + 1, altyapi::HucreDegeri::metin(baslik[c]));
            x.yaz(sy, 2, c + 1, altyapi::HucreDegeri::metin(satir[c]));
        }
        const QString yol = kok_->yol("girdi/DEMO_liste.xlsx");
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QVERIFY(x.kaydet(yol));
        fa::Onizleme o = fa::liste_onizle(F, yol, {}, false);
        o.yon = "alis";
        QCOMPARE(fa::liste_al(o).hata, QString());
        s->_merkez_defter_tazele("alis");
        QVERIFY(!d.liste_sil->isHidden());
        QVERIFY2(d.kaynak_metni->text().startsWith(QStringLiteral("<b>DEMO_liste.xlsx</b>")), qPrintable(d.kaynak_metni->text()));
        // The sales ledger has no list of its own.
        Defter& ds = defter(*s, "satis");
        ds.kaynak->setCurrentIndex(ds.kaynak->findData("excel"));
        QCOMPARE(ds.kaynak_metni->text(), QStringLiteral("<span style='color:#5c7080'>Henüz Excel listesi alınmadı.</span>"));
    }

    // The sources view with statuses, for people to look at.
    void goruntu() {
        eslestir();
        havuz({"gib_efatura_alis", "gib_ebelge_alis", "gib_esmm_alis", "qr_alis", "gib_efatura_satis", "gib_ebelge_satis", "treewin"},
              Json{{"gib_efatura_alis", sonuc("tamam", 42, 3)},
                   {"gib_ebelge_alis", sonuc("hata", 0)},
                   {"gib_esmm_alis", sonuc("kayit_yok", 0)},
                   {"qr_alis", sonuc("menu_yok", 0)},
                   {"gib_efatura_satis", sonuc("tamam", 17)},
                   {"gib_ebelge_satis", sonuc("kayit_yok", 0)}});
        auto s = sekme();
        s->show();
        s->sekmeler->setCurrentWidget(s->sayfa_kaynak);
        s->kaynak_kaldir->click();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        ekran_goruntusu(s.get(), "kaynaklar");
        s->sekmeler->setCurrentIndex(0);
        QCoreApplication::processEvents();
        ekran_goruntusu(s.get(), "alis_kaynak_seridi");
        const Defter& d = defter(*s, "alis");
        QCOMPARE(d.son_sorgu->text(), QStringLiteral("Son sorgu 05.12.2026 10:30"));
        QVERIFY(d.son_sorgu->width() >= d.son_sorgu->sizeHint().width());
        s->resize(760, 640);
        s->sekmeler->setCurrentWidget(s->sayfa_kaynak);
        QCoreApplication::processEvents();
        ekran_goruntusu(s.get(), "kaynaklar_dar");

        QCOMPARE(s->kaynak_durumlari.value("gib_efatura_alis")->text(), QStringLiteral("42 (+3) belge"));
    }
};

QTEST_MAIN(TstSekmeFaturaKaynak)
#include "tst_sekme_fatura_kaynak.moc"
