// Chart sync with Velon: first sync, an unchanged chart left untouched, a replaced chart with
// its differences and the deleted codes the definitions still use, refused downloads, the
// history and its texts.
#include "Altyapi/xlsx_duzenleyici.h"
#include "Cekirdek/banka/plan_esitle.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <functional>
#include <memory>

using namespace cekirdek;
using namespace cekirdek::plan_esitle;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// Runs the whole sync against throwaway folders and checks what it leaves on disk, what it returns
// and what it says. A test builds an environment with a company folder and a separate download
// folder, writes a chart into the latter and hands its path to the sync. It then compares the
// result object, the chart file, the stored history and the sentences made from them. Refusals
// arrive as exceptions, which a small helper turns into text. The last tests skip the disk and
// feed the comparison and text functions with hand-made values.
const QString F = QStringLiteral("DEMO");
using Liste = QList<QPair<QString, QString>>;

// One environment per test, so no chart, history or download counter carries over. Member order
// matters: each root folder is declared before the builder that writes into it, so it exists first
// and is destroyed last.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    QTemporaryDir indir_kok;
    std::unique_ptr<FirmaKurucu> indir;  // a folder of its own for Velon's downloads
    // Starts at 0 and is raised before use, so the first download is number 1.
    int sayac = 0;
    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        indir = std::make_unique<FirmaKurucu>(indir_kok.path(), QStringLiteral("INEN"));
    }
    QString dizin() const { return f->dizin(); }
    // A new download with these accounts (Velon names every download anew).
    QString inen(const Liste& hesaplar) {
        return indir->plan_yaz(hesaplar, QStringLiteral("Velon_Hesap_Plani_%1.xlsx").arg(++sayac));
    }
    // Bare names of the workbooks in the company's chart folder, to prove that a sync left no
    // second chart beside the first.
    QStringList plan_dosyalari() const {
        return QDir(QDir(dizin()).filePath(QStringLiteral("Hesap_Plani"))).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    }
};

Plan plan(const Liste& l) {
    Plan p;
    for (const auto& [k, a] : l) p.ekle(k, a);
    return p;
}

// Runs the action and returns the sentence of the stop it raises. An empty result means nothing
// was raised, so comparing with an expected message then fails. Exceptions of other types are not
// caught here.
QString durus(const std::function<void()>& is) {
    try {
        is();
    } catch (const altyapi::MotorDurdu& e) {
        return e.cumle();
    }
    return {};
}

// Raw bytes for before and after comparisons. A file that can't be opened gives an empty array, so
// a chart that vanished would differ from its earlier content.
QByteArray icerik(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Kept in code order because the first sync's added list is compared with it directly. The count
// of three also appears in the expected totals and sentences below.
const Liste TEMEL{{QStringLiteral("100"), QStringLiteral("KASA")},
                  {QStringLiteral("102"), QStringLiteral("BANKALAR")},
                  {QStringLiteral("102.01"), QStringLiteral("ANA BANKA")}};

} // namespace

