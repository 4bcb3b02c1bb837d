// Reaching Velon's report screens: the pure rules (menu hints, clipping into the period, the
// one new download, the target path, the voucher-type check, the dropped-content test) as
// tables; the download folder set-up over scripted DevTools answers; and on the fake Velon
// site in a robot-profile chromium the menu records, opening a screen, the form scripts on
// the trial balance with its voucher types, pressing 'Rapor' into the browser's temporary
// download folder, the session gate and its busy wait, and the dropped or refused content.
#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_velon.h"
#include "destek/sahte_velon_robot.h"
#include "destek/test_tarayicisi.h"
#include "destek/robot_penceresi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTest>
#include <atomic>

namespace r = velon_robot;
using destek::SahteVelon;
using destek::VelonCevap;
using destek::VelonIstek;
using destek::VelonOturumu;

namespace {

using Satirlar = destek::RobotSatirlari;

// Runs `is` and hands back the text of the Durdurma it throws. If nothing is thrown the result is
// an empty string, so a caller that compares it with a full sentence also fails when the stop did
// not happen. Other exceptions pass through.
QString durdurma_metni(const std::function<void()>& is) {
    try {
        is();
    } catch (const r::Durdurma& d) {
        return d.mesaj();
    }
    return {};
}

// Answers of the home-page fetch under "t/m/": the first `askida` hang, the rest answer.
std::atomic<int> yoklama_sayisi{0};
// Counts down with every home-page request and may go below zero; from zero on, requests are
// answered without delay. init() puts it back to 0, so a row that wants hanging answers sets it
// itself.
std::atomic<int> askida_kalan{0};

} // namespace

// The fake site and the robot window are opened once and shared by all slots, while init() resets
// the site, the counters and the modes before each slot and each data row. What is not reset is
// the page in the window, so a slot that uses the window first loads the page it needs.
class TstRaporEkrani : public QObject {
    Q_OBJECT

    SahteVelon velon;
    // Members are destroyed in reverse order of declaration: the driver `s` goes before the
    // browser holder, and both go before the temporary root and the site. Keep new members in line
    // with that.
    std::unique_ptr<GeciciKok> kok;
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;  // the test's own hands in the robot window
    QString hata_;

    QString uyg(const QString& yol) const { return velon.uygulama_adresi() + QStringLiteral("/Velon/") + yol; }

    // One tab, showing `adres`.
    void tek_sekme(const QString& adres) {
        destek::tek_pencerede_ac(*s, adres);
    }
    // Loads the application and polls until its interface is ready, because the slots read the
    // menu and the frames right afterwards.
    void uygulama() {
        tek_sekme(velon.uygulama_url());
        QTRY_VERIFY_WITH_TIMEOUT(r::_velon_arayuzu_hazir(*s), 20000);
    }
    // Polls up to 200 times with 100 ms between tries, about 20 s plus the time of the scripts,
    // until the content frame shows an address containing `parca` and has finished loading. The
    // result is a bool so that the calling slot can fail at its own line.
    bool icerik_adresi_bekle(const QString& parca) {
        // Address and ready state are read in one script, so both belong to the same document. A
        // frame that is absent or cannot be read gives an empty string, which counts as "not yet".
        const QString betik = QStringLiteral("try { var f = window.frames['frm3']; return f.location.href + '|' + "
                                             "f.document.readyState; } catch (e) { return ''; }");
        QString son;
        for (int i = 0; i < 200; ++i) {
            try {
                // The script looks up 'frm3' from the current document, so the driver has to stand
                // on the top one. An exception during a page change costs one try: `son` then
                // keeps the previous reading, which had already failed the test below.
                s->ust_belgeye();
                son = s->betik(betik).toString();
            } catch (...) {
            }
            // The address alone would match while the document is still loading, and the form
            // scripts that follow need its fields in place.
            if (son.contains(parca) && son.endsWith(QLatin1String("|complete"))) return true;
            QTest::qWait(100);
        }
        qWarning() << "frm3:" << son;
        return false;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(velon.baslat());
        kok = std::make_unique<GeciciKok>();
        destek::robot_ortami_kur(*kok, velon);
        // A page of the application whose home-page fetch hangs as often as the test says.
        velon.ekran_ekle(QStringLiteral("t/m/sayfa.do"), {}, [](SahteVelon& site, const VelonIstek&, const QString&) {
            return VelonCevap::html(site.sayfa(QStringLiteral("<html><head><title>Liste</title></head><body>Liste</body></html>")));
        });
        velon.ekran_ekle(QStringLiteral("t/m/musteriBilgileri.do"), {}, [](SahteVelon& site, const VelonIstek&, const QString&) {
            // Counted before the delay is decided, so hanging requests are included; mesgul_bekle
            // relies on that total.
            ++yoklama_sayisi;
            VelonCevap c = VelonCevap::html(site.sayfa(QStringLiteral("<html><body>Şu an ALFA şirketinin</body></html>")));
            // fetch_sub returns the value before the subtraction. With 2, the first two requests
            // see 2 and 1 and are delayed, and the third sees 0 and is answered at once. The 12 s
            // delay is longer than one 5 s probe, so a delayed answer is a missed one.
            if (askida_kalan.fetch_sub(1) > 0) c.gecikme_ms = 12000;
            return c;
        });

        // The robot's own window: its profile folder tells it from foreign ones.
        s = destek::robot_penceresi_ac(robot, &hata_);
        HIZMET_GEREKLI(s, hata_);
    }

