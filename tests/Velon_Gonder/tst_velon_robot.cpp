// The robot's command line: the dispatch of a parsed command line to exactly one job (through
// recording stand-ins of the jobs), the extra fields of the report kinds, the hand-over to the
// tax-portal robot, and the executable's robot mode run as a child for help, argument errors
// and jobs this build does not have yet.
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/secenekler.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/rapor.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/gecici_kok.h"
#include "destek/kalemto_cocugu.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

namespace r = velon_robot;

namespace {

// Writes a flag as one character, so several flags can stand side by side in a recorded call, as
// in 1101.
QString evet(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// Every job records its call; `sonuc` is what each returns.
struct Kayit {
    // The calls in the order in which they were made, each with its arguments as text. Comparing
    // the whole list also shows calls that should not have happened.
    QStringList cagrilar;
    QStringList satirlar;  // standard output
    QStringList hatalar;   // standard error
    int sonuc = 0;
    // Kept apart from `sonuc` because the code returned by opening a session decides whether the
    // window is shown afterwards.
    int acma_sonucu = 0;

    // Puts the recorders in place of the real jobs, so `main` can be run in this process without a
    // browser. The lambdas keep a pointer to this object, which must therefore stay in place until
    // its destructor has taken them out again.
    void kur() {
        r::isleri_sifirla();
        r::Isler& i = r::isler();
        i.tarayici_yardimi = [this] { cagrilar << QStringLiteral("tarayici_yardimi"); return sonuc; };
        i.oturum_kapat = [this] { cagrilar << QStringLiteral("oturum_kapat"); return sonuc; };
        i.pencere_konumla = [this](bool e) { cagrilar << QStringLiteral("pencere_konumla(%1)").arg(evet(e)); return sonuc; };
        i.oturum_ac = [this](const QString& t, bool k, bool g) {
            cagrilar << QStringLiteral("oturum_ac(%1,%2,%3)").arg(t, evet(k), evet(g));
            return acma_sonucu;
        };
        i.oturum_tazele = [this] { cagrilar << QStringLiteral("oturum_tazele"); return sonuc; };
        i.oturum_durumu = [this] { cagrilar << QStringLiteral("oturum_durumu"); return sonuc; };
        i.musterileri_listele = [this](const QString& a) { cagrilar << QStringLiteral("musterileri_listele(%1)").arg(a); return sonuc; };
        // The class list is joined with semicolons, so an empty element that slipped through would
        // show up as two semicolons in a row.
        i.musteri_tablosu = [this](const QString& y, const QString& yil, const QStringList& s) {
            cagrilar << QStringLiteral("musteri_tablosu(%1,%2,%3)").arg(y, yil, s.join(QLatin1Char(';')));
            return sonuc;
        };
        // The extra fields are recorded in the order in which they arrive, as name=value. The
        // order is part of what the rows check.
        i.rapor_indir = [this](const QString& t, const QString& h, const QString& f, const QString& d, const QString& s,
                               const r::EkAlanlar& ek) {
            QStringList e;
            for (const auto& p : ek) e << p.first + QLatin1Char('=') + p.second;
            cagrilar << QStringLiteral("rapor_indir(%1,%2,%3,%4,%5,%6)").arg(t, h, f, d, s, e.join(QLatin1Char(';')));
            return sonuc;
        };
        // These three return 7 so that it can be seen what `main` does with their result: the rows
        // for them expect the exit code 0.
        i.kimlik_tanimla = [this] { cagrilar << QStringLiteral("kimlik_tanimla"); return 7; };
        i.ikifa_tanimla = [this] { cagrilar << QStringLiteral("ikifa_tanimla"); return 7; };
        i.kimlik_unut = [this] { cagrilar << QStringLiteral("kimlik_unut"); return 7; };
        // The four digits are, in order, `sormadan`, `kimliksiz`, `gizli` and `bagli`. All values
        // go into a single `arg` call, so a percent sign inside one value is not taken for the
        // place of another.
        i.gonder = [this](const r::GonderIstegi& g) {
            cagrilar << QStringLiteral("gonder(%1,%2,%3,%4,%5%6%7%8,%9,%10,%11)")
                            .arg(g.sablon, g.firma, g.vergi_no, g.donem, evet(g.sormadan), evet(g.kimliksiz), evet(g.gizli),
                                 evet(g.bagli), g.uye_no, g.sirket_id, evet(g.captcha_koprusu));
            return sonuc;
        };
        // Returns a pair of company and path built from the name: ALFA gives ALFA_A and
        // /f/ALFA.xlsx. The sending job must then receive the path, and the printed line must show
        // both.
        i.sablon_bul = [this](const QString& ad) {
            cagrilar << QStringLiteral("sablon_bul(%1)").arg(ad);
            return QPair<QString, QString>(ad + QStringLiteral("_A"), QStringLiteral("/f/") + ad + QStringLiteral(".xlsx"));
        };
        // The hand-over is a separate global and not part of the job table, so it also needs its
        // own reset in the destructor. Its code 5 is used by no other recorder, which shows that
        // `main` passes it on unchanged.
        r::gib_sorgu_girisi() = [this](const QStringList& a) {
            cagrilar << QStringLiteral("gib(%1)").arg(a.join(QLatin1Char(' ')));
            return 5;
        };
        r::yazici_kur([this](const QString& s, bool hata) { (hata ? hatalar : satirlar) << s; });
    }
    // Takes back all three process-wide settings. If one stayed, the next run of `main` would call
    // into a record that no longer exists.
    ~Kayit() {
        r::isleri_sifirla();
        r::gib_sorgu_girisi() = {};
        r::yazici_kur({});
    }
};

using Cocuk = KalemtoCocugu;

// Runs the executable in robot mode on a data root of its own. The address variable is removed so
// that a value from the tester's shell cannot reach the child and change what it connects to.
KalemtoCocugu cocukta(const GeciciKok& kok, const QStringList& arg) {
    QProcessEnvironment o = kok_ortami(kok);
    o.remove(QStringLiteral("KALEMTO_VELON_ADRESI"));
    return kalemto_calistir(QStringList{QStringLiteral("--velon-gonder")} + arg, o, kok.yol());
}

// Complete sentences, compared with their prefix and line end in `cocuk_data`, so a change of
// wording in the robot has to be repeated here.
const QString USAGE = QStringLiteral("kullanım: velon_robot <şablon.xlsx> --firma \"VELON'DAKİ AD\"");
const QString GIZLI_BAGLI = QStringLiteral(
    "--gizli ile --bagli birlikte olmaz: bağlı kipte tarayıcı kullanıcınındır. Bağlı kip zaten arka planda (kendi "
    "sekmesinde) çalışır.");
const QString GIZLI_SORMADAN = QStringLiteral(
    "--gizli ile --sormadan birlikte verilmeli: görünmez kipte onay sorulamaz, onayı çağıran katman vermiş olmalı.");

} // namespace

// Two levels are tested. Most tests call `r::main` in this process with `Kayit` in place of the
// jobs, which makes a row cheap and its call visible; `cocuk` starts the real executable to check
// what only a process shows, its exit code and its two output streams.
class TstVelonRobot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One command line, one job: the first match in the dispatch order wins.
    void dagitim_data() {
        QTest::addColumn<QStringList>("arg");
        QTest::addColumn<int>("acma");
        QTest::addColumn<QStringList>("cagrilar");
        QTest::addColumn<int>("kod");
        using L = QStringList;
        QTest::newRow("kapat pencere-gizle'yi yener") << L{"--oturum-kapat", "--pencere-gizle"} << 0 << L{"oturum_kapat"} << 0;
        QTest::newRow("gizle oturum-ac'ı yener") << L{"--pencere-gizle", "--oturum-ac"} << 0 << L{"pencere_konumla(0)"} << 0;
        // Opening and showing are two jobs in one run, with the second depending on the first: the
        // window is shown after code 0, while in the next row code 4 ends the run and becomes the
        // exit code.
        QTest::newRow("aç ve göster: 0'dan sonra")
            << L{"--oturum-ac", "--pencere-goster"} << 0 << L{"oturum_ac(,0,0)", "pencere_konumla(1)"} << 0;
        QTest::newRow("aç ve göster: 4 gösterilmez")
            << L{"--oturum-ac", "--pencere-goster", "--kimlikle"} << 4 << L{"oturum_ac(,1,0)"} << 4;
        QTest::newRow("aç: tarayıcı, kimlikle, gizli")
            << L{"--oturum-ac", "--tarayici", "chrome", "--kimlikle", "--gizli"} << 0 << L{"oturum_ac(chrome,1,1)"} << 0;
        // Showing the window is an addition to opening a session and not a job of its own. Alone
        // it leaves no job to run, which is wrong usage.
        QTest::newRow("göster tek başına: kullanım") << L{"--pencere-goster"} << 0 << L{} << 2;
        QTest::newRow("kimlikle tek başına: etkisiz") << L{"--kimlikle"} << 0 << L{} << 2;
        QTest::newRow("kimlikle tazelemede etkisiz") << L{"--kimlikle", "--oturum-tazele"} << 0 << L{"oturum_tazele"} << 0;
        QTest::newRow("tazele durumu yener") << L{"--oturum-durumu", "--oturum-tazele"} << 0 << L{"oturum_tazele"} << 0;
        QTest::newRow("müşteriler metinsiz") << L{"--musteriler"} << 0 << L{"musterileri_listele()"} << 0;
        QTest::newRow("müşteriler boş metin") << L{"--musteriler", ""} << 0 << L{"musterileri_listele()"} << 0;
        // The search text of this option may be left out. An option that follows must not be
        // swallowed as that text, so the job gets an empty one.
        QTest::newRow("müşteriler ardından seçenek")
            << L{"--musteriler", "--arka-plan"} << 0 << L{"musterileri_listele()"} << 0;
        QTest::newRow("müşteriler metinli") << L{"--musteriler=ALFA"} << 0 << L{"musterileri_listele(ALFA)"} << 0;
        QTest::newRow("durum müşterileri yener") << L{"--musteriler", "A", "--oturum-durumu"} << 0 << L{"oturum_durumu"} << 0;
        // The text 1,,2 is split at the commas and the empty part dropped, which leaves 1 and 2.
        QTest::newRow("sınıf boş öğesiz")
            << L{"--musteri-tablosu", "/t/m.json", "--yil", "2025", "--sinif", "1,,2"} << 0
            << L{"musteri_tablosu(/t/m.json,2025,1;2)"} << 0;
        QTest::newRow("müşteri tablosu rapordan önce")
            << L{"--rapor-indir", "mizan", "--musteri-tablosu", "/t/m.json"} << 0 << L{"musteri_tablosu(/t/m.json,,)"} << 0;
        // An extra field is passed on only for report kinds that know it. --kuru disappears for
        // this kind and becomes KURU=1 in the next row.
        QTest::newRow("kuru muavinde alan eklemez")
            << L{"--rapor-indir", "muavin", "--kuru", "--hedef", "/t/h.xlsx", "--firma", "ALFA"} << 0
            << L{"rapor_indir(muavin,/t/h.xlsx,ALFA,,,)"} << 0;
        QTest::newRow("kuru hizli-fis'te") << L{"--rapor-indir", "hizli-fis", "--kuru"} << 0
                                         << L{"rapor_indir(hizli-fis,,,,,KURU=1)"} << 0;
        // --yil adds nothing for this kind, while --donem and --sirket-id fill arguments of their
        // own, 2025 and 77. The type list stays one text, commas included, unlike --sinif above.
        QTest::newRow("yıl mizanda alan eklemez")
            << L{"--rapor-indir", "mizan", "--yil", "2025", "--fis-tipi", "0,1,2,3", "--donem", "2025", "--sirket-id", "77"}
            << 0 << L{"rapor_indir(mizan,,,2025,77,FIS_TIPI=0,1,2,3)"} << 0;
        QTest::newRow("yıl işletme detayında") << L{"--rapor-indir", "isletme-detay", "--yil", "2025"} << 0
                                              << L{"rapor_indir(isletme-detay,,,,,YIL=2025)"} << 0;
        // The options are given in a mixed order and come out in a fixed one, starting with YIL
        // and ending with TARIH_ILK. --plan is not a field of this kind and is left out.
        QTest::newRow("beyanname takibi alan sırası")
            << L{"--rapor-indir", "beyanname-takip", "--tarih-ilk", "01/01/2025", "--hedefler", "h.json", "--donem-ay", "3",
                 "--indir", "tumu", "--getir", "--yil", "2025", "--atla", "a.json", "--plan", "p.json"}
            << 0
            << L{"rapor_indir(beyanname-takip,,,,,YIL=2025;GIBDEN_GETIR=1;INDIR=tumu;ATLA=a.json;DONEM_AY=3;"
                 "HEDEFLER=h.json;TARIH_ILK=01/01/2025)"}
            << 0;
        // The same --getir is passed as GETIR here and as GIBDEN_GETIR in the row above, so the
        // field name depends on the report kind. --plan does count for this one.
        QTest::newRow("entegrasyon planı ve getir")
            << L{"--rapor-indir", "entegrasyon", "--getir", "--plan", "p.json", "--tarih-son", "31/12/2025", "--hesap-ilk",
                 "102", "--hesap-son", "103"}
            << 0 << L{"rapor_indir(entegrasyon,,,,,PLAN=p.json;GETIR=1;TARIH_SON=31/12/2025;HESAP_KODU_ILK=102;HESAP_KODU_SON=103)"}
            << 0;
        QTest::newRow("rapor tanımlamayı yener") << L{"--tanimla", "--rapor-indir", "yevmiye"} << 0
                                                << L{"rapor_indir(yevmiye,,,,,)"} << 0;
        // The recorder returned 7, yet the exit code is 0. The order on the command line has no
        // influence either: --unut comes first and is not the job that runs.
        QTest::newRow("tanımla 0 verir") << L{"--unut", "--2fa-tanimla", "--tanimla"} << 0 << L{"kimlik_tanimla"} << 0;
        QTest::newRow("2fa unut'tan önce") << L{"--unut", "--2fa-tanimla"} << 0 << L{"ikifa_tanimla"} << 0;
        QTest::newRow("unut") << L{"--unut"} << 0 << L{"kimlik_unut"} << 0;
        QTest::newRow("iş seçeneğiyle fiş dosyası yok sayılır")
            << L{"/f/a.xlsx", "--firma", "ALFA", "--oturum-durumu"} << 0 << L{"oturum_durumu"} << 0;
        // All options of a send together. The digits 1101 read: not asked, without credentials,
        // not hidden, attached; then follow the member number, the company id and the captcha
        // switch.
        QTest::newRow("yükleme")
            << L{"/f/a.xlsx", "--firma", "ALFA A.Ş.", "--vergi-no", "123", "--donem", "2026", "--bagli", "--sormadan",
                 "--uye-no", "9", "--sirket-id", "55", "--captcha-koprusu", "--kimliksiz"}
            << 0 << L{"gonder(/f/a.xlsx,ALFA A.Ş.,123,2026,1101,9,55,1)"} << 0;
        QTest::newRow("gizli ve sormadan") << L{"/f/a.xlsx", "--firma", "A", "--gizli", "--sormadan"} << 0
                                          << L{"gonder(/f/a.xlsx,A,,,1010,,,0)"} << 0;
        QTest::newRow("gizli bağlı") << L{"/f/a.xlsx", "--firma", "A", "--gizli", "--bagli", "--sormadan"} << 0 << L{} << 2;
        QTest::newRow("gizli sormadansız") << L{"/f/a.xlsx", "--firma", "A", "--gizli"} << 0 << L{} << 2;
        QTest::newRow("firmasız") << L{"/f/a.xlsx"} << 0 << L{} << 2;
        // The first argument does not end in .xlsx, so it is looked up as a company name, and the
        // path found goes to the sending job. The company to send to is still the one from
        // --firma.
        QTest::newRow("firma adıyla şablon") << L{"ALFA", "--firma", "A"} << 0
                                            << L{"sablon_bul(ALFA)", "gonder(/f/ALFA.xlsx,A,,,0000,,,0)"} << 0;
        // The ending marks the argument as a path in either letter case, even when no such file
        // exists. A mistyped file name is then reported by the send and not searched for as a
        // company.
        QTest::newRow("olmayan .XLSX adla çözülmez") << L{"yok.XLSX", "--firma", "A"} << 0
                                                    << L{"gonder(yok.XLSX,A,,,0000,,,0)"} << 0;
        // In first place the option hands over the rest of the line unread: not even --help is
        // taken by this robot. In any other place, as in the row two below, it is an unknown
        // option.
        QTest::newRow("gib-sorgu başta: değişmeden") << L{"--gib-sorgu", "--oturum-ac", "x", "--help"} << 0
                                                    << L{"gib(--oturum-ac x --help)"} << 5;
        QTest::newRow("gib-sorgu başka yerde: hata") << L{"--oturum-durumu", "--gib-sorgu"} << 0 << L{} << 2;
        QTest::newRow("bilinmeyen seçenek") << L{"--oturum-durumu", "--yok"} << 0 << L{} << 2;
        QTest::newRow("değersiz seçenek") << L{"--oturum-durumu", "--hedef"} << 0 << L{} << 2;
        QTest::newRow("ikinci konumlu") << L{"a.xlsx", "b.xlsx", "--firma", "A"} << 0 << L{} << 2;
        QTest::newRow("rapor türü seçim dışı") << L{"--rapor-indir", "bilanco"} << 0 << L{} << 2;
        QTest::newRow("tarayıcı seçim dışı") << L{"--oturum-ac", "--tarayici", "firefox"} << 0 << L{} << 2;
        // A period is a year: a send or a report asked for anything else is wrong usage.
        QTest::newRow("yıl olmayan dönem") << L{"/f/a.xlsx", "--firma", "A", "--donem", "20x6", "--bagli"} << 0 << L{} << 2;
        QTest::newRow("raporda yıl olmayan dönem") << L{"--rapor-indir", "mizan", "--donem", "2026-04"} << 0 << L{} << 2;
        // Help ends the run with 0 before the dispatch, although a valid job stands in front of
        // it.
        QTest::newRow("yardım iş çalıştırmaz") << L{"--oturum-durumu", "-h"} << 0 << L{} << 0;
        QTest::newRow("tarayıcı yardımı önce") << L{"--oturum-kapat", "--yardim-tarayici"} << 0 << L{"tarayici_yardimi"} << 0;
    }
    void dagitim() {
        QFETCH(QStringList, arg);
        QFETCH(int, acma);
        QFETCH(QStringList, cagrilar);
        QFETCH(int, kod);
        Kayit k;
        k.kur();
        k.acma_sonucu = acma;
        // `main` is called like a function and returns the exit code, so it must not end the
        // process itself. The recorder has to be in place before this line, or real jobs would
        // start.
        QCOMPARE(r::main(arg), kod);
        QCOMPARE(k.cagrilar, cagrilar);
        // Code 2 alone could also be a job's own result. Only when no job was called does it mean
        // an argument error, and only then is the form of the message fixed.
        if (kod == 2 && cagrilar.isEmpty()) {
            // An argument error: the usage line and one line, both on standard error.
            QCOMPARE(k.hatalar.size(), 2);
            QCOMPARE(k.hatalar.at(0), r::kullanim_satiri());
            QVERIFY(k.hatalar.at(1).startsWith(QStringLiteral("velon_robot: hata: ")));
        }
    }

