// Task store: numbering, the 200-task limit, updates, clean-up, the old list form, tasks
// left running by a crash, and concurrent writers.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "destek/gecici_kok.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <set>
#include <thread>
#include <vector>

using namespace cekirdek;
using altyapi::Json;

namespace {

// Hands back the raw bytes, so a test can compare the file before and after a call and prove that
// nothing was written. A file that cannot be opened gives an empty array, the same as an empty
// file.
QByteArray dosya_icerigi() {
    QFile f(gorevler::GOREV_DOSYASI());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Text that does not parse becomes a null Json. Callers index straight into the result, so they
// must know the file is there and holds the expected shape.
Json dosya_json() { return altyapi::json_coz(dosya_icerigi()).value_or(Json()); }

// Plants a file without going through the store, so a test can start from states that ekle would
// not produce. Truncate drops the longer content of an earlier call. A failed QVERIFY here marks
// the test as failed but returns from this helper alone; the caller runs on.
void dosyaya_yaz(const Json& veri) {
    QDir().mkpath(QFileInfo(gorevler::GOREV_DOSYASI()).absolutePath());
    QFile f(gorevler::GOREV_DOSYASI());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(veri.dump(1)));
}

// Builds one record as it stands on disk. A negative number leaves out "no", and a pid of 0 leaves
// out "pid". Both times are fixed and in the same second, so a later change of "guncelleme" shows
// up by plain comparison.
Json gorev(int no, const char* durum, qint64 pid = 0) {
    Json k = Json::object();
    if (no >= 0) k["no"] = no;
    k["baslik"] = "ABC — Banka aktarımı";
    k["firma"] = "ABC";
    k["tur"] = "";
    k["kaynak"] = "kullanici";
    k["durum"] = durum;
    k["ayrinti"] = "";
    k["olusturma"] = "2026-01-01 10:00:00";
    k["guncelleme"] = "2026-01-01 10:00:00";
    if (pid) k["pid"] = pid;
    return k;
}

// Wraps a record list in the object form with schema 1. The list goes in unchecked, in the order
// given, and that order matters to the clean-up tests.
Json depo(const Json& liste) {
    Json o = Json::object();
    o["_sema"] = 1;
    o["gorevler"] = liste;
    return o;
}

// Keeps the order in which yukle returns the tasks, so a comparison covers order as well as
// content.
QList<int> numaralar() {
    QList<int> n;
    for (const auto& g : gorevler::yukle()) n << g.no;
    return n;
}

} // namespace

// Each test first creates its own GeciciKok, which moves the store path into a temporary root, and
// must keep it alive for as long as it calls the store. It then fills the store through ekle or
// plants a file with dosyaya_yaz, and checks the result both through yukle or bul and in the file
// itself.
class TstGorevler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ilk_gorev_bir_ve_alanlar();
    void numaralama();
    void liste_bicimi_goc();
    void sinir_bitenleri_siler();
    void sinir_calisanlari_silmez();
    void guncelle_ve_bul();
    void temizle_numara_yeniden();
    void cokmede_kalanlar_hata_olur();
    void okunamayan_dosya();
    void es_zamanli_ekleme();
};