    void cleanupTestCase() {
        destek::robot_penceresi_kapat(s, robot, kok);
    }

    void init() {
        velon.sifirla();
        yoklama_sayisi = 0;
        askida_kalan = 0;
        // The reset comes first because it also clears the port; the robot's port is then written
        // into the fresh modes. A mode changed by one slot therefore does not leak into the next.
        r::kipler() = r::Kipler{};
        r::kipler().BAGLANMA_PORTU = robot.port();
    }

    // --- Tables --------------------------------------------------------------------------

    void menu_adresi_ipucu_data() {
        QTest::addColumn<QString>("ipucu");
        QTest::addColumn<QString>("beklenen");
        // The hint also occurs inside the first record's javascript: address. Taking that record
        // would give a script call instead of a page, so the second record has to win.
        QTest::newRow("javascript adresi atlanır") << "raporMizanHazirla" << "raporMizanHazirla.do?rid=13";
        QTest::newRow("aynı etiket, ilk kayıt") << "raporYevmiye" << "raporYevmiye.do?rid=14";
        QTest::newRow("yok") << "raporBilanco" << "";
        // Here the hint equals the label of the last record, whose address is empty. The answer
        // stays empty, the same as for a hint that is not found.
        QTest::newRow("boş adres sayılmaz") << "bos" << "";
    }
    void menu_adresi_ipucu() {
        QFETCH(QString, ipucu);
        QFETCH(QString, beklenen);
        // The order of the records matters: both 'Defter' entries match the same hint, and the one
        // listed first, with rid=14, is expected.
        const r::MenuKayitlari kayitlar{{"||Mizan (eski)", "javascript:eskiRapor('raporMizanHazirla.do')"},
                                        {"||Mizan", "raporMizanHazirla.do?rid=13"},
                                        {"||Defter", "raporYevmiye.do?rid=14"},
                                        {"||Defter", "raporYevmiye.do?rid=99"},
                                        {"bos", ""}};
        QCOMPARE(r::menu_adresi_ipucu(kayitlar, ipucu), beklenen);
    }