    // The switches: set before the job, only from the options that may set them.
    void kipler_data() {
        QTest::addColumn<QStringList>("arg");
        QTest::addColumn<QString>("kipler");  // ARKA_PLAN GIZLI CAPTCHA_KOPRUSU
        using L = QStringList;
        QTest::newRow("hiçbiri") << L{"--oturum-durumu"} << "000";
        QTest::newRow("arka plan her işte") << L{"--arka-plan", "--oturum-durumu"} << "100";
        // Both options are accepted on the command line but have no effect on the status job,
        // which gets 000. With the session opening in the next row the same two give 011.
        QTest::newRow("gizli durumda kapalı") << L{"--gizli", "--captcha-koprusu", "--oturum-durumu"} << "000";
        QTest::newRow("gizli ve köprü oturum açmada") << L{"--gizli", "--captcha-koprusu", "--oturum-ac"} << "011";
        QTest::newRow("gizli oturum kapatmada") << L{"--gizli", "--oturum-kapat"} << "010";
    }
    void kipler() {
        QFETCH(QStringList, arg);
        QFETCH(QString, kipler);
        Kayit k;
        k.kur();
        QString goruldu;
        // Reads the modes at the moment the job runs. Looking at them after `main` has returned
        // would not show whether they were set in time for the job.
        const auto kaydet = [&] {
            const r::Kipler& x = r::kipler();
            goruldu = evet(x.ARKA_PLAN) + evet(x.GIZLI) + evet(x.CAPTCHA_KOPRUSU);
            return 0;
        };
        // Has to follow `kur`, which would otherwise overwrite these assignments with the plain
        // recorders.
        r::isler().oturum_durumu = kaydet;
        r::isler().oturum_kapat = kaydet;
        r::isler().oturum_ac = [&](const QString&, bool, bool) { return kaydet(); };
        QCOMPARE(r::main(arg), 0);
        QCOMPARE(goruldu, kipler);
    }