class TstPlanEsitle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two syncs in a row: the first finds no chart and installs one, the second finds the same
    // accounts and must not write the chart again, though it still adds a history record.
    void ilk_sonra_ayni_plan_dokunulmaz() {
        Ortam o;
        const PlanEsitleme ilk = esitle(F, o.inen(TEMEL));
        QCOMPARE(ilk.durum, ILK);
        QCOMPARE(ilk.toplam, 3);
        QCOMPARE(ilk.fark.eklenen, TEMEL);
        QVERIFY(ilk.yukleme.has_value());
        QVERIFY(QFileInfo(ilk.yukleme->yol).fileName().startsWith(QLatin1String("hesap_plani_")));
        QCOMPARE(mevcut_plan(o.dizin()), plan(TEMEL));
        QCOMPARE(ozet_metni(F, ilk),
                 QStringLiteral("DEMO — hesap planı Velon'dan alındı: 3 hesap. Artık banka ekleyip kural yazabilirsiniz."));

        // An old time stamp, so that any rewrite would show.
        const QString yol = ilk.yukleme->yol;
        const QDateTime eski = QDateTime::currentDateTime().addDays(-3);
        {
            // The time can only be set on an open file, and ReadWrite opens it without truncating.
            // The block closes the file before its bytes are read for the later comparison.
            QFile d(yol);
            QVERIFY(d.open(QIODevice::ReadWrite));
            QVERIFY(d.setFileTime(eski, QFileDevice::FileModificationTime));
        }
        const QByteArray once = icerik(yol);
        // The same chart, downloaded anew, one name with a double blank.
        Liste ayni = TEMEL;
        // Also ends in a blank. Both differences must be ignored, otherwise this account would
        // count as renamed and the chart would be replaced.
        ayni[2].second = QStringLiteral("ANA  BANKA ");
        const PlanEsitleme s = esitle(F, o.inen(ayni));
        QCOMPARE(s.durum, DEGISMEDI);
        QVERIFY(s.fark.bos());
        // No upload result is the sign that nothing was written; the first sync above had one.
        QVERIFY(!s.yukleme);
        QCOMPARE(QFileInfo(yol).lastModified(), eski);
        QCOMPARE(icerik(yol), once);
        QCOMPARE(o.plan_dosyalari(), QStringList{QFileInfo(yol).fileName()});
        QCOMPARE(ozet_metni(F, s), QStringLiteral("DEMO — hesap planı Velon ile AYNI (3 hesap), bir şey değiştirilmedi."));

        const QList<Json> g = plan_esitle::gecmis(o.dizin());
        QCOMPARE(g.size(), 2);
        // The newest record comes first, so the unchanged run stands before the initial one.
        QCOMPARE(g[0]["durum"].get<std::string>(), "degismedi");
        QCOMPARE(g[1]["durum"].get<std::string>(), "ilk");
        QCOMPARE(son_esitleme(o.dizin()), g[0]);
        QCOMPARE(kayit_ozeti(g[0]), QStringLiteral("Velon ile aynıydı (3 hesap)"));
        QCOMPARE(kayit_ozeti(g[1]), QStringLiteral("ilk kez Velon'dan alındı (3 hesap)"));
        QVERIFY(!zaman_metni(g[0]).isEmpty());
    }

    // Covers every kind of difference in one sync. Of six old accounts, 120.01 and 320.01
    // disappear and 100 gets a new name; 600 is added, which gives five. 120.01.005 stays although
    // its parent 120.01 is gone.
    void degisen_plan_yerine_gecer() {
        Ortam o;
        const Liste eski{{QStringLiteral("100"), QStringLiteral("KASA")},
                         {QStringLiteral("120"), QStringLiteral("ALICILAR")},
                         {QStringLiteral("120.01"), QStringLiteral("YURT İÇİ")},
                         {QStringLiteral("120.01.005"), QStringLiteral("ALICI A")},
                         {QStringLiteral("320"), QStringLiteral("SATICILAR")},
                         {QStringLiteral("320.01"), QStringLiteral("SATICI B")}};
        const QString eski_yol = o.f->plan_yaz(eski);
        // Mentions 120.01 only inside 120.01.005, and 320.01 itself; the archive is not read.
        o.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json"),
                      Json{{"varsayilan_hesap", {{"kod", "120.01.005"}}}, {"cari", Json::array({"320.01"})}});
        o.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/.Eski/silinen_kural 20260101_000000.json"),
                      Json{{"kod", "120.01"}});
        const Liste velon{{QStringLiteral("100"), QStringLiteral("KASA VE NAKİT")},
                          {QStringLiteral("120"), QStringLiteral("ALICILAR")},
                          {QStringLiteral("120.01.005"), QStringLiteral("ALICI A")},
                          {QStringLiteral("320"), QStringLiteral("SATICILAR")},
                          {QStringLiteral("600"), QStringLiteral("YURT İÇİ SATIŞLAR")}};
        const PlanEsitleme s = esitle(F, o.inen(velon));
        QCOMPARE(s.durum, GUNCELLENDI);
        QCOMPARE(s.toplam, 5);
        QCOMPARE(s.fark.eklenen, (Liste{{QStringLiteral("600"), QStringLiteral("YURT İÇİ SATIŞLAR")}}));
        QCOMPARE(s.fark.silinen, (Liste{{QStringLiteral("120.01"), QStringLiteral("YURT İÇİ")},
                                        {QStringLiteral("320.01"), QStringLiteral("SATICI B")}}));
        QCOMPARE(s.fark.adi_degisen,
                 (QList<AdDegisimi>{{QStringLiteral("100"), QStringLiteral("KASA"), QStringLiteral("KASA VE NAKİT")}}));
        // Of the two deleted codes only 320.01 is reported, since a code must match as a whole.
        // The value lists bare file names without their folder.
        QCOMPARE(s.kullanilan_silinen, (QMap<QString, QStringList>{
                                           {QStringLiteral("320.01"), {QStringLiteral("banka_aktarim_kurallari.json")}}}));
        // The new chart replaces the old file instead of lying next to it, and the result names
        // the file that was removed.
        QVERIFY(s.yukleme && !QFileInfo::exists(eski_yol));
        QCOMPARE(s.yukleme->silinen, QStringList{QFileInfo(eski_yol).fileName()});
        QCOMPARE(mevcut_plan(o.dizin()), plan(velon));
        QCOMPARE(ozet_metni(F, s),
                 QStringLiteral("DEMO — hesap planı Velon ile eşitlendi: 1 yeni hesap (600) · 2 hesap Velon'da yok artık "
                                "(120.01, 320.01) · 1 hesabın adı değişti (100). ⚠ Velon'da silinen hesap "
                                "tanımlarınızda kullanılıyor (320.01) — bu kodlara Velon fiş yazmaz, kural/banka "
                                "kartını düzeltin. Üretilmiş fişler yeniden üretilmeli."));
        const Json k = son_esitleme(o.dizin());
        QCOMPARE(kayit_ozeti(k), QStringLiteral("güncellendi: 1 yeni · 2 silinen · 1 adı değişen"));
        QCOMPARE(k["kullanilan_silinen"], (Json{{"320.01", Json::array({"banka_aktarim_kurallari.json"})}}));
        // In the stored record a rename is an array of code, old name and new name, in that order.
        QCOMPARE(k["adi_degisen"], Json::array({Json::array({"100", "KASA", "KASA VE NAKİT"})}));
    }

    // Each refusal must leave the chart's bytes and the history as they were: failed attempts are
    // not recorded either.
    void reddedilen_indirme_plana_dokunmaz() {
        Ortam o;
        const QString yol = o.f->plan_yaz(TEMEL);
        const QByteArray once = icerik(yol);

        // No headers and nothing code-shaped in the first column.
        auto k = altyapi::XlsxDuzenleyici::yeni({QStringLiteral("Rapor")});
        QVERIFY(k.tamam());
        k->metin_yaz(0, 1, 1, QStringLiteral("Mizan"));
        k->metin_yaz(0, 2, 1, QStringLiteral("Toplam"));
        k->metin_yaz(0, 2, 2, QStringLiteral("1.000,00"));
        const QString bozuk = QDir(o.indir_kok.path()).filePath(QStringLiteral("mizan.xlsx"));
        QVERIFY(k->kaydet(bozuk).tamam());
        const QString m = durus([&] { esitle(F, bozuk); });
        // Only the start is compared, because the specific reason follows after the blank line.
        QVERIFY2(m.startsWith(QStringLiteral("Velon'dan inen dosya hesap planı olarak okunamadı — mevcut plana "
                                             "dokunulmadı.\n\n")), qPrintable(m));
        QCOMPARE(icerik(yol), once);
        QVERIFY(plan_esitle::gecmis(o.dizin()).isEmpty());

        const QString yok = QDir(o.indir_kok.path()).filePath(QStringLiteral("yok.xlsx"));
        QCOMPARE(durus([&] { esitle(F, yok); }), QStringLiteral("Velon'dan inen dosya bulunamadı: %1").arg(yok));
        QVERIFY(durus([&] { esitle(QStringLiteral("BASKA"), o.inen(TEMEL)); }).startsWith(QStringLiteral("Firma klasörü yok: ")));
        // Comes last on purpose: with this ledger type set, even a good chart is refused for the
        // company, which would hide the other refusals.
        QVERIFY(defter::yaz(o.dizin(), defter::ISLETME));
        QCOMPARE(durus([&] { esitle(F, o.inen(TEMEL)); }), ISLETME_MESAJI);
        QCOMPARE(icerik(yol), once);
        QVERIFY(plan_esitle::gecmis(o.dizin()).isEmpty());
    }

    // Fills the history to its limit of 20, then syncs once more. The new record goes to the front
    // and pushes one out at the end.
    void gecmis_yirmi_kayit_tutar() {
        Ortam o;
        o.f->plan_yaz(TEMEL);
        Json kayitlar = Json::array();
        for (int i = 0; i < 20; ++i)
            kayitlar.push_back(Json{{"zaman", "2026-01-01T10:00:00"}, {"durum", "degismedi"}, {"toplam", i}});
        // Written straight to the history file, under the key the history is read from, so no
        // twenty real syncs are needed.
        QVERIFY(sema::yaz(gecmis_yolu(o.dizin()), Json{{"kayitlar", kayitlar}}));
        QCOMPARE(esitle(F, o.inen(TEMEL)).durum, DEGISMEDI);
        const QList<Json> g = plan_esitle::gecmis(o.dizin());
        QCOMPARE(g.size(), 20);
        // The new record has the chart's 3 accounts. The seeded totals 0 to 19 move down one
        // place, so 0 is now second, 18 is last and 19 is gone.
        QCOMPARE(g[0]["toplam"].get<int>(), 3);
        QCOMPARE(g[1]["toplam"].get<int>(), 0);
        QCOMPARE(g[19]["toplam"].get<int>(), 18);  // the oldest went
    }

    void karsilastirma() {
        const Plan eski = plan({{QStringLiteral("100"), QStringLiteral("KASA  HESABI")}, {QStringLiteral("102"), QStringLiteral("B")}});
        QVERIFY(karsilastir(eski, plan({{QStringLiteral("102"), QStringLiteral("B")},
                                         {QStringLiteral("100"), QStringLiteral(" KASA HESABI")}}))
                    .bos());
        QVERIFY(!karsilastir(eski, plan({{QStringLiteral("100"), QStringLiteral("KASA HESABİ")}, {QStringLiteral("102"), QStringLiteral("B")}}))
                     .bos());
        // Added lists come in code order.
        const PlanFarki f = karsilastir(Plan(), plan({{QStringLiteral("320"), QStringLiteral("S")}, {QStringLiteral("100"), QStringLiteral("K")}}));
        QCOMPARE(f.eklenen, (Liste{{QStringLiteral("100"), QStringLiteral("K")}, {QStringLiteral("320"), QStringLiteral("S")}}));
        QVERIFY(f.silinen.isEmpty());
    }

    // Lists up to six codes and only counts the rest: of eight, 600.1 to 600.6 are named and two
    // remain. Kinds of difference with no entries are left out of the sentence.
    void kisa_liste_altidan_fazla() {
        PlanEsitleme s;
        s.durum = GUNCELLENDI;
        for (int i = 1; i <= 8; ++i) s.fark.eklenen << qMakePair(QStringLiteral("600.%1").arg(i), QStringLiteral("S"));
        QCOMPARE(ozet_metni(F, s),
                 QStringLiteral("DEMO — hesap planı Velon ile eşitlendi: 8 yeni hesap (600.1, 600.2, 600.3, 600.4, "
                                "600.5, 600.6 … ve 2 hesap daha). Üretilmiş fişler yeniden üretilmeli."));
        // Entered in reverse, yet reported in code order. Two codes also switch the warning to its
        // plural form, and it appears although the deleted list itself is empty.
        s.kullanilan_silinen = {{QStringLiteral("320.02"), {QStringLiteral("a.json")}},
                                {QStringLiteral("320.01"), {QStringLiteral("b.json")}}};
        QVERIFY(ozet_metni(F, s).contains(QStringLiteral("⚠ Velon'da silinen hesaplar tanımlarınızda kullanılıyor (320.01, 320.02)")));
    }

    // Stored records with missing or unreadable fields must still give a text. No status gives an
    // empty summary, missing lists read as no difference, a missing total as 0, and a time that
    // can't be parsed as an empty string. A valid time is shown without its seconds.
    void kayit_metinleri_data() {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("ozet");
        QTest::addColumn<QString>("zaman");
        QTest::newRow("bos") << QByteArray("{}") << QString() << QString();
        QTest::newRow("uc ad degisen")
            << QByteArray(R"({"zaman":"2026-10-01T14:05:09","durum":"guncellendi","adi_degisen":[["1","a","b"],["2","a","b"],["3","a","b"]],"eklenen":[],"silinen":[]})")
            << QStringLiteral("güncellendi: 3 adı değişen") << QStringLiteral("01.10.2026 14:05");
        QTest::newRow("fark yok") << QByteArray(R"({"durum":"guncellendi"})") << QStringLiteral("güncellendi: fark yok")
                                  << QString();
        QTest::newRow("toplamsiz") << QByteArray(R"({"durum":"degismedi","zaman":"dün"})")
                                   << QStringLiteral("Velon ile aynıydı (0 hesap)") << QString();
    }
    // Runs once per row of the table above; Qt Test pairs the two by the _data suffix.
    void kayit_metinleri() {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, ozet);
        QFETCH(QString, zaman);
        const Json k = Json::parse(kayit.toStdString());
        QCOMPARE(kayit_ozeti(k), ozet);
        QCOMPARE(zaman_metni(k), zaman);
    }
};

QTEST_GUILESS_MAIN(TstPlanEsitle)
#include "tst_plan_esitle.moc"
