// Settings and data root: defaults, the data-root order, setters with their sentences,
// re-pointing through `uygula`, the shared read-change-write lock.
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/sema.h"
#include "destek/dosya_yardim.h"
#include "destek/gunluk_toplayici.h"
#include "gecici_kok.h"
#include "salt_okunur_klasor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <thread>
#include <vector>

using namespace cekirdek;
using altyapi::Json;

namespace {

QByteArray oku_bayt(const QString& yol) { return test_destek::dosya_oku(yol); }

void yaz_bayt(const QString& yol, const QByteArray& b) { test_destek::dosya_yaz(yol, b); }

// Turns a refusal into text that can be compared. When nothing is thrown the marker is returned,
// which equals no expected sentence, so a refusal that does not come fails the comparison.
// Exceptions of other types are passed on and not hidden.
QString cumle(const std::function<void()>& is) {
    try {
        is();
    } catch (const DegerHatasi& e) {
        return e.cumle();
    }
    return QStringLiteral("<hata yok>");
}

} // namespace

class TstAyarlar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function, also after a failed one. The two hooks belong to
    // the process and not to a test, so a replacement left in place would make later tests fail
    // for no visible reason.
    void cleanup() {
        sema::yer_degistirici_ayarla({});
        ayarlar::yazma_denetcisi_koy({});
    }

    // Nothing has been stored in this fresh root, so the answers here are the built-in defaults.
    void varsayilanlar() {
        GeciciKok kok;
        QCOMPARE(ayarlar::kullanici_dizini(), kok.kullanici_dizini());
        QCOMPARE(ayarlar::AYAR_DOSYASI(), kok.kullanici_dizini() + QStringLiteral("/ayarlar.json"));
        QVERIFY(ayarlar::sunucu_iletisimi());
        QVERIFY(ayarlar::ekstre_sonrasi_calistir());
        QVERIFY(ayarlar::toplu_sonrasi_yz());
        QVERIFY(ayarlar::beyanname_sorguyla_indir());
        QCOMPARE(ayarlar::yedek_dizini(), kok.kullanici_dizini() + QStringLiteral("/Yedekler"));
        QCOMPARE(ayarlar::guncelleme_kaynagi(), QString());
        QCOMPARE(ayarlar::beyanname_klasoru(), QString());
        QCOMPARE(ayarlar::muhasebe_programlari(), QStringList{QStringLiteral("velon")});
        QCOMPARE(ayarlar::ana_sayfa_widgetlari().size(), 8);
        const auto b = ayarlar::buro_odeme();
        QVERIFY(b.iban.isEmpty() && b.alici.isEmpty() && b.goster);
        QVERIFY(!QFileInfo::exists(ayarlar::AYAR_DOSYASI()));  // getters never write
        QCOMPARE(ayarlar::ANA_SAYFA_SABLONLARI().front().etiket, QStringLiteral("Tam Büro Panosu (8)"));
        QStringList basliklar;
        for (const ayarlar::Widget& w : ayarlar::ANA_SAYFA_WIDGETLARI()) basliklar << w.baslik;
        QCOMPARE(basliklar.mid(0, 3), (QStringList{"Fiş · Hareket Ölçüleri", "Beyanname Takibi Özeti", "Müşteri Cari · Tahsilat"}));
    }

    // Walks down the order step by step: an existing folder from the variable, then the saved
    // folder, then the default. A step naming a folder that does not exist is passed over.
    void veri_koku_sirasi() {
        GeciciKok kok;
        const QString kayitli = kok.yol(QStringLiteral("kayitli"));
        QDir().mkpath(kayitli);
        // Stored with the plain writer because `veri_koku_ayarla` refuses a change while the
        // variable decides the root.
        QVERIFY(ayarlar::deger_yaz(QStringLiteral("veri_klasoru"), kayitli.toStdString()));
        // An existing override wins over the saved folder.
        QCOMPARE(ayarlar::veri_koku(), kok.veri_koku());
        QCOMPARE(ayarlar::firmalar_dizini(), kok.firmalar_dizini());
        // An override naming a missing folder is ignored.
        kok.ortam("VELON_VERI_KOKU", kok.yol(QStringLiteral("yok")));
        QCOMPARE(ayarlar::veri_koku(), kayitli);
        // A variable that is set but empty counts the same as one that names no folder.
        kok.ortam("VELON_VERI_KOKU", QString());
        QCOMPARE(ayarlar::veri_koku(), kayitli);
        // A saved folder that vanished falls back to the default; the key stays.
        QDir(kayitli).removeRecursively();
        QCOMPARE(ayarlar::veri_koku(), ayarlar::varsayilan_veri_koku());
        QVERIFY(ayarlar::varsayilan_mi());
        // Falling back changes the answer and not the settings: the user's choice is still stored
        // after its folder has gone.
        QCOMPARE(QString::fromStdString(ayarlar::deger(QStringLiteral("veri_klasoru")).get<std::string>()), kayitli);
    }

    void gelistirme_varsayilani() {
        GeciciKok kok;
        // Removes the variable altogether; the fixture's own root would otherwise win over the
        // default that is tested here.
        kok.ortam("VELON_VERI_KOKU", std::nullopt);
        // Tests run from the build tree: the data root defaults to the program folder.
        QVERIFY(paket::gelistirme_mi());
        QCOMPARE(ayarlar::varsayilan_veri_koku(), paket::KOK());
        QCOMPARE(ayarlar::veri_koku(), paket::KOK());
        // Shows that the program folder found is the real one and not just some existing path.
        QVERIFY(QFileInfo(paket::KOK() + QStringLiteral("/Kurallar")).isDir());
    }

    // With the variable out of the way, follows one change of root from refusal to acceptance and
    // back to the default.
    void veri_koku_ayarla() {
        GeciciKok kok;
        kok.ortam("VELON_VERI_KOKU", std::nullopt);
        const QString eksik = kok.yol(QStringLiteral("yok"));
        QCOMPARE(cumle([&] { ayarlar::veri_koku_ayarla(eksik); }), QStringLiteral("Klasör bulunamadı: %1").arg(eksik));
        // The refusal comes before the settings file is created.
        QVERIFY(!QFileInfo::exists(ayarlar::AYAR_DOSYASI()));

        const QString yeni = kok.yol(QStringLiteral("ofis"));
        QDir().mkpath(yeni);
        // The trailing slash is dropped, so the stored and returned path has one form and later
        // comparisons by text hold.
        QCOMPARE(ayarlar::veri_koku_ayarla(yeni + QStringLiteral("/")), yeni);
        QVERIFY(QFileInfo(yeni + QStringLiteral("/Firmalar")).isDir());
        // Accepting a root includes a trial write in `Firmalar`; the trial file must not stay
        // behind.
        QVERIFY(!QFileInfo::exists(yeni + QStringLiteral("/Firmalar/.yazma_denemesi")));
        QCOMPARE(ayarlar::veri_koku(), yeni);
        QVERIFY(!ayarlar::varsayilan_mi());
        // The paths kept in `paket` follow at once, without a separate call of `uygula`.
        QCOMPARE(paket::motor_koku(), yeni);
        QCOMPARE(paket::FIRMALAR_DIZINI(), yeni + QStringLiteral("/Firmalar"));
        // 0 means that the folder is there and holds no company; a root that does not exist gives
        // -1, as a later test shows.
        QCOMPARE(ayarlar::firma_sayisi(yeni), 0);

        ayarlar::varsayilana_don();
        QCOMPARE(ayarlar::veri_koku(), ayarlar::varsayilan_veri_koku());
        QCOMPARE(paket::motor_koku(), ayarlar::varsayilan_veri_koku());
        // Going back removes the key. Storing the default path instead would tie the user to it
        // even if the default changed.
        QVERIFY(!ayarlar::oku().contains("veri_klasoru"));
    }

    // While VELON_VERI_KOKU decides the root, a change or a return to the default is refused
    // with a sentence naming the variable and its value, before anything is created or stored.
    void ortam_degiskeni_varken_kok_degismez() {
        GeciciKok kok;
        QCOMPARE(ayarlar::ortam_koku(), kok.veri_koku());
        // The path is shown with native separators, so the expected text has to convert it in the
        // same way.
        const QString red =
            QStringLiteral("Veri klasörünü VELON_VERI_KOKU ortam değişkeni belirliyor (değeri: %1). Bu değişken "
                           "tanımlıyken veri klasörü değiştirilemez ve veriler taşınamaz; değiştirmek için programı "
                           "bu değişken olmadan yeniden başlatın.")
                .arg(QDir::toNativeSeparators(kok.veri_koku()));
        QCOMPARE(ayarlar::ortam_kilidi(), red);
        const QString yeni = kok.yol(QStringLiteral("ofis"));
        QDir().mkpath(yeni);
        QCOMPARE(cumle([&] { ayarlar::veri_koku_denetle(yeni); }), red);
        QCOMPARE(cumle([&] { ayarlar::veri_koku_ayarla(yeni); }), red);
        QCOMPARE(cumle([&] { ayarlar::varsayilana_don(); }), red);
        // A passing check of a root creates `Firmalar`, so its absence shows that the variable was
        // looked at first.
        QVERIFY(!QFileInfo::exists(yeni + QStringLiteral("/Firmalar")));
        QVERIFY(!QFileInfo::exists(ayarlar::AYAR_DOSYASI()));
        QCOMPARE(ayarlar::veri_koku(), kok.veri_koku());
        // A variable naming a missing folder, or a blank one, decides nothing and refuses nothing.
        kok.ortam("VELON_VERI_KOKU", kok.yol(QStringLiteral("yok")));
        QCOMPARE(ayarlar::ortam_koku(), QString());
        QCOMPARE(ayarlar::ortam_kilidi(), QString());
        // With a variable that decides nothing, the very same call that was refused above
        // succeeds.
        QCOMPARE(ayarlar::veri_koku_ayarla(yeni), yeni);
        kok.ortam("VELON_VERI_KOKU", QStringLiteral("  "));
        QCOMPARE(ayarlar::ortam_kilidi(), QString());
        ayarlar::varsayilana_don();
        QVERIFY(!ayarlar::oku().contains("veri_klasoru"));
    }

    void yedek_klasoru() {
        GeciciKok kok;
        const QString veri = kok.veri_koku();
        const QString alti = veri + QStringLiteral("/Firmalar/Yedek");
        QDir().mkpath(alti);
        // The sentence has a place for the path, filled below once with the root itself and once
        // with a folder inside it: both are refused.
        const QString ic_metni = QStringLiteral(
            "Yedek klasörü VERİ KLASÖRÜNÜN İÇİNDE olamaz:\n%1\n\nYedeğin işi, veriyi kaybettiğinizde elinizde kalmasıdır; "
            "aynı klasörde durursa ikisi birlikte gider.");
        QCOMPARE(cumle([&] { ayarlar::yedek_dizini_ayarla(veri); }), ic_metni.arg(veri));
        QCOMPARE(cumle([&] { ayarlar::yedek_dizini_ayarla(alti); }), ic_metni.arg(alti));
        QCOMPARE(cumle([&] { ayarlar::yedek_dizini_ayarla(kok.yol(QStringLiteral("yok"))); }),
                 QStringLiteral("Klasör bulunamadı: %1").arg(kok.yol(QStringLiteral("yok"))));
        QVERIFY(!QFileInfo::exists(ayarlar::AYAR_DOSYASI()));

        // A folder beside the data root, even one whose name begins like it, is accepted.
        const QString yan = kok.yol(QStringLiteral("veri_yedek"));
        QDir().mkpath(yan);
        QCOMPARE(ayarlar::yedek_dizini_ayarla(yan), yan);
        QCOMPARE(ayarlar::yedek_dizini(), yan);
        QCOMPARE(paket::YEDEK_DIZINI(), yan);
        // The folder for deleted data has no setting of its own; it moves with the backup folder.
        QCOMPARE(paket::SILINEN_DIZINI(), yan + QStringLiteral("/Silinenler"));

        // A lost parent falls back to the default.
        QVERIFY(ayarlar::deger_yaz(QStringLiteral("yedek_klasoru"), kok.yol(QStringLiteral("yok/Yedek")).toStdString()));
        QCOMPARE(ayarlar::yedek_dizini(), ayarlar::varsayilan_yedek_dizini());
        // The folder itself need not exist yet.
        QVERIFY(ayarlar::deger_yaz(QStringLiteral("yedek_klasoru"), kok.yol(QStringLiteral("Yedek2")).toStdString()));
        QCOMPARE(ayarlar::yedek_dizini(), kok.yol(QStringLiteral("Yedek2")));
        ayarlar::yedek_varsayilana_don();
        QCOMPARE(paket::YEDEK_DIZINI(), ayarlar::varsayilan_yedek_dizini());
    }

    void belge_klasorleri() {
        GeciciKok kok;
        // Two levels are absent, and the setter makes both. Document folders are created on
        // demand, unlike the data root and the update source, which must exist already.
        const QString b = kok.yol(QStringLiteral("a/Beyannameler"));
        QCOMPARE(ayarlar::beyanname_klasoru_ayarla(b), b);
        QVERIFY(QFileInfo(b).isDir());
        QCOMPARE(ayarlar::beyanname_klasoru(), b);
        // Blank text means "no folder": the key is removed and not stored as an empty string.
        QCOMPARE(ayarlar::beyanname_klasoru_ayarla(QStringLiteral("  ")), QString());
        QVERIFY(!ayarlar::oku().contains("beyanname_klasoru"));
        QCOMPARE(ayarlar::musteri_listesi_klasoru_ayarla(kok.yol(QStringLiteral("M"))), kok.yol(QStringLiteral("M")));
        QDir(kok.yol(QStringLiteral("M"))).removeRecursively();
        QCOMPARE(ayarlar::musteri_listesi_klasoru(), kok.yol(QStringLiteral("M")));  // parent still there
        // The update source is only read from, so a path that does not exist is refused instead of
        // being created.
        QCOMPARE(cumle([&] { ayarlar::guncelleme_kaynagi_ayarla(kok.yol(QStringLiteral("Kur"))); }),
                 QStringLiteral("Klasör bulunamadı: %1").arg(kok.yol(QStringLiteral("Kur"))));
        QDir().mkpath(kok.yol(QStringLiteral("Kur")));
        // Spaces around a pasted path are trimmed before the folder is looked for.
        QCOMPARE(ayarlar::guncelleme_kaynagi_ayarla(QStringLiteral(" ") + kok.yol(QStringLiteral("Kur")) + QStringLiteral(" ")),
                 kok.yol(QStringLiteral("Kur")));
        QCOMPARE(ayarlar::guncelleme_kaynagi(), kok.yol(QStringLiteral("Kur")));
        QCOMPARE(ayarlar::guncelleme_kaynagi_ayarla(QString()), QString());
        QVERIFY(!ayarlar::oku().contains("guncelleme_kaynagi"));
    }

    void anahtarlar() {
        GeciciKok kok;
        // The setter returns the value now in force, so storing false is seen here as a false
        // result.
        QVERIFY(!ayarlar::sunucu_iletisimi_ayarla(false));
        QVERIFY(!ayarlar::sunucu_iletisimi());
        QVERIFY(!ayarlar::toplu_sonrasi_yz_ayarla(false));
        // Writing two switches leaves the third at its default: a setter changes its own key only.
        QVERIFY(ayarlar::ekstre_sonrasi_calistir());
        QCOMPARE(ayarlar::oku()["sunucu_iletisimi"], Json(false));
    }

    void basit_gorunum_ilk_kurulum() {
        {
            // The first question decides and stores the answer. A root with neither settings nor
            // companies is a first installation and gets the simple view; the stored value then
            // holds even when a company appears, as the following lines check.
            GeciciKok kok;
            QVERIFY(ayarlar::basit_gorunum());
            QCOMPARE(ayarlar::oku()["basit_gorunum"], Json(true));
            // A company added later does not turn it off.
            QDir().mkpath(kok.firmalar_dizini() + QStringLiteral("/ACME"));
            QVERIFY(ayarlar::basit_gorunum());
        }
        {
            // Another setting stored earlier shows that the program has been in use, so the root
            // is no first installation although it holds no company.
            GeciciKok kok;
            QVERIFY(ayarlar::sunucu_iletisimi_ayarla(true));
            QVERIFY(!ayarlar::basit_gorunum());
            QCOMPARE(ayarlar::oku()["basit_gorunum"], Json(false));
        }
        {
            GeciciKok kok;
            QDir().mkpath(kok.firmalar_dizini() + QStringLiteral("/ACME"));
            // Folders that begin with a dot are not companies, so the count stays at 1.
            QDir().mkpath(kok.firmalar_dizini() + QStringLiteral("/.gizli"));
            QCOMPARE(ayarlar::firma_sayisi(kok.veri_koku()), 1);
            // -1 tells a root that cannot be read from an existing one without companies, which
            // gives 0.
            QCOMPARE(ayarlar::firma_sayisi(kok.yol(QStringLiteral("yok"))), -1);
            // Without a settings file, an existing company alone is enough to rule out a first
            // installation.
            QVERIFY(!ayarlar::basit_gorunum());
        }
    }

    void buro_odeme() {
        GeciciKok kok;
        // The IBAN is stored without spaces and in capitals. In the name, outer spaces go and
        // inner runs shrink to a single space.
        auto b = ayarlar::buro_odeme_ayarla(QStringLiteral("tr12 0006 2000 1234 5678 9012 34"),
                                            QStringLiteral("  Ahmet   Yılmaz  Mali  Müşavirlik "));
        QCOMPARE(b.iban, QStringLiteral("TR120006200012345678901234"));
        QCOMPARE(b.alici, QStringLiteral("Ahmet Yılmaz Mali Müşavirlik"));
        QVERIFY(b.goster);
        QVERIFY(!ayarlar::buro_odeme_goster_ayarla(false));
        QVERIFY(!ayarlar::buro_odeme().goster);
        // A name of 100 characters is cut to 80 without an error.
        b = ayarlar::buro_odeme_ayarla(QStringLiteral("TR120006200012345678901234"), QString(100, QLatin1Char('a')));
        QCOMPARE(b.alici.size(), 80);
        QVERIFY(!b.goster);  // the earlier choice stays
        const QString iban_hatasi = QStringLiteral("IBAN 'TR' ile başlayan 26 karakter olmalı (ör. TR12 0006 2000 1234 5678 9012 34).");
        // One digit short: 25 characters instead of 26. The next call has the right length but
        // another country code, and both get the same sentence.
        QCOMPARE(cumle([] { ayarlar::buro_odeme_ayarla(QStringLiteral("TR12000620001234567890123"), QStringLiteral("x")); }),
                 iban_hatasi);
        QCOMPARE(cumle([] { ayarlar::buro_odeme_ayarla(QStringLiteral("DE120006200012345678901234"), QStringLiteral("x")); }),
                 iban_hatasi);
        // A valid IBAN needs an account holder; a name made of spaces counts as none.
        QCOMPARE(cumle([] { ayarlar::buro_odeme_ayarla(QStringLiteral("TR120006200012345678901234"), QStringLiteral("  ")); }),
                 QStringLiteral("Alıcı adını (hesap sahibini) yazın."));
        // Emptying both fields removes the whole entry. The choice to hide it, made earlier, goes
        // with it, so `goster` is true again.
        b = ayarlar::buro_odeme_ayarla(QString(), QStringLiteral(" "));
        QVERIFY(b.iban.isEmpty() && b.alici.isEmpty() && b.goster);
        QVERIFY(!ayarlar::oku().contains("buro_odeme"));
        // Without an account there is nothing to show: the setter answers false even though true
        // was asked, and it must not create an entry holding the switch alone.
        QVERIFY(!ayarlar::buro_odeme_goster_ayarla(true));
        QVERIFY(!ayarlar::oku().contains("buro_odeme"));
        // Grouping in fours leaves a last group of two, since 26 = 6 × 4 + 2. Lower case is raised
        // here as well.
        QCOMPARE(ayarlar::iban_bicimle(QStringLiteral("tr120006200012345678901234")),
                 QStringLiteral("TR12 0006 2000 1234 5678 9012 34"));
    }

    void ebeyan_zamanlama() {
        GeciciKok kok;
        auto z = ayarlar::ebeyan_api_zamanlama();
        QCOMPARE(z.kip, QStringLiteral("kapali"));
        QCOMPARE(z.bas, 8);
        // Written past the setter to show that reading repairs bad values: an unknown mode becomes
        // "kapali", hour 30 is limited to 23, the absent end hour takes its default of 20, and an
        // interval of 0 is raised to 1.
        QVERIFY(ayarlar::deger_yaz(QStringLiteral("ebeyan_api"), Json{{"kip", "haftalik"}, {"bas", 30}, {"aralik", 0}}));
        z = ayarlar::ebeyan_api_zamanlama();
        QCOMPARE(z.kip, QStringLiteral("kapali"));
        QCOMPARE(z.bas, 23);
        QCOMPARE(z.bit, 20);
        QCOMPARE(z.aralik, 1);
        // A number given as text is not converted, so "7" gives the default of 8 and not 7. The
        // end hour may go up to 24, one more than the start hour, and an interval of 2.5 is
        // rounded to 3.
        QVERIFY(ayarlar::deger_yaz(QStringLiteral("ebeyan_api"), Json{{"bas", "7"}, {"bit", 99}, {"aralik", 2.5}}));
        z = ayarlar::ebeyan_api_zamanlama();
        QCOMPARE(z.bas, 8);
        QCOMPARE(z.bit, 24);
        QCOMPARE(z.aralik, 3);
        // `std::nullopt` leaves a field as it was: the end hour is still the 24 that 99 was
        // limited to. The new interval of 40 is limited to 24.
        z = ayarlar::ebeyan_api_zamanlama_ayarla(QStringLiteral("saatlik"), std::nullopt, std::nullopt, 40,
                                                 QStringLiteral("2026-12-15 06:00:00"));
        QCOMPARE(z.kip, QStringLiteral("saatlik"));
        QCOMPARE(z.bit, 24);
        QCOMPARE(z.aralik, 24);
        QCOMPARE(z.son, QStringLiteral("2026-12-15 06:00:00"));
    }

    void programlar() {
        GeciciKok kok;
        // The result comes in the program's own order and not in the order of the call.
        QCOMPARE(ayarlar::muhasebe_programlari_ayarla({QStringLiteral("eta"), QStringLiteral("logo")}),
                 (QStringList{QStringLiteral("logo"), QStringLiteral("eta")}));
        // Choosing programs does not change which one produces the output; the chosen ones are
        // reported as waiting for theirs.
        QCOMPARE(ayarlar::uretim_programi(), QStringLiteral("velon"));
        QCOMPARE(ayarlar::uretimi_bekleyen_programlar(), (QStringList{QStringLiteral("logo"), QStringLiteral("eta")}));
        // Unknown names are dropped. As nothing remains, the default returns and the key is
        // removed, so an empty choice of programs is never stored.
        QCOMPARE(ayarlar::muhasebe_programlari_ayarla({QStringLiteral("sap")}), QStringList{QStringLiteral("velon")});
        QVERIFY(!ayarlar::oku().contains("muhasebe_programlari"));
        // A name that is not in the list is shown in capitals.
        QCOMPARE(ayarlar::program_adi(QStringLiteral("sap")), QStringLiteral("SAP"));
        // Turkish capitals are needed here: the usual conversion turns "i" into "I", while the
        // expected form has the dotted "İ".
        QCOMPARE(ayarlar::program_adi_buyuk(QStringLiteral("zirve")), QStringLiteral("ZİRVE"));
        QCOMPARE(ayarlar::program_adi_buyuk(QStringLiteral("mikro")), QStringLiteral("MİKRO"));
        QCOMPARE(ayarlar::uretim_programi_adi(), QStringLiteral("Velon"));
    }

    void widgetlar() {
        GeciciKok kok;
        // The unknown name and the second "beyanname" are dropped; what remains keeps the order of
        // first appearance in the call.
        QCOMPARE(ayarlar::ana_sayfa_widgetlari_ayarla({QStringLiteral("beyanname"), QStringLiteral("yok"),
                                                      QStringLiteral("fis_ozeti"), QStringLiteral("beyanname")}),
                 (QStringList{QStringLiteral("beyanname"), QStringLiteral("fis_ozeti")}));
        QCOMPARE(ayarlar::ana_sayfa_widget_gizle(QStringLiteral("beyanname")), QStringList{QStringLiteral("fis_ozeti")});
        QCOMPARE(ayarlar::ana_sayfa_widgetlari(), QStringList{QStringLiteral("fis_ozeti")});
        // In contrast to the accounting programs, a list with nothing valid in it is stored as
        // empty and does not bring the default back.
        QCOMPARE(ayarlar::ana_sayfa_widgetlari_ayarla({QStringLiteral("yok")}), QStringList());
        QCOMPARE(ayarlar::ana_sayfa_widgetlari(), QStringList());
        // An empty list is the user's "everything off" and stays so; hiding the last one too.
        QCOMPARE(ayarlar::ana_sayfa_widgetlari_ayarla({QStringLiteral("fis_ozeti")}),
                 QStringList{QStringLiteral("fis_ozeti")});
        QCOMPARE(ayarlar::ana_sayfa_widget_gizle(QStringLiteral("fis_ozeti")), QStringList());
        QCOMPARE(ayarlar::ana_sayfa_widgetlari(), QStringList());
        QVERIFY(ayarlar::oku().contains("ana_sayfa_widgetlari"));
        // `std::nullopt` is the way back to the default: it removes the key, while an empty list
        // keeps it.
        QCOMPARE(ayarlar::ana_sayfa_widgetlari_ayarla(std::nullopt).size(), 8);
        QVERIFY(!ayarlar::oku().contains("ana_sayfa_widgetlari"));
    }

    void bozuk_dosya_varsayilan_verir() {
        GeciciKok kok;
        // The text breaks off in the middle of a value. The getter must answer with the default
        // true and not with the half-read false.
        yaz_bayt(ayarlar::AYAR_DOSYASI(), "{\"sunucu_iletisimi\": fal");
        QVERIFY(ayarlar::sunucu_iletisimi());
        QVERIFY(ayarlar::ekstre_sonrasi_calistir_ayarla(false) == false);
        // The new file holds just the changed key and the schema number; nothing is rescued from
        // the damaged text, which is set aside in `.Eski`.
        QCOMPARE(ayarlar::oku(), (Json{{"ekstre_sonrasi_calistir", false}, {"_sema", 1}}));
        QCOMPARE(QDir(kok.kullanici_dizini() + QStringLiteral("/.Eski")).entryList(QDir::Files).size(), 1);
    }

    // A settings file that does not parse is parsed once while it stays the same: getters
    // after the first ask no parser (each failed parse logs its reason once). Other bytes are
    // parsed again, and a write, which reads the file itself before it replaces it, leaves a
    // file that reads.
    void bozuk_dosya_bir_kez_cozulur() {
        GeciciKok kok;
        const QString iz = QStringLiteral("JSON olarak okunamadı");
        // The readable part at the start says false, so a getter that answers true shows that
        // nothing is taken from a file that fails later on.
        const QByteArray bozuk = "{\"sunucu_iletisimi\": false, \"x\": " + QByteArray(100000, '[');
        yaz_bayt(ayarlar::AYAR_DOSYASI(), bozuk);
        test_destek::GunlukToplayici gunluk;
        // Twenty questions for a key, the switch and the whole content lead to one log line,
        // because the failed result is remembered as well.
        for (int i = 0; i < 20; ++i) QCOMPARE(ayarlar::deger(QStringLiteral("x")), Json());
        QVERIFY(ayarlar::sunucu_iletisimi());
        QCOMPARE(ayarlar::oku(), Json::object());
        QCOMPARE(gunluk.say(iz), 1);
        QCOMPARE(oku_bayt(ayarlar::AYAR_DOSYASI()), bozuk);  // reading never changes the file

        // One more byte makes it another file, so it is parsed once more, and the second getter
        // uses the remembered result again.
        yaz_bayt(ayarlar::AYAR_DOSYASI(), bozuk + "]");
        QVERIFY(ayarlar::sunucu_iletisimi());
        QVERIFY(ayarlar::sunucu_iletisimi());
        QCOMPARE(gunluk.say(iz), 2);

        // The writer does not rely on the remembered result; it reads the file itself under the
        // lock, which accounts for the third log line.
        QVERIFY(ayarlar::deger_yaz(QStringLiteral("x"), 5));
        QCOMPARE(gunluk.say(iz), 3);
        QCOMPARE(ayarlar::deger(QStringLiteral("x")), Json(5));
        QCOMPARE(gunluk.say(iz), 3);

        // The same bytes as the first damaged file, written anew, are parsed again as well.
        yaz_bayt(ayarlar::AYAR_DOSYASI(), bozuk);
        QCOMPARE(ayarlar::deger(QStringLiteral("x")), Json());
        QCOMPARE(ayarlar::deger(QStringLiteral("x")), Json());
        QCOMPARE(gunluk.say(iz), 4);
    }

    // A settings file nested 200,000 deep is an unreadable file like any other: a setter
    // sets it aside and writes the change instead of exhausting the stack.
    void derin_dosya_ayarlayiciyi_durdurmaz() {
        GeciciKok kok;
        // The brackets are balanced, so the text is correct JSON and its depth alone makes it
        // unreadable.
        const QByteArray icerik = "{\"a\": " + QByteArray(200000, '[') + QByteArray(200000, ']') + "}";
        yaz_bayt(ayarlar::AYAR_DOSYASI(), icerik);
        QVERIFY(ayarlar::deger_yaz(QStringLiteral("x"), 1));
        QCOMPARE(ayarlar::oku(), (Json{{"x", 1}, {"_sema", 1}}));
        const QDir eski(kok.kullanici_dizini() + QStringLiteral("/.Eski"));
        const QStringList kopyalar = eski.entryList(QDir::Files);
        QCOMPARE(kopyalar.size(), 1);
        // The set-aside copy must equal the original byte for byte, so that nothing the user had
        // is lost.
        QCOMPARE(oku_bayt(eski.filePath(kopyalar[0])), icerik);
    }

    void yeni_surum_dosyasi_degismez() {
        GeciciKok kok;
        // Schema 2 is above the 1 that the program writes. Such a file is still read, so false is
        // honoured, but it is never written over, because that could drop entries this program
        // does not know.
        const QByteArray icerik = "{\"_sema\": 2, \"sunucu_iletisimi\": false}";
        yaz_bayt(ayarlar::AYAR_DOSYASI(), icerik);
        QVERIFY(!ayarlar::sunucu_iletisimi());
        QVERIFY(ayarlar::sunucu_iletisimi_ayarla(true));  // the change is lost, no error
        QCOMPARE(oku_bayt(ayarlar::AYAR_DOSYASI()), icerik);
        // The named setter above gives back the requested value even though nothing was stored;
        // the plain writer tells the difference by returning false.
        QVERIFY(!ayarlar::deger_yaz(QStringLiteral("x"), 1));
    }

    // A real read-only disk: the refusal names the reason as a Turkish sentence, whether the
    // `Firmalar` folder must be made or is there already.
    void salt_okunur_klasor_data() {
        QTest::addColumn<QString>("baglanan");  // below the chosen root
        QTest::addColumn<QString>("neden");
        // With an empty name the chosen root itself is read-only, so `Firmalar` cannot be made. In
        // the second row the folder exists and is read-only, so it is the trial write that fails,
        // and the sentence lacks its first part.
        QTest::newRow("klasör yapılamaz") << QString() << "Klasör oluşturulamadı: Disk salt okunur; buraya yazılamaz.";
        QTest::newRow("klasör var, yazılamaz") << "Firmalar" << "Disk salt okunur; buraya yazılamaz.";
    }
    void salt_okunur_klasor() {
        QFETCH(QString, baglanan);
        QFETCH(QString, neden);
        GeciciKok kok;
        // Without this, the refusal because of the variable would come first and the disk would
        // never be tried.
        kok.ortam("VELON_VERI_KOKU", std::nullopt);
        ayarlar::uygula();
        const QString secilen = kok.yol(QStringLiteral("ofis"));
        QDir().mkpath(secilen);
        SALT_OKUNUR_KLASOR(ro, QDir(secilen).filePath(baglanan));
        const QString firmalar = QDir::toNativeSeparators(secilen + QStringLiteral("/Firmalar"));
        QCOMPARE(cumle([&] { ayarlar::veri_koku_ayarla(secilen); }),
                 QStringLiteral("Bu klasöre yazılamıyor:\n%1\n\n%2").arg(firmalar, neden));
        QVERIFY(!QFileInfo::exists(ayarlar::AYAR_DOSYASI()));
        // This folder lies below `Firmalar` and cannot be created in either row, so the sentence
        // is the same for both.
        const QString belge = QDir(secilen).filePath(QStringLiteral("Firmalar/Beyannameler"));
        QCOMPARE(cumle([&] { ayarlar::beyanname_klasoru_ayarla(belge); }),
                 QStringLiteral("Bu klasöre yazılamıyor:\n%1\n\nKlasör oluşturulamadı: %2")
                     .arg(QDir::toNativeSeparators(belge), QStringLiteral("Disk salt okunur; buraya yazılamaz.")));
        // A folder that was refused must not be stored either.
        QCOMPARE(ayarlar::beyanname_klasoru(), QString());
    }

    void veri_koku_denetimi_bir_sey_saklamaz() {
        GeciciKok kok;
        kok.ortam("VELON_VERI_KOKU", std::nullopt);
        ayarlar::uygula();
        const QString once = paket::motor_koku();
        const QString yeni = kok.yol(QStringLiteral("ofis"));
        QDir().mkpath(yeni);
        // The write test of the new root fails: refused with the folder and the reason.
        ayarlar::yazma_denetcisi_koy([](const QString& k) {
            return k.endsWith(QStringLiteral("/ofis/Firmalar")) ? QStringLiteral("Erişim engellendi") : QString();
        });
        QCOMPARE(cumle([&] { ayarlar::veri_koku_denetle(yeni); }),
                 QStringLiteral("Bu klasöre yazılamıyor:\n%1/Firmalar\n\nErişim engellendi").arg(yeni));
        QCOMPARE(cumle([&] { ayarlar::veri_koku_ayarla(yeni); }),
                 QStringLiteral("Bu klasöre yazılamıyor:\n%1/Firmalar\n\nErişim engellendi").arg(yeni));
        QVERIFY(!QFileInfo::exists(ayarlar::AYAR_DOSYASI()));
        // The refused root must not have reached the paths in use.
        QCOMPARE(paket::motor_koku(), once);
        // Missing folder.
        QCOMPARE(cumle([&] { ayarlar::veri_koku_denetle(kok.yol(QStringLiteral("yok"))); }),
                 QStringLiteral("Klasör bulunamadı: %1").arg(kok.yol(QStringLiteral("yok"))));
        QVERIFY(!QFileInfo::exists(kok.yol(QStringLiteral("yok"))));
        // Passing: the root comes back absolute, `Firmalar` stays created, nothing is stored.
        ayarlar::yazma_denetcisi_koy({});
        // The "/./" is cleaned away, so the caller gets the path in the form in which it would be
        // stored.
        QCOMPARE(ayarlar::veri_koku_denetle(yeni + QStringLiteral("/./")), yeni);
        QVERIFY(QFileInfo(yeni + QStringLiteral("/Firmalar")).isDir());
        QVERIFY(!QFileInfo::exists(yeni + QStringLiteral("/Firmalar/.yazma_denemesi")));
        QVERIFY(!QFileInfo::exists(ayarlar::AYAR_DOSYASI()));
        QCOMPARE(paket::motor_koku(), once);
        // The check alone changes nothing: the default root is still in force after it passed.
        QVERIFY(ayarlar::varsayilan_mi());
    }

    void okunamayan_dosya_silinmez() {
        GeciciKok kok;
        kok.ortam("VELON_VERI_KOKU", std::nullopt);
        // The settings file exists but cannot be opened right now.
        QDir().mkpath(ayarlar::AYAR_DOSYASI());
        QVERIFY(!ayarlar::deger_yaz(QStringLiteral("a"), 1));
        const QString yeni = kok.yol(QStringLiteral("ofis"));
        QDir().mkpath(yeni);
        const QString once = paket::motor_koku();
        // The root itself is fine, so the refusal comes from saving; it must be raised before the
        // new root is applied.
        QVERIFY(cumle([&] { ayarlar::veri_koku_ayarla(yeni); }).startsWith(QStringLiteral("Ayarlar kaydedilemedi: ")));
        QCOMPARE(paket::motor_koku(), once);  // nothing applied
        QVERIFY(QFileInfo(ayarlar::AYAR_DOSYASI()).isDir());
        // The settings path exists even though it cannot be read, so this does not count as a
        // first installation.
        QVERIFY(!ayarlar::basit_gorunum());
    }

    void yazilamayan_ayar_uygulanmaz() {
        GeciciKok kok;
        kok.ortam("VELON_VERI_KOKU", std::nullopt);
        ayarlar::uygula();
        QCOMPARE(ayarlar::sunucu_iletisimi_ayarla(false), false);
        const QByteArray once = oku_bayt(ayarlar::AYAR_DOSYASI());
        // Makes the last step of a write fail, the one that puts the finished file in place of the
        // old one. The file on disk must then stay whole.
        sema::yer_degistirici_ayarla([](const QString&, const QString&) {
            return sema::YerDegistirmeSonucu{QStringLiteral("disk dolu"), false};
        });
        const QString yeni = kok.yol(QStringLiteral("ofis"));
        QDir().mkpath(yeni);
        const QString firmalar_once = paket::FIRMALAR_DIZINI();
        // The user gets the path of the settings file and what to do; the inner reason "disk dolu"
        // is not part of this sentence.
        QCOMPARE(cumle([&] { ayarlar::veri_koku_ayarla(yeni); }),
                 QStringLiteral("Ayarlar kaydedilemedi: ayar dosyasına yazılamadı (%1). Klasörün yazılabilir olduğunu "
                                "denetleyip yeniden deneyin.")
                     .arg(ayarlar::AYAR_DOSYASI()));
        // Saving comes before applying. In the reverse order the program would work in a root that
        // is forgotten at the next start.
        QCOMPARE(paket::FIRMALAR_DIZINI(), firmalar_once);
        QCOMPARE(oku_bayt(ayarlar::AYAR_DOSYASI()), once);
        QVERIFY(cumle([] { ayarlar::sunucu_iletisimi_ayarla(true); }).startsWith(QStringLiteral("Ayarlar kaydedilemedi")));
        sema::yer_degistirici_ayarla({});
        // With the real replacement back in place, the getter still gives the false stored before
        // the failed write.
        QVERIFY(!ayarlar::sunucu_iletisimi());
    }

    void sekiz_is_parcacigi_anahtar_kaybetmez() {
        GeciciKok kok;
        std::vector<std::thread> iscler;
        // Each thread writes a key of its own into the one file. A write reads the whole file,
        // changes a key and writes it back, so without a common lock a thread would restore an old
        // copy and wipe out another's key.
        for (int t = 0; t < 8; ++t)
            iscler.emplace_back([t] {
                for (int i = 0; i < 25; ++i)
                    ayarlar::deger_yaz(QStringLiteral("anahtar_%1").arg(t), Json{{"tur", i}});
            });
        for (auto& i : iscler) i.join();
        const Json v = ayarlar::oku();
        // The last round is i = 24, so this value shows that no later write was undone by an older
        // copy.
        for (int t = 0; t < 8; ++t) QCOMPARE(v[QStringLiteral("anahtar_%1").arg(t).toStdString()]["tur"], Json(24));

        // The named setters share the same lock.
        std::vector<std::thread> ayarcilar;
        // The last round is i = 19, which is odd, so both switches must end as false.
        ayarcilar.emplace_back([] { for (int i = 0; i < 20; ++i) ayarlar::sunucu_iletisimi_ayarla(i % 2 == 0); });
        ayarcilar.emplace_back([] { for (int i = 0; i < 20; ++i) ayarlar::toplu_sonrasi_yz_ayarla(i % 2 == 0); });
        ayarcilar.emplace_back([] { for (int i = 0; i < 20; ++i) ayarlar::muhasebe_programlari_ayarla({QStringLiteral("logo")}); });
        // The values 0 to 19 lie within the allowed start hours, so the final 19 is stored without
        // being limited.
        ayarcilar.emplace_back([] { for (int i = 0; i < 20; ++i) ayarlar::ebeyan_api_zamanlama_ayarla(QStringLiteral("gunluk"), i); });
        ayarcilar.emplace_back([] {
            for (int i = 0; i < 20; ++i) ayarlar::buro_odeme_ayarla(QStringLiteral("TR120006200012345678901234"), QStringLiteral("Ofis"));
        });
        for (auto& i : ayarcilar) i.join();
        QVERIFY(!ayarlar::sunucu_iletisimi());
        QVERIFY(!ayarlar::toplu_sonrasi_yz());
        QCOMPARE(ayarlar::muhasebe_programlari(), QStringList{QStringLiteral("logo")});
        QCOMPARE(ayarlar::ebeyan_api_zamanlama().bas, 19);
        QCOMPARE(ayarlar::buro_odeme().alici, QStringLiteral("Ofis"));
        const Json son = ayarlar::oku();
        // The keys of the first wave must have outlived the named setters too, which they would
        // not if one of those wrote without the lock.
        for (int t = 0; t < 8; ++t) QVERIFY(son.contains(QStringLiteral("anahtar_%1").arg(t).toStdString()));
    }

    // Works on the path text alone: the folders do not exist here and no temporary root is needed.
    // The second path has an apostrophe and a Turkish suffix after the service name and must be
    // recognised all the same.
    void bulut_uyarisi() {
        QVERIFY(ayarlar::bulut_uyarisi(QStringLiteral("C:/Users/x/OneDrive/Kalemto")).startsWith(QStringLiteral("Veriler bulut klasöründe")));
        QVERIFY(ayarlar::bulut_uyarisi(QStringLiteral("G:/Drive'ım/Ofis")).size() > 0);
        QCOMPARE(ayarlar::bulut_uyarisi(QStringLiteral("D:/Ofis")), QString());
    }
};

// No display is needed, as a core application is enough. The generated meta-object code has to be
// included after the class, because the class is defined in this source file.
QTEST_GUILESS_MAIN(TstAyarlar)
#include "tst_ayarlar.moc"