    // A stop raised by a job: its message on standard error, exit code 1; a job of a later
    // build stops the same way; a file name resolved by company prints the pair it found.
    void durdurma() {
        Kayit k;
        k.kur();
        // The return type is written out because the body has no return statement: `durdur` leaves
        // by an exception, which `main` turns into exit code 1 and one entry on standard error,
        // line break included.
        r::isler().oturum_durumu = []() -> int { r::durdur(QStringLiteral("DURDU: oturum yok\n  ikinci satır")); };
        QCOMPARE(r::main({QStringLiteral("--oturum-durumu")}), 1);
        QCOMPARE(k.hatalar, QStringList{QStringLiteral("DURDU: oturum yok\n  ikinci satır")});
        k.hatalar.clear();
        // Brings the real jobs back so that the report request below reaches the lookup of the
        // special kinds. The writer is not part of the job table and goes on recording.
        r::isleri_sifirla();
        // A special report kind whose job has not registered stops before any browser work.
        {
            // Taking the entry out imitates a build in which this job has not registered. The
            // table uses an underscore where the command line has a hyphen, isletme_detay for
            // isletme-detay.
            const r::OzelIs is = r::ozel_isler().take(QStringLiteral("isletme_detay"));
            // A failing QCOMPARE returns at once, so the entry is put back by the guard and not by
            // a line at the end of the block. Later tests would otherwise miss this report kind.
            const auto geri = qScopeGuard([&] { r::ozel_isler().insert(QStringLiteral("isletme_detay"), is); });
            QCOMPARE(r::main({QStringLiteral("--rapor-indir"), QStringLiteral("isletme-detay")}), 1);
        }
        QCOMPARE(k.hatalar, QStringList{r::HENUZ_YOK});
        // The table holds the real jobs since the reset above. The recorders must be installed
        // again before a send is dispatched.
        k.kur();
        QCOMPARE(r::main({QStringLiteral("BETA"), QStringLiteral("--firma"), QStringLiteral("B")}), 0);
        QCOMPARE(k.satirlar, QStringList{QStringLiteral("Firma adı verildi (BETA_A) → şablon: /f/BETA.xlsx")});
    }