    void donem_icine_kirp_data() {
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("beklenen");
        // The period starts later than the wanted range, so the start moves from 01/01 to 13/01
        // while the end, equal on both sides, stays.
        QTest::newRow("yıl ortasında başlayan dönem") << "01/01/2026" << "31/12/2026" << "13/01/2026" << "31/12/2026"
                                                      << "13/01/2026-31/12/2026";
        // Without overlap the wanted range comes back unchanged. Dates are written day first, so
        // comparing them as text would mislead: "31/12/2025" sorts after "01/01/2026".
        QTest::newRow("başka yılın dönemi") << "01/01/2026" << "31/12/2026" << "01/01/2025" << "31/12/2025"
                                            << "01/01/2026-31/12/2026";
        // One unreadable end is enough to leave the whole period out of account, even though the
        // other end could be read. A reversed period, in the next row, is treated the same way.
        QTest::newRow("okunamayan dönem") << "01/01/2026" << "31/12/2026" << "" << "31/12/2026" << "01/01/2026-31/12/2026";
        QTest::newRow("ters dönem") << "01/01/2026" << "31/12/2026" << "31/12/2026" << "01/01/2026" << "01/01/2026-31/12/2026";
        // An end of the wanted range that is empty or not a date is taken from the period, and the
        // blanks around the period's own date are trimmed.
        QTest::newRow("eksik uçlar dönemden") << "" << "x" << " 01/03/2026 " << "30/06/2026" << "01/03/2026-30/06/2026";
        QTest::newRow("aralık dönemin içinde") << "05/04/2026" << "06/04/2026" << "01/01/2026" << "31/12/2026"
                                               << "05/04/2026-06/04/2026";
    }
    void donem_icine_kirp() {
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, beklenen);
        const auto [a, b] = r::donem_icine_kirp(ilk, son, bas, bit);
        QCOMPARE(a + QLatin1Char('-') + b, beklenen);
    }

    void yeni_indirilen_data() {
        QTest::addColumn<QStringList>("yeni");
        QTest::addColumn<QString>("beklenen");
        // Chromium keeps this suffix on a file until the download is complete, so the name must
        // not be reported yet.
        QTest::newRow("yarım indirme") << QStringList{"mizan.xlsx.crdownload"} << "";
        // The extension is matched without regard to case, but the name is returned as it stands
        // on disk.
        QTest::newRow("pdf") << QStringList{"mizan.PDF"} << "mizan.PDF";
        // With two candidates there is no telling which one is the report, so the answer is empty,
        // as if nothing had arrived.
        QTest::newRow("iki dosya birden") << QStringList{"a.xlsx", "b.xls"} << "";
        // A file with an extension that is not watched does not count as a second candidate, so
        // the zip is still the only one.
        QTest::newRow("izlenmeyen uzantı") << QStringList{"not.txt", "mizan.zip"} << "mizan.zip";
        QTest::newRow("eski dosya yeni değil") << QStringList{} << "";
    }
    void yeni_indirilen() {
        QFETCH(QStringList, yeni);
        QFETCH(QString, beklenen);
        const r::DosyaDurumu onceki{{"eski.xlsx", 10}};
        r::DosyaDurumu simdiki = onceki;
        simdiki["eski.xlsx"] = 20;  // a file that grew is not new
        for (const QString& ad : yeni) simdiki.insert(ad, 1);
        QCOMPARE(r::yeni_indirilen(onceki, simdiki), beklenen);
    }

    void hedef_yolu_kur_data() {
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<QStringList>("var");
        QTest::addColumn<QString>("beklenen");
        // A target that names a file is used as given; the downloaded name's .xls does not replace
        // its .xlsx.
        QTest::newRow("dosya adı, başka uzantı") << "/k/plan.xlsx" << QStringList{} << "/k/plan.xlsx";
        // An existing file is not overwritten: the time stamp goes between name and extension, so
        // 16 December 2026 09:30:05 becomes "20261216_093005". If that name is taken too, the next
        // row expects "_2" after the stamp.
        QTest::newRow("dosya var") << "/k/plan.xlsx" << QStringList{"/k/plan.xlsx"} << "/k/plan 20261216_093005.xlsx";
        QTest::newRow("damgalı da var") << "/k/plan.xlsx" << QStringList{"/k/plan.xlsx", "/k/plan 20261216_093005.xlsx"}
                                        << "/k/plan 20261216_093005_2.xlsx";
        QTest::newRow("ters bölü ile biten") << "C:\\Raporlar\\" << QStringList{} << "C:\\Raporlar\\rapor.xls";
        QTest::newRow("uzantısız klasör") << "/k/Raporlar" << QStringList{} << "/k/Raporlar/rapor.xls";
        // Only the last part of the path decides whether the target is a file or a folder. The dot
        // in "v1.2" belongs to a parent folder, so "Raporlar" still counts as a folder and
        // receives the downloaded name.
        QTest::newRow("noktalı klasör, uzantısız ad") << "/k/v1.2/Raporlar" << QStringList{} << "/k/v1.2/Raporlar/rapor.xls";
        QTest::newRow("boş hedef") << "" << QStringList{} << "";
    }
    void hedef_yolu_kur() {
        QFETCH(QString, hedef);
        QFETCH(QStringList, var);
        QFETCH(QString, beklenen);
        // The existence check and the clock are passed in, so the rows need no files on disk and
        // the stamp is the same on each run.
        const QString y = r::hedef_yolu_kur(
            hedef, QStringLiteral("rapor.xls"), [&](const QString& p) { return var.contains(p); },
            [] { return QDateTime(QDate(2026, 12, 16), QTime(9, 30, 5)); });
        QCOMPARE(y, beklenen);
    }

    void fis_tipi_tutuyor_data() {
        QTest::addColumn<QString>("okunan");
        QTest::addColumn<QStringList>("istenen");
        QTest::addColumn<bool>("beklenen");
        // The codes are compared as a set: order does not matter, and the next row shows that
        // blanks around a code do not either.
        QTest::newRow("sırası başka") << "3,0,2,1" << QStringList{"0", "1", "2", "3"} << true;
        QTest::newRow("boşluklu") << " 0, 1 ,2,3 " << QStringList{"0", "1", "2", "3"} << true;
        QTest::newRow("tümü") << "Tümü" << QStringList{"0", "1", "2", "3"} << false;
        // With no wanted types there is nothing to check, so even the text "Tümü" passes; the row
        // above shows the same text failing once codes are wanted.
        QTest::newRow("tümü, istenen yok") << "Tümü" << QStringList{} << true;
        QTest::newRow("boş") << "" << QStringList{"0"} << false;
        // One extra selected code is a mismatch, not just a missing one: 4 is selected but not
        // wanted.
        QTest::newRow("kapanış da seçili") << "0,1,2,3,4" << QStringList{"0", "1", "2", "3"} << false;
    }
    void fis_tipi_tutuyor() {
        QFETCH(QString, okunan);
        QFETCH(QStringList, istenen);
        QFETCH(bool, beklenen);
        QCOMPARE(r::fis_tipi_tutuyor(okunan, istenen), beklenen);
    }

    void icerik_dustu_mu() {
        QVERIFY(r::icerik_dustu_mu({QStringLiteral("Menü"), QStringLiteral("Lütfen giriş yapınız")}));
        QVERIFY(r::icerik_dustu_mu({QStringLiteral("VELON HATA\nOturum bulunamadı")}));
        // The error heading alone does not mean a dropped session. The sentence below it decides:
        // a refusal for lack of rights leaves the session open and is reported on its own path.
        QVERIFY(!r::icerik_dustu_mu({QStringLiteral("VELON HATA\nBu ekrana erişim yetkiniz yok.")}));
        QVERIFY(!r::icerik_dustu_mu({QStringLiteral("Mizan"), QString()}));
        // The site's message carries a literal "%1", which has to arrive in the sentence
        // untouched. Chained arg() calls can replace a marker that came in with inserted text.
        const QString m = r::yetki_durdu_metni(QStringLiteral("Yetkiniz yok %1"), QStringLiteral("Mizan"));
        QVERIFY2(m.startsWith(QStringLiteral("DURDU: Velon 'Mizan' ekranını açmadı — Velon'un mesajı: \"Yetkiniz yok %1\". "
                                             "Robotun girdiği Velon kullanıcısının bu ekrana YETKİSİ YOK")),
                 qPrintable(m));
        QVERIFY(m.endsWith(QStringLiteral(" Velon'da hiçbir şey değişmedi.")));
    }

    // Scripted DevTools answers: which command takes, and what the release deletes.
    void indirme_klasoru_data() {
        // `kabul` lists the commands the scripted browser accepts. An empty `satir` stands for the
        // case where no temporary folder could be set and the user's Downloads folder stays in
        // use.
        QTest::addColumn<QStringList>("kabul");
        QTest::addColumn<QString>("satir");
        QTest::newRow("tarayıcı düzeyi") << QStringList{"Target.getTargetInfo", "Browser.setDownloadBehavior"}
                                         << "  … indirme klasörü: geçici (Browser)";
        QTest::newRow("sayfa düzeyi") << QStringList{"Page.setDownloadBehavior"} << "  … indirme klasörü: geçici (Page)";
        QTest::newRow("ikisi de reddedilir") << QStringList{"Target.getTargetInfo"} << "";
    }
    void indirme_klasoru() {
        QFETCH(QStringList, kabul);
        QFETCH(QString, satir);
        // Each row gets its own home folder below the temporary root, and HOME and XDG_CONFIG_HOME
        // are set before the Downloads folder is looked up, so that the lookup and the files made
        // here stay away from the real one.
        const QString ev = kok->yol(QStringLiteral("ev_%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        kok->ortam("HOME", ev);
        kok->ortam("XDG_CONFIG_HOME", ev + QStringLiteral("/.config"));
        const QString indirilenler = r::_indirilenler_dizini();
        QVERIFY(QDir().mkpath(indirilenler));
        QFile kullanicinin(indirilenler + QStringLiteral("/kendi.pdf"));
        QVERIFY(kullanicinin.open(QIODevice::WriteOnly));
        kullanicinin.close();

        QList<QPair<QString, QJsonObject>> gonderilen;
        const r::DevToolsKomutu komut = [&](const QString& k, const QJsonObject& p) {
            // Commands are recorded before the refusal is thrown, so the list holds refused ones
            // too and the positions checked below are the same in all rows.
            gonderilen.append({k, p});
            if (!kabul.contains(k)) throw r::SurucuHatasi(QStringLiteral("unknown error"), QStringLiteral("reddedildi"));
            if (k == QLatin1String("Target.getTargetInfo"))
                return QJsonObject{{"targetInfo", QJsonObject{{"browserContextId", "BAGLAM1"}}}};
            return QJsonObject{};
        };
        Satirlar satirlar;
        const QString dizin = r::indirme_klasoru_kur(komut);
        if (satir.isEmpty()) {
            QCOMPARE(dizin, indirilenler);
            QVERIFY(satirlar.cikti.isEmpty());
        } else {
            QVERIFY(QFileInfo(dizin).fileName().startsWith(QLatin1String(r::INDIRME_ONEKI)));
            QVERIFY(QFileInfo(dizin).isDir());
            QCOMPARE(satirlar.cikti, QStringList{satir});
            // The folder is given a file so that the release has to delete a folder with content,
            // not just an empty one.
            QFile f(dizin + QStringLiteral("/rapor.xlsx"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Position 0 is the question for the browser context, position 1 the browser-level
        // attempt. In the 'sayfa düzeyi' row both are refused, and only then does the page-level
        // command succeed.
        const QJsonObject ilk = gonderilen.at(1).second;
        QCOMPARE(gonderilen.at(1).first, QStringLiteral("Browser.setDownloadBehavior"));
        QCOMPARE(ilk.value("behavior").toString(), QStringLiteral("allow"));
        // The default of true makes a missing key fail: events have to be switched off explicitly.
        QCOMPARE(ilk.value("eventsEnabled").toBool(true), false);
        // The context id is sent only when the browser told it; otherwise the command goes out
        // without that key rather than with an empty one.
        QCOMPARE(ilk.contains("browserContextId"), kabul.contains("Target.getTargetInfo"));

        gonderilen.clear();
        r::indirme_klasoru_birak(komut, dizin);
        // The release puts the browser back to its default even in the row where this command is
        // refused. The refusal throws inside `komut`, so the release has to swallow it and still
        // delete the folder.
        QCOMPARE(gonderilen.last().first, QStringLiteral("Browser.setDownloadBehavior"));
        QCOMPARE(gonderilen.last().second.value("behavior").toString(), QStringLiteral("default"));
        // The Downloads folder and what the user keeps there stay; our own folder goes.
        QVERIFY(QFileInfo::exists(kullanicinin.fileName()));
        // True only in the fallback row, where `dizin` is the Downloads folder itself; in the
        // other two rows the temporary folder must be gone.
        QCOMPARE(QFileInfo::exists(dizin), satir.isEmpty());
    }

    // --- On the robot window -------------------------------------------------------------

    // The longest menu wins; a screen opens by its address through the menu's own function;
    // a missing hint stops with the menu sentence.
    void ekrani_ac() {
        uygulama();
        const r::MenuKayitlari menu = r::_menu_kayitlari(*s);
        QCOMPARE(menu.size(), velon.menu().size());
        // Reading the menu goes through frames; the driver must be back on the top document,
        // because later scripts look up frames by name from there.
        QCOMPARE(s->betik(QStringLiteral("return window === window.top;")).toBool(), true);
        velon.kayitlari_temizle();
        Satirlar satirlar;
        r::_ekrani_ac(*s, QStringLiteral("raporMizanHazirla"), QStringLiteral("Mizan"));
        QCOMPARE(satirlar.cikti, QStringList{QStringLiteral("  … 'Mizan' açılıyor")});
        QVERIFY(icerik_adresi_bekle(QStringLiteral("raporMizanHazirla.do?rid=13")));
        QCOMPARE(r::_form_bul(*s), QStringLiteral("raporMizanForm"));

        const QString m = durdurma_metni([&] { r::_ekrani_ac(*s, QStringLiteral("raporBilanco"), QStringLiteral("Bilanço")); });
        QCOMPARE(m, QStringLiteral("DURDU: menüde 'Bilanço' ekranı bulunamadı — bu Velon hesabında yetki olmayabilir."));

        // Without the menu's own function the stamped address goes straight into the content frame.
        s->betik(QStringLiteral("window.frames['frm2'].aktar = undefined; return 1;"));
        r::_ekrani_ac(*s, QStringLiteral("raporYevmiye"), QStringLiteral("Yevmiye Defteri"));
        // The `time` parameter is what sets the fallback apart from the menu's own call. Its value
        // changes, so only its presence is checked.
        QVERIFY(icerik_adresi_bekle(QStringLiteral("raporYevmiye.do?rid=14&time=")));
    }

    // The trial balance: the form, its dates, the period, the voucher types and 'Rapor' into the
    // browser's temporary download folder.
    void mizan_formu() {
        uygulama();
        r::_ekrani_ac(*s, QStringLiteral("raporMizanHazirla"), QStringLiteral("Mizan"));
        QVERIFY(icerik_adresi_bekle(QStringLiteral("raporMizanHazirla.do")));
        QVERIFY(r::_form_var(*s, QStringLiteral("raporMizanForm")));
        QVERIFY(!r::_form_var(*s, QStringLiteral("yokForm")));
        QCOMPARE(r::_tarih_alanlari(*s), (QStringList{QStringLiteral("tarih_bas"), QStringLiteral("tarih_bit")}));
        const auto donem = r::_isl_donem(*s);
        QVERIFY(donem);
        QCOMPARE(donem->first, QStringLiteral("01/01/2026"));
        QCOMPARE(r::_secim_metni(*s, QStringLiteral("Excel (liste)")), QStringLiteral("Excel (liste)"));
        QVERIFY(r::_secim_metni(*s, QStringLiteral("Word")).isEmpty());

        // The answer holds, for each requested field, the value the form has afterwards; a field
        // the form lacks comes back as null instead of stopping the whole call.
        const QJsonObject kur = r::_form_kur(*s, QStringLiteral("raporMizanForm"),
                                             {{"tarih_bas", "13/01/2026"}, {"TARIH_YOK", "x"}});
        QCOMPARE(kur.value("tarih_bas").toString(), QStringLiteral("13/01/2026"));
        QVERIFY(kur.value("TARIH_YOK").isNull());
        // The last argument asks for reading only: 01/02/2026 is passed in, yet the answer is
        // still 13/01/2026 from the call before.
        const QJsonObject oku = r::_form_kur(*s, QStringLiteral("raporMizanForm"), {{"tarih_bas", "01/02/2026"}}, true);
        QCOMPARE(oku.value("tarih_bas").toString(), QStringLiteral("13/01/2026"));
        QCOMPARE(r::_form_kur(*s, QStringLiteral("yokForm"), {{"a", "b"}}).value("_hata").toString(),
                 QStringLiteral("form yok: yokForm"));

        Satirlar satirlar;
        const QString kayit = kok->yol(QStringLiteral("kayit_mizan"));
        QVERIFY(QDir().mkpath(kayit));
        r::_fis_tipi_kur(*s, QStringLiteral("fis_tipi"), {"0", "1", "2", "3"}, kayit);
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("  [OK] Fiş tipi: 0,1,2,3"));
        // A field name that is not on the form brings the stop. The wrong name leaves the
        // selection made just above in place, and the report request further down depends on it.
        const QString m = durdurma_metni([&] { r::_fis_tipi_kur(*s, QStringLiteral("fis_turu"), {"0"}, kayit); });
        QCOMPARE(m, QStringLiteral("DURDU: mizan ekranında Fiş Tipi seçimi kurulamadı (ekranda: 'secenek yok') — kapanış fişi "
                                   "hariç mizan alınamadı, 'Rapor' düğmesine basılmadı. (Ekran dökümü: %1)")
                        .arg(kayit));
        QVERIFY(QFileInfo::exists(kayit + QStringLiteral("/dokum_fis_tipi.png")));

        // The order matters: the folder is set and its content recorded before the press. A file
        // that arrived before the record was taken would count as old and never be found.
        const QString dizin = r::_indirme_klasoru_kur(*s);
        QVERIFY2(QFileInfo(dizin).fileName().startsWith(QLatin1String(r::INDIRME_ONEKI)), qPrintable(dizin));
        const r::DosyaDurumu once = r::_dosya_durumu(dizin);
        // Clears the site's log so that the single 'rapor' event counted below can only come from
        // this press.
        velon.kayitlari_temizle();
        QVERIFY(r::_rapor_dugmesine_bas(*s));
        QCOMPARE(s->betik(QStringLiteral("return window === window.top;")).toBool(), true);
        QString yeni;
        // The assignment inside the condition keeps the name from the last poll for the comparison
        // that follows. An unfinished download gives an empty name, so the wait runs on until the
        // file is complete.
        QTRY_VERIFY_WITH_TIMEOUT(!(yeni = r::yeni_indirilen(once, r::_dosya_durumu(dizin))).isEmpty(), 30000);
        QCOMPARE(yeni, QStringLiteral("rapor.xlsx"));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("rapor")), 1);
        // Checks what the site received, not what the form showed: the voucher types chosen
        // earlier have to travel with the request.
        QCOMPARE(velon.olaylar(QStringLiteral("rapor")).first().ayrinti.value("fis_tipi"), QStringLiteral("0,1,2,3"));
        r::_indirme_klasoru_birak(*s, dizin);
        QVERIFY(!QFileInfo::exists(dizin));

        // No content frame: nothing is pressed.
        tek_sekme(QStringLiteral("about:blank"));
        QVERIFY(!r::_rapor_dugmesine_bas(*s));
        QVERIFY(!r::_frm3_yukleniyor(*s));
    }

    // A content frame that dropped to Velon's error page, and one that refuses the screen.
    void icerik() {
        uygulama();
        // Starts from a healthy page, so that the two checks are known to be silent before the
        // site is told to refuse.
        QVERIFY(!r::_icerik_dustu_mu(*s));
        QVERIFY(r::_icerik_yetki_hatasi(*s).isEmpty());
        velon.yetki_yok(QStringLiteral("raporMizanHazirla.do"));
        r::_ekrani_ac(*s, QStringLiteral("raporMizanHazirla"), QStringLiteral("Mizan"));
        QTRY_VERIFY_WITH_TIMEOUT(r::_icerik_yetki_hatasi(*s).contains(SahteVelon::varsayilan_yetki_cumlesi()), 20000);
        // The two states must stay apart: a refused screen is not a lost session, or the user
        // would be told to log in again for a right the account lacks.
        QVERIFY(!r::_icerik_dustu_mu(*s));
        velon.oturum_koy(VelonOturumu::HataSayfasi);
        r::_ekrani_ac(*s, QStringLiteral("raporYevmiye"), QStringLiteral("Yevmiye Defteri"));
        QTRY_VERIFY_WITH_TIMEOUT(r::_icerik_dustu_mu(*s), 20000);
    }

    // The gate: no session → the light's reason line and 4; an open one gives the driver.
    void rapor_oturumu() {
        // The window is open but shows the login page, so the gate finds a window without a
        // session: no driver and code 4, with the reason line printed before the explanation.
        tek_sekme(velon.giris_url());
        {
            Satirlar satirlar;
            r::RaporOturumu o = r::_rapor_oturumu();
            QCOMPARE(o.kod, 4);
            QVERIFY(!o.surucu);
            QCOMPARE(satirlar.cikti.first(), QStringLiteral("OTURUM_SEBEBI: pencere_yok"));
            QVERIFY(satirlar.cikti.at(1).startsWith(QStringLiteral("BAĞLANILAMADI — Velon penceresi açık ama giriş")));
        }
        uygulama();
        Satirlar satirlar;
        r::RaporOturumu o = r::_rapor_oturumu();
        QCOMPARE(o.kod, 0);
        QVERIFY(o.surucu);
        // The gate hands its driver to the caller, who has to release it. The window stays open,
        // and the test's own driver goes on using it.
        r::_birak(o.surucu);
        for (const QString& l : satirlar.cikti) QVERIFY2(!l.startsWith(QLatin1String("OTURUM_SEBEBI")), qPrintable(l));

        // A dropped session is handed back with the login page.
        uygulama();
        // The session is dropped on the site after the page has loaded, so the window still looks
        // logged in and only the next probe finds the login page.
        velon.oturum_koy(VelonOturumu::GirisSayfasi);
        std::unique_ptr<r::Surucu> is = r::_bagli_surucu();
        satirlar.cikti.clear();
        // The driver is passed by reference: on a lost session the call returns the exit code and
        // leaves the pointer empty, so the caller must not use it afterwards.
        QCOMPARE(r::_oturumu_dogrula(is), std::optional<int>(4));
        QVERIFY(!is);
        QVERIFY(satirlar.cikti.contains(QStringLiteral("OTURUM_SEBEBI: dustu_giris_sayfasi")));
        QCOMPARE(satirlar.hata.first(), QStringLiteral("DURDU: Velon oturumu düşmüş (giriş sayfası döndü) — Velon oturumu "
                                                       "düşmüş görünüyor."));
    }

    // A probe that answers during the busy wait lets the job go on at once; one that never
    // answers ends after the (scaled) wait with "cevap_yok" and 4.
    void mesgul_bekle_data() {
        QTest::addColumn<int>("askida");
        QTest::addColumn<bool>("devam");
        // Two requests hang and the third is answered, which gives three probes and two waiting
        // lines. The 1000 of the next row is more than the wait has time for, so no answer comes.
        QTest::newRow("ikinci yoklamada cevap") << 2 << true;
        QTest::newRow("hiç cevap yok") << 1000 << false;
    }
    void mesgul_bekle() {
        QFETCH(int, askida);
        QFETCH(bool, devam);
        tek_sekme(uyg(QStringLiteral("t/m/sayfa.do")));
        askida_kalan = askida;
        std::unique_ptr<r::Surucu> is = r::_bagli_surucu();
        Satirlar satirlar;
        QElapsedTimer t;
        t.start();
        const std::optional<int> kod = r::_oturumu_dogrula(is);
        const QString bekleme = QStringLiteral("  … Velon robotun oturumuna yanıt vermiyor — önceki bir istek sunucuda "
                                               "bekliyor olabilir, bekleniyor");
        if (devam) {
            // No code means the job may go on. The driver then still belongs to the caller, which
            // is why it is released here.
            QVERIFY(!kod);
            QCOMPARE(yoklama_sayisi.load(), 3);
            QCOMPARE(satirlar.cikti.count(bekleme), 2);
            r::_birak(is);
        } else {
            QCOMPARE(kod, std::optional<int>(4));
            // 60 s scaled by 0.2, probes of 5 s each.
            QVERIFY2(t.elapsed() >= 12000, qPrintable(QString::number(t.elapsed())));
            QVERIFY(satirlar.cikti.count(bekleme) >= 2);
            QVERIFY(satirlar.cikti.contains(QStringLiteral("OTURUM_SEBEBI: cevap_yok")));
            QCOMPARE(satirlar.hata.first(), QStringLiteral("DURDU: Velon oturumu 25 sn içinde cevap vermedi — takılmış bir "
                                                           "istek oturumu kilitlemiş olabilir — Velon oturumu düşmüş görünüyor."));
        }
    }
};

// The test has no windows of its own and the browser is a separate process, so an application
// object without GUI is enough. The moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstRaporEkrani)
#include "tst_rapor_ekrani.moc"