void TstGorevler::ilk_gorev_bir_ve_alanlar() {
    GeciciKok kok;
    // Confirms that the store path lies inside the temporary root before anything is written.
    QCOMPARE(gorevler::GOREV_DOSYASI(), kok.kullanici_dizini() + QStringLiteral("/gorevler.json"));
    QVERIFY(gorevler::yukle().isEmpty());
    QCOMPARE(gorevler::ekle(QStringLiteral("ABC — Banka aktarımı"), QStringLiteral("ABC")), 1);
    const Json j = dosya_json();
    QCOMPARE(j["_sema"].get<int>(), 1);
    QCOMPARE(j["gorevler"].size(), size_t(1));
    const Json& k = j["gorevler"][0];
    QStringList anahtarlar;
    // Collects the keys in iteration order. The expected list is not alphabetical, so this also
    // holds the file to its field order. "pid" is there because a task added without a status
    // starts as running.
    for (auto it = k.begin(); it != k.end(); ++it) anahtarlar << altyapi::qs(it.key());
    QCOMPARE(anahtarlar, QStringList({"no", "baslik", "firma", "tur", "kaynak", "durum", "ayrinti", "olusturma",
                                      "guncelleme", "pid"}));
    const auto g = gorevler::bul(1);
    QVERIFY(g);
    QCOMPARE(g->baslik, QStringLiteral("ABC — Banka aktarımı"));
    QCOMPARE(g->kaynak, QStringLiteral("kullanici"));
    QCOMPARE(g->durum, QStringLiteral("calisiyor"));
    QVERIFY(g->tur.isEmpty() && g->ayrinti.isEmpty());
    // A new record gets one time for both fields; only a later update makes them differ.
    QCOMPARE(g->olusturma, g->guncelleme);
    QVERIFY(QDateTime::fromString(g->olusturma, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    QCOMPARE(g->pid, QCoreApplication::applicationPid());
    // A chat request waits for the user's approval.
    const int n = gorevler::ekle(QStringLiteral("ABC — POS"), QStringLiteral("ABC"), QStringLiteral("pos_masrafi"),
                                 QStringLiteral("sohbet"), QStringLiteral("planlandi"), QStringLiteral("gerekçe"));
    QCOMPARE(n, 2);
    QCOMPARE(gorevler::bul(2)->durum, QStringLiteral("planlandi"));
    QCOMPARE(gorevler::bul(2)->ayrinti, QStringLiteral("gerekçe"));
}

void TstGorevler::numaralama() {
    GeciciKok kok;
    // One above the highest number present, whatever the order; a record without a number
    // counts as 0.
    dosyaya_yaz(depo(Json::array({gorev(7, "tamam"), gorev(3, "tamam"), gorev(-1, "tamam")})));
    // The highest number is 7, though it stands first and the last record has none, so the next
    // one is 8.
    QCOMPARE(gorevler::ekle(QStringLiteral("x")), 8);
    dosyaya_yaz(depo(Json::array({gorev(-1, "tamam")})));
    // The only record has no number and counts as 0, so the new task gets 1.
    QCOMPARE(gorevler::ekle(QStringLiteral("x")), 1);
    // An empty list and a store without a list.
    dosyaya_yaz(depo(Json::array()));
    QCOMPARE(gorevler::ekle(QStringLiteral("x")), 1);
    Json bos = Json::object();
    bos["_sema"] = 1;
    bos["gorevler"] = "bozuk";
    // Valid JSON with text where the list belongs: it reads as no tasks, and the next add starts a
    // list whose single record is number 1.
    dosyaya_yaz(bos);
    QVERIFY(gorevler::yukle().isEmpty());
    QCOMPARE(gorevler::ekle(QStringLiteral("x")), 1);
    QCOMPARE(numaralar(), QList<int>({1}));
}

void TstGorevler::liste_bicimi_goc() {
    GeciciKok kok;
    // A bare array without "_sema" is the old list form.
    dosyaya_yaz(Json::array({gorev(1, "tamam"), gorev(2, "hata")}));
    QCOMPARE(numaralar(), QList<int>({1, 2}));
    // Reading does not rewrite; the first write turns the list into the object form.
    QVERIFY(dosya_json().is_array());
    QCOMPARE(gorevler::ekle(QStringLiteral("x")), 3);
    const Json j = dosya_json();
    QVERIFY(j.is_object());
    QCOMPARE(j["_sema"].get<int>(), 1);
    // Both old records must survive the change of form next to the new one.
    QCOMPARE(j["gorevler"].size(), size_t(3));
    // The pre-migration form is kept aside.
    QVERIFY(!QDir(kok.kullanici_dizini() + QStringLiteral("/.Eski")).entryList(QDir::Files).isEmpty());
}

void TstGorevler::sinir_bitenleri_siler() {
    GeciciKok kok;
    Json l = Json::array();
    // Spreads the three ended states over the records (1 tamam, 2 vazgecildi, 3 hata, and so on),
    // so the limit has to treat each of them as removable.
    for (int i = 1; i <= 200; ++i) l.push_back(gorev(i, i % 3 == 0 ? "hata" : i % 3 == 1 ? "tamam" : "vazgecildi"));
    dosyaya_yaz(depo(l));
    // The number comes from the highest one present, 200, and is not held down by the limit.
    QCOMPARE(gorevler::ekle(QStringLiteral("yeni")), 201);
    const QList<int> n = numaralar();
    QCOMPARE(n.size(), 200);
    QCOMPARE(n.first(), 2);  // the oldest ended task went
    QCOMPARE(n.last(), 201);

    // Only as many as the excess, and only ended ones: running ones in front stay.
    l = Json::array();
    // The pid must belong to a live process. Otherwise the add would settle this task as failed,
    // and it would become removable.
    l.push_back(gorev(1, "calisiyor", QCoreApplication::applicationPid()));
    l.push_back(gorev(2, "planlandi"));
    for (int i = 3; i <= 201; ++i) l.push_back(gorev(i, "tamam"));
    dosyaya_yaz(depo(l));  // 201 tasks: the next add removes two ended ones
    QCOMPARE(gorevler::ekle(QStringLiteral("yeni")), 202);
    const QList<int> m = numaralar();
    QCOMPARE(m.size(), 200);
    // 201 planted plus one new makes 202, two over the limit. Tasks 1 and 2 have not ended, so 3
    // and 4 go and the list begins 1, 2, 5.
    QCOMPARE(m.mid(0, 3), QList<int>({1, 2, 5}));
}

void TstGorevler::sinir_calisanlari_silmez() {
    GeciciKok kok;
    Json l = Json::array();
    // All records run in this live process, so none can be settled or removed.
    for (int i = 1; i <= 201; ++i) l.push_back(gorev(i, "calisiyor", QCoreApplication::applicationPid()));
    dosyaya_yaz(depo(l));
    QCOMPARE(gorevler::ekle(QStringLiteral("yeni")), 202);
    // With no ended task to drop, the limit gives way: 201 plus one stays 202.
    QCOMPARE(gorevler::yukle().size(), 202);
}

void TstGorevler::guncelle_ve_bul() {
    GeciciKok kok;
    dosyaya_yaz(depo(Json::array({gorev(1, "calisiyor", QCoreApplication::applicationPid()), gorev(2, "planlandi")})));
    const QByteArray once = dosya_icerigi();
    // An unknown number is reported as false and must leave the file untouched.
    QVERIFY(!gorevler::guncelle(9, QStringLiteral("tamam")));
    QCOMPARE(dosya_icerigi(), once);  // nothing written
    QVERIFY(!gorevler::bul(9));

    QVERIFY(gorevler::guncelle(1, QStringLiteral("tamam"), QStringLiteral("42 hareket, 3 fiş")));
    auto g = gorevler::bul(1);
    QCOMPARE(g->durum, QStringLiteral("tamam"));
    QCOMPARE(g->ayrinti, QStringLiteral("42 hareket, 3 fiş"));
    // The planted time is fixed, so any real update has to move it, while the creation time stays.
    QVERIFY(g->guncelleme != QStringLiteral("2026-01-01 10:00:00"));
    QCOMPARE(g->olusturma, QStringLiteral("2026-01-01 10:00:00"));

    // Neither given: only the time of the change moves.
    QVERIFY(gorevler::guncelle(2));
    g = gorevler::bul(2);
    QCOMPARE(g->durum, QStringLiteral("planlandi"));
    QVERIFY(g->guncelleme != QStringLiteral("2026-01-01 10:00:00"));

    // An approved chat task starts running in this process.
    QVERIFY(gorevler::guncelle(2, QStringLiteral("calisiyor")));
    // Record 2 was planted without a pid. Moving it to running has to stamp this process; without
    // that the next settling would take it for a crashed task.
    QCOMPARE(gorevler::bul(2)->pid, QCoreApplication::applicationPid());
    // Task 1 has ended and task 2 now belongs to a live process, so there is nothing to settle.
    QCOMPARE(gorevler::kesilenleri_kapat(), 0);
}

void TstGorevler::temizle_numara_yeniden() {
    GeciciKok kok;
    QCOMPARE(gorevler::ekle(QStringLiteral("a")), 1);
    QCOMPARE(gorevler::ekle(QStringLiteral("b"), {}, {}, QStringLiteral("sohbet"), QStringLiteral("planlandi")), 2);
    QCOMPARE(gorevler::ekle(QStringLiteral("c")), 3);
    QVERIFY(gorevler::guncelle(3, QStringLiteral("hata"), QStringLiteral("Dosya bulunamadı.")));
    QVERIFY(gorevler::guncelle(1, QStringLiteral("vazgecildi")));
    // Tasks 3 (hata) and 1 (vazgecildi) have ended; task 2 still waits for approval and stays.
    QCOMPARE(gorevler::temizle_bitenler(), 2);
    QCOMPARE(numaralar(), QList<int>({2}));
    // The highest number left is 2, so 3 is given out a second time. A number is unique among the
    // stored tasks, not over time.
    QCOMPARE(gorevler::ekle(QStringLiteral("d")), 3);
    QCOMPARE(gorevler::temizle_bitenler(), 0);
    QCOMPARE(numaralar(), QList<int>({2, 3}));
}

void TstGorevler::cokmede_kalanlar_hata_olur() {
    GeciciKok kok;
    QProcess canli;
    // A child that outlives the checks stands in for another running instance. Both "sleep" and
    // "true" must be on the search path.
    canli.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(canli.waitForStarted());
    QProcess biten;
    biten.start(QStringLiteral("true"), {});
    QVERIFY(biten.waitForStarted());
    // The id has to be read before the process ends, because QProcess reports 0 once it is no
    // longer running.
    const qint64 olu = biten.processId();
    // Waiting also collects the finished child, so its id no longer names an existing process.
    QVERIFY(biten.waitForFinished());

    const qint64 biz = QCoreApplication::applicationPid();
    dosyaya_yaz(depo(Json::array({
        gorev(1, "calisiyor", olu),               // the program crashed while it ran
        gorev(2, "calisiyor"),                    // written without a process: an older crash
        gorev(3, "calisiyor", canli.processId()), // another instance that still runs
        gorev(4, "calisiyor", biz),               // our own running job
        gorev(5, "planlandi", olu),               // waiting for approval: not running
        gorev(6, "tamam", olu),
    })));
    // Just 1 and 2 count: both are marked running and have no live process behind them. Task 5 has
    // a dead pid too, but its status keeps it out.
    QCOMPARE(gorevler::kesilenleri_kapat(), 2);
    const QList<gorevler::Gorev> l = gorevler::yukle();
    // Positions follow the planted order, so l[0] is task 1 and l[5] is task 6.
    QCOMPARE(l[0].durum, QStringLiteral("hata"));
    QCOMPARE(l[0].ayrinti, QString::fromUtf8(gorevler::KESILDI_AYRINTISI));
    QVERIFY(l[0].guncelleme != QStringLiteral("2026-01-01 10:00:00"));
    QCOMPARE(l[1].durum, QStringLiteral("hata"));
    QCOMPARE(l[2].durum, QStringLiteral("calisiyor"));
    QCOMPARE(l[3].durum, QStringLiteral("calisiyor"));
    QCOMPARE(l[4].durum, QStringLiteral("planlandi"));
    QCOMPARE(l[5].durum, QStringLiteral("tamam"));
    const QByteArray sonra = dosya_icerigi();
    QCOMPARE(gorevler::kesilenleri_kapat(), 0);
    QCOMPARE(dosya_icerigi(), sonra);  // nothing left to settle, nothing written

    // The first task added after a crash settles the crashed task too.
    canli.kill();
    // kill only sends the signal. The wait makes sure the process is really gone before ekle looks
    // at its pid.
    canli.waitForFinished();
    // Six records are stored, so the new one is 7. The same call turns task 3 into hata, while
    // task 4 belongs to this process and keeps running.
    QCOMPARE(gorevler::ekle(QStringLiteral("yeni")), 7);
    QCOMPARE(gorevler::bul(3)->durum, QStringLiteral("hata"));
    QCOMPARE(gorevler::bul(4)->durum, QStringLiteral("calisiyor"));
    QCOMPARE(gorevler::bul(7)->durum, QStringLiteral("calisiyor"));
}

void TstGorevler::okunamayan_dosya() {
    GeciciKok kok;
    // A damaged file reads as empty, is kept aside, and the next add starts a new list.
    QDir().mkpath(kok.kullanici_dizini());
    QFile f(gorevler::GOREV_DOSYASI());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Cut off in the middle of a key, so it does not parse at all.
    f.write("[{\"no\": 1, \"dur");
    f.close();
    QVERIFY(gorevler::yukle().isEmpty());
    QCOMPARE(gorevler::ekle(QStringLiteral("x")), 1);
    QCOMPARE(numaralar(), QList<int>({1}));
    QVERIFY(!QDir(kok.kullanici_dizini() + QStringLiteral("/.Eski")).entryList(QDir::Files).isEmpty());

    // A store whose task list is no list is kept aside byte for byte before the next add
    // replaces it.
    QDir(kok.kullanici_dizini() + QStringLiteral("/.Eski")).removeRecursively();
    dosyaya_yaz(Json::parse(R"({"_sema": 1, "gorevler": "x"})"));
    // Taken from disk, because the text written by dump differs in spacing from the literal above.
    const QByteArray bicimsiz = dosya_icerigi();
    QCOMPARE(gorevler::ekle(QStringLiteral("y")), 1);
    const QDir eski(kok.kullanici_dizini() + QStringLiteral("/.Eski"));
    const QStringList kopyalar = eski.entryList(QDir::Files);
    // The folder was removed just before, so the single file in it must be the copy made by this
    // add.
    QCOMPARE(kopyalar.size(), 1);
    QFile k(eski.filePath(kopyalar.first()));
    QVERIFY(k.open(QIODevice::ReadOnly));
    QCOMPARE(k.readAll(), bicimsiz);

    // A store of a newer program version is never overwritten; the number still comes back.
    Json yeni = depo(Json::array({gorev(4, "tamam")}));
    // Schema 2 is above the schema 1 that the store writes.
    yeni["_sema"] = 2;
    dosyaya_yaz(yeni);
    const QByteArray once = dosya_icerigi();
    // The highest stored number is 4, so 5 comes back although the record is not saved. The next
    // update therefore cannot find it.
    QCOMPARE(gorevler::ekle(QStringLiteral("x")), 5);
    QVERIFY(!gorevler::guncelle(5));
    QCOMPARE(dosya_icerigi(), once);
}

void TstGorevler::es_zamanli_ekleme() {
    GeciciKok kok;
    constexpr int IS = 4, ADET = 15;
    // Sized before the threads start, so the outer vector does not move and each thread appends to
    // its own inner one without a lock.
    std::vector<std::vector<int>> alinan(IS);
    std::vector<std::thread> isler;
    for (int t = 0; t < IS; ++t)
        isler.emplace_back([t, &alinan] {
            for (int i = 0; i < ADET; ++i) alinan[t].push_back(gorevler::ekle(QStringLiteral("iş %1").arg(t)));
        });
    // All threads must have finished before their results are read.
    for (auto& i : isler) i.join();
    std::set<int> hepsi;
    // The set drops duplicates: 60 distinct numbers from 1 to 60 mean that no number was given
    // twice or skipped.
    for (const auto& a : alinan) hepsi.insert(a.begin(), a.end());
    QCOMPARE(int(hepsi.size()), IS * ADET);
    QCOMPARE(*hepsi.begin(), 1);
    QCOMPARE(*hepsi.rbegin(), IS * ADET);
    // 60 tasks stay below the limit of 200, so a smaller count would mean that one writer
    // overwrote another's record.
    QCOMPARE(gorevler::yukle().size(), IS * ADET);
}

// Supplies a QCoreApplication without a GUI. The moc include below is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TstGorevler)
#include "tst_gorevler.moc"