    // The browser help without browsers of this build and with a found list and saved choice.
    void tarayici_yardimi() {
        Kayit k;
        k.kur();
        // Takes the recorders out again so that the real help text is produced, while the writer
        // set by `kur` still catches its lines.
        r::isleri_sifirla();
        // A browser table without any installed browser.
        r::tarayici_ortami_kur(r::TarayiciOrtami{});
        const auto geri = qScopeGuard([] { r::tarayici_ortami_kur(std::nullopt); });
        QCOMPARE(r::main({QStringLiteral("--yardim-tarayici")}), 0);
        QCOMPARE(k.satirlar.value(0), QStringLiteral("HANGİ TARAYICI? — sık sorulan soru"));
        QCOMPARE(k.satirlar.value(1), QString());
        QVERIFY(k.satirlar.contains(QStringLiteral("Bu bilgisayarda bulunanlar:")));
        QCOMPARE(k.satirlar.constLast(), QStringLiteral("  (hiçbiri bulunamadı — Edge ya da Chrome kurulu olmalı)"));
        k.satirlar.clear();
        // From here the found browsers and the saved choice come from the job table, so the help
        // can be tested with fixed entries.
        r::isler().bulunan_tarayicilar = [] {
            return QList<r::Tarayici>{{QStringLiteral("Microsoft Edge"), QStringLiteral("edge")},
                                      {QStringLiteral("Google Chrome"), QStringLiteral("chrome")}};
        };
        r::isler().kayitli_tarayici = [] { return std::optional<r::Tarayici>({QStringLiteral("Google Chrome"), QStringLiteral("chrome")}); };
        QCOMPARE(r::tarayici_yardimi(), 0);
        // Only the last three lines depend on these entries: one line per browser found, in list
        // order with the value to pass on the command line, and then the saved choice.
        QCOMPARE(k.satirlar.mid(k.satirlar.size() - 3),
                 (QStringList{QStringLiteral("  • Microsoft Edge  (--tarayici edge)"),
                              QStringLiteral("  • Google Chrome  (--tarayici chrome)"),
                              QStringLiteral("Kayıtlı tercihiniz: Google Chrome")}));
    }

    // The executable's robot mode as a child: help, the argument errors with their sentences,
    // values outside the choices, the tax-portal hand-over without its robot, a later job.
    void cocuk_data() {
        QTest::addColumn<QStringList>("arg");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("cikti");
        QTest::addColumn<QString>("hata");
        using L = QStringList;
        QTest::newRow("yardım") << L{"--help"} << 0 << "Velon'a şablon gönderme robotu" << "";
        QTest::newRow("kullanım") << L{} << 2 << "" << "velon_robot: hata: " + USAGE + "\n";
        QTest::newRow("gizli bağlı") << L{"a.xlsx", "--firma", "A", "--gizli", "--bagli", "--sormadan"} << 2 << ""
                                     << "velon_robot: hata: " + GIZLI_BAGLI + "\n";
        QTest::newRow("gizli sormadansız") << L{"a.xlsx", "--firma", "A", "--gizli"} << 2 << ""
                                           << "velon_robot: hata: " + GIZLI_SORMADAN + "\n";
        // Only the quoted bad value is looked for, since the sentence around it may also list the
        // permitted values.
        QTest::newRow("rapor türü") << L{"--rapor-indir", "bilanco"} << 2 << "" << "'bilanco'";
        QTest::newRow("tarayıcı") << L{"--oturum-ac", "--tarayici=firefox"} << 2 << "" << "'firefox'";
        QTest::newRow("yıl olmayan dönem") << L{"a.xlsx", "--firma", "A", "--donem", "20x6"} << 2 << ""
                                           << "velon_robot: hata: --donem bir yıl olmalı (örneğin 2026): '20x6'\n";
        QTest::newRow("gib-sorgu ortada") << L{"--oturum-durumu", "--gib-sorgu"} << 2 << ""
                                         << "velon_robot: hata: tanınmayan seçenek: --gib-sorgu\n";
        // The prefix has changed to gib_robot: the option in first place has passed the rest to
        // the other robot, and that robot's own parser refuses --vkn.
        QTest::newRow("gib robotu: kullanım") << L{"--gib-sorgu", "--vkn", "1"} << 2 << ""
                                             << "gib_robot: hata: tanınmayan seçenek: --vkn\n";
        // Every special kind has its job now: the integration run gets as far as the session gate.
        QTest::newRow("entegrasyon: robot penceresi yok")
            << L{"--rapor-indir", "entegrasyon", "--plan", "plan.json", "--tarih-ilk", "01/09/2026", "--tarih-son", "30/09/2026"} << 3
            << "BAĞLANILAMADI — " << "";
    }
    void cocuk() {
        QFETCH(QStringList, arg);
        QFETCH(int, kod);
        QFETCH(QString, cikti);
        QFETCH(QString, hata);
        // Each row starts its child on an empty data root, so no saved session or setting can
        // change the result.
        GeciciKok kok;
        const Cocuk c = cocukta(kok, arg);
        QCOMPARE(c.kod, kod);
        QVERIFY2(c.cikti.contains(cikti), qPrintable(c.cikti));
        QVERIFY2(c.hata.contains(hata), qPrintable(c.hata));
        // For wrong usage the form is fixed: the usage line first, then one line of error, two
        // line ends in all and nothing on standard output. The hand-over rows are left out because
        // the other robot prints its own usage line.
        if (kod == 2 && cikti.isEmpty() && !arg.startsWith(QStringLiteral("--gib-sorgu"))) {
            QVERIFY2(c.hata.startsWith(r::kullanim_satiri() + QLatin1Char('\n')), qPrintable(c.hata));
            QCOMPARE(c.hata.count(QLatin1Char('\n')), 2);
            QVERIFY(c.cikti.isEmpty());
        }
    }
};

// The tests run without a graphical session. The robot in this process is driven through recorders
// and the child is a process of its own, so no window is needed here.
QTEST_GUILESS_MAIN(TstVelonRobot)
#include "tst_velon_robot.moc"
