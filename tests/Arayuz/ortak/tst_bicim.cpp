// The look and the shared formats: amounts, dates, shortened texts, the font loader, the style
// sheet on real offscreen widgets, glyph icons, the emblem and the program icon.
#include "Arayuz/kabuk/uygulama.h"
#include "Arayuz/ortak/bicim.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "gunluk_toplayici.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QHeaderView>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QtTest/QtTest>

#include <cmath>
#include <limits>

using namespace arayuz;
namespace b = arayuz::bicim;

namespace {

// Ends in a slash because file names are appended to it directly. The font tests copy real fonts
// from here, so on a machine without them kopyala returns false and those tests fail at their
// QVERIFY.
const QString DEJAVU = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

// Families of the application fonts registered so far, by registration id.
QMap<int, QStringList> uygulama_fontlari() {
    // Probes registration ids one by one, since QFontDatabase has no call that lists them; an id
    // that is not in use gives an empty list. Keying by id keeps two files of the same family
    // apart, which the font loading test depends on.
    QMap<int, QStringList> m;
    for (int i = 0; i < 2000; ++i) {
        const QStringList a = QFontDatabase::applicationFontFamilies(i);
        if (!a.isEmpty()) m.insert(i, a);
    }
    return m;
}

// Creates the parent folders first, because QFile::copy does not. The copy also refuses to
// overwrite, so a target that already exists gives false. A failed mkpath is not reported by
// itself but shows up as a failed copy.
bool kopyala(const QString& kaynak, const QString& hedef) {
    QDir().mkpath(QFileInfo(hedef).absolutePath());
    return QFile::copy(kaynak, hedef);
}

// fromRgba keeps the alpha channel, which the icon and emblem tests read; the plain QColor(QRgb)
// constructor would make every pixel opaque. The coordinates must lie inside the image.
QColor renk(const QImage& r, int x, int y) { return QColor::fromRgba(r.pixel(x, y)); }

// Counts the polish calls a widget's style receives.
class SayanStil : public QProxyStyle {
public:
    // Reset by the test after the style is installed, so that it counts just the calls made from
    // then on.
    int cila = 0;
    // Counts the widget overload alone; the palette and application overloads stay reachable
    // through the using declaration and are not counted. The call is passed on so that the widget
    // still gets its normal look.
    void polish(QWidget* w) override {
        ++cila;
        QProxyStyle::polish(w);
    }
    using QProxyStyle::polish;
};

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds a slot once per row of
// its "_data" partner. The slots share one QApplication, so its style sheet and the registered
// fonts carry over from one slot to the next; a slot that clears the sheet has to put it back.
class TstBicim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the widgets built later are drawn with the program's
    // sheet. gorunum_kurulumu removes it for a while and restores it at its end.
    void initTestCase() { qApp->setStyleSheet(b::STIL); }

    // ---- Text formats ----
    void para_data() {
        // The column is a QVariant so that one table can hold a missing value, text, whole
        // numbers, doubles and a truth value.
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("değer yok") << QVariant() << "";
        QTest::newRow("boş metin") << QVariant(QString()) << "";
        QTest::newRow("boş metin 2") << QVariant(QStringLiteral("")) << "";
        QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << "";
        // Text is read with a dot as the decimal sign: "12.5" becomes "12,50", while "1,5" is not
        // a number here and gives empty text.
        QTest::newRow("virgüllü metin") << QVariant(QStringLiteral("1,5")) << "";
        QTest::newRow("boşluklu metin") << QVariant(QStringLiteral(" 7 ")) << "7,00";
        QTest::newRow("noktalı metin") << QVariant(QStringLiteral("12.5")) << "12,50";
        // The sign of a negative zero must not reach the screen as "-0,00".
        QTest::newRow("eksi sıfır") << QVariant(-0.0) << "0,00";
        QTest::newRow("sıfır") << QVariant(0) << "0,00";
        // Rounding works on the stored binary value. 1.005 and 2.675 are stored slightly below
        // what is written, so they go down to 1,00 and 2,67. 0.125 is stored exactly, and its tie
        // goes to the even digit: 0,12. Code that rounds halves up, or scales by 100 first, can
        // break these rows.
        QTest::newRow("1.005 yarının altında") << QVariant(1.005) << "1,00";
        QTest::newRow("0.125 tam yarı") << QVariant(0.125) << "0,12";
        QTest::newRow("2.675") << QVariant(2.675) << "2,67";
        QTest::newRow("milyon") << QVariant(1234567.891) << "1.234.567,89";
        QTest::newRow("eksi binlik") << QVariant(-1234.5) << "-1.234,50";
        QTest::newRow("tam sayı") << QVariant(qint64(1500)) << "1.500,00";
        // Values that are not finite give empty text, whether they arrive as a double or, like the
        // "nan" row below, as text.
        QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "";
        QTest::newRow("sonsuz") << QVariant(std::numeric_limits<double>::infinity()) << "";
        QTest::newRow("metin nan") << QVariant(QStringLiteral("nan")) << "";
        // A QVariant would convert true to 1, so the type has to be checked before the conversion
        // or this row would print "1,00".
        QTest::newRow("doğruluk değeri") << QVariant(true) << "";
    }
    void para() {
        QFETCH(QVariant, deger);
        QFETCH(QString, beklenen);
        QCOMPARE(b::para(deger), beklenen);
        // The double rows run again through the plain double and the optional overload, so the
        // three entry points have to agree, also on NaN and negative zero. The integer rows go
        // through the QVariant overload alone.
        if (deger.typeId() == QMetaType::Double) {
            QCOMPARE(b::para(deger.toDouble()), beklenen);
            QCOMPARE(b::para(std::optional<double>(deger.toDouble())), beklenen);
        }
        // An invalid QVariant has no QString type, so the first row skips this; the null and the
        // empty text rows do not.
        if (deger.typeId() == QMetaType::QString) QCOMPARE(b::para(deger.toString()), beklenen);
    }
    // QCOMPARE treats a null and an empty QString as equal, so these lines check that the text is
    // empty, not that it is null.
    void para_degeri_yok() {
        QCOMPARE(b::para(std::optional<double>()), QString());
        QCOMPARE(b::para(""), QString());
    }

    void kisalt_data() {
        // n is the length of the result with the ellipsis included: "abcdef" at 4 keeps three
        // letters and adds "…", while "abcd" already fits and comes back unchanged.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("altı harf 4'e") << "abcdef" << 4 << "abc…";
        QTest::newRow("dört harf 4'e") << "abcd" << 4 << "abcd";
        QTest::newRow("beş harf 4'e") << "abcde" << 4 << "abc…";
        QTest::newRow("değer yok") << QString() << 4 << "";
        QTest::newRow("Türkçe harfler") << "Çığşöü" << 4 << "Çığ…";
        // Length is counted in whole characters, not UTF-16 units. The text has 4 characters but 7
        // units; at n = 3 two characters are kept, "a" and one emoji. Cutting after two units
        // would leave half a surrogate pair.
        QTest::newRow("vekil çiftli karakter bölünmez") << "a😀😀😀" << 3 << "a😀…";
        QTest::newRow("n 1") << "ab" << 1 << "…";
        // An n below 1 is raised to 1, which leaves room for the ellipsis alone.
        QTest::newRow("n 0 en az 1 sayılır") << "ab" << 0 << "…";
    }
    void kisalt() {
        QFETCH(QString, metin);
        QFETCH(int, n);
        QFETCH(QString, beklenen);
        QCOMPARE(b::kisalt(metin, n), beklenen);
    }

    void iban_kisa_data() {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("beklenen");
        // Outer blanks are removed before the length is measured: this text has 20 characters with
        // them and 16 without, so it is under the limit of 18 and comes back whole.
        QTest::newRow("18 karakter aynen") << "  TR1200062000ABCD  " << "TR1200062000ABCD";
        QTest::newRow("tam 18") << " TR12000620001234AB " << "TR12000620001234AB";
        // One character over the limit. The result is the first four characters, " … " and the
        // last seven, here "TR12" and "1234ABC".
        QTest::newRow("19 kısalır") << " TR12000620001234ABC\t" << "TR12 … 1234ABC";
        // Inner blanks are kept and counted, so the last seven characters are "9012 34" with its
        // space; the same kind of number without blanks shows seven digits in the next row.
        QTest::newRow("dörtlü gruplar") << "TR12 0006 2000 1234 5678 9012 34" << "TR12 … 9012 34";
        QTest::newRow("boşluksuz") << "TR120006200012345678901234" << "TR12 … 8901234";
        QTest::newRow("değer yok") << QString() << "";
    }
    void iban_kisa() {
        QFETCH(QString, iban);
        QFETCH(QString, beklenen);
        QCOMPARE(b::iban_kisa(iban), beklenen);
    }

    // Each overload gives day, month and year with leading zeros. A time of 23:59 must not move
    // the day, and an empty optional, an invalid QVariant or an invalid QDate gives empty text.
    void tarih() {
        const QDate gun(2026, 3, 5);
        QCOMPARE(b::tarih(gun), QStringLiteral("05.03.2026"));
        QCOMPARE(b::tarih(QDateTime(gun, QTime(23, 59))), QStringLiteral("05.03.2026"));
        QCOMPARE(b::tarih(QVariant(gun)), QStringLiteral("05.03.2026"));
        QCOMPARE(b::tarih(std::optional<QDate>(gun)), QStringLiteral("05.03.2026"));
        QCOMPARE(b::tarih(std::optional<QDate>()), QString());
        QCOMPARE(b::tarih(QVariant()), QString());
        QCOMPARE(b::tarih(QDate()), QString());
    }

    // ---- Colours and small helpers ----
    void not_rengi_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("virman") << "virman" << "#8250df";
        QTest::newRow("kullanici") << "kullanici" << "#1a7f37";
        QTest::newRow("program") << "program" << "#0969da";
        QTest::newRow("bekleyen") << "bekleyen" << "#9a6700";
        QTest::newRow("boş") << "" << "#5c7080";
        // The lookup is case sensitive: "Virman" is not "virman", so it falls back to the same
        // grey as an empty kind.
        QTest::newRow("listede yok") << "Virman" << "#5c7080";
    }
    void not_rengi() {
        QFETCH(QString, tur);
        QFETCH(QString, beklenen);
        // QColor::name() returns lower-case "#rrggbb", so expected colours in this file have to be
        // written in lower case.
        QCOMPARE(b::not_rengi(tur).name(), beklenen);
    }

    // value() returns a default for a missing key, which for a colour is named "#000000" and for a
    // badge is empty, so a dropped or renamed key fails here.
    void durum_eslemeleri() {
        QCOMPARE(b::DURUM_RENGI.value("OK").name(), QStringLiteral("#1a7f37"));
        QCOMPARE(b::DURUM_RENGI.value("UYARI").name(), QStringLiteral("#9a6700"));
        QCOMPARE(b::DURUM_RENGI.value("HATA").name(), QStringLiteral("#cf222e"));
        QCOMPARE(b::DURUM_ROZETI.value("OK"), QStringLiteral("✔"));
        QCOMPARE(b::DURUM_ROZETI.value("UYARI"), QStringLiteral("!"));
        QCOMPARE(b::DURUM_ROZETI.value("HATA"), QStringLiteral("×"));
    }

    void tazelik_dugme_stili() {
        // No state and an unknown state both give an empty sheet, which leaves the button to the
        // application's sheet. A failed state deliberately shares the look of a stale one.
        QCOMPARE(b::tazelik_dugme_stili(QString()), QString());
        QCOMPARE(b::tazelik_dugme_stili("bilinmeyen"), QString());
        QCOMPARE(b::tazelik_dugme_stili("hatali"), b::tazelik_dugme_stili("bayat"));
        // On a real button: green when up to date, red when stale, back to the application
        // look with the empty text.
        QWidget kap;
        auto* d = new QPushButton(QStringLiteral("Fiş Üret"), &kap);
        d->resize(140, 36);
        kap.resize(160, 50);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        // Grabs the button anew on each call and samples the middle column three pixels from the
        // top, away from the caption, so the colour read is the background.
        const auto orta = [&] {
            const QImage r = d->grab().toImage();
            return renk(r, r.width() / 2, 3);
        };
        // Has to be read before the button gets a sheet of its own, because the last check
        // compares against it to show that nothing of the earlier sheets remains.
        const QColor uygulama_gorunumu = orta();
        d->setStyleSheet(b::tazelik_dugme_stili("guncel"));
        QCOMPARE(orta().name(), QStringLiteral("#1a7f37"));
        d->setStyleSheet(b::tazelik_dugme_stili("bayat"));
        QCOMPARE(orta().name(), QStringLiteral("#cf222e"));
        d->setStyleSheet(b::tazelik_dugme_stili(""));
        QCOMPARE(orta(), uygulama_gorunumu);
    }

    void alan_isaretle_yalniz_degisince_cilalar() {
        QLineEdit alan;
        SayanStil stil;
        alan.setStyle(&stil);
        // Discards whatever polishing setStyle caused, so the counts below belong to
        // alan_isaretle.
        stil.cila = 0;
        b::alan_isaretle(&alan, false);  // absent counts as false: nothing to do
        QCOMPARE(stil.cila, 0);
        b::alan_isaretle(&alan, true);
        QCOMPARE(stil.cila, 1);
        QCOMPARE(alan.property("eksik").toBool(), true);
        // Repeating the same mark changes nothing, so the count stays at 1; the change back to
        // false below takes it to 2. Without this guard every call would restyle the field.
        b::alan_isaretle(&alan, true);
        QCOMPARE(stil.cila, 1);
        b::alan_isaretle(&alan, false);
        QCOMPARE(stil.cila, 2);
        QCOMPARE(alan.property("eksik").toBool(), false);
        // setStyle does not take ownership, and stil is declared after alan and so destroyed
        // before it. The field has to let go of the style first.
        alan.setStyle(nullptr);
    }

    void yazitipleri_ve_kalin() {
        const QFont k = b::kod_yazitipi();
        QCOMPARE(k.families(), b::AILE_KOD);
        QCOMPARE(k.pointSize(), 9);
        QCOMPARE(k.styleHint(), QFont::Monospace);
        QVERIFY(b::kalin().bold());
        // The size defaults to 10 points. pointSizeF is compared because a fractional size such as
        // 12.5 would be lost in pointSize.
        QCOMPARE(b::kalin().pointSizeF(), 10.0);
        QCOMPARE(b::kalin(12.5).pointSizeF(), 12.5);
        // Each family is put in single quotes and joined with a comma and a space, ready for a
        // font-family rule; the order is the order of preference.
        QCOMPARE(b::aile_metni(b::AILE_ARAYUZ),
                 QStringLiteral("'IBM Plex Sans', 'Segoe UI', 'Tahoma', 'Segoe Fluent Icons', "
                                "'Segoe MDL2 Assets', 'Segoe UI Symbol'"));
    }

    // ---- Font loading ----
    void yazitipi_klasoru_yoksa_bos() {
        GeciciKok kok;
        // WINDIR names a folder that the test does not create, so fonts of the machine itself
        // cannot slip into the expected empty results.
        kok.ortam("WINDIR", kok.yol("windows_yok"));
        QCOMPARE(b::yazitiplerini_yukle(kok.yol("Yazitipi_yok")), QStringList());
        QCOMPARE(b::yazitiplerini_yukle(QString()), QStringList());
        QDir().mkpath(kok.yol("bos"));
        QCOMPARE(b::yazitiplerini_yukle(kok.yol("bos")), QStringList());
    }

    void yazitipleri_klasorden_ve_windowstan() {
        GeciciKok kok;
        const QString klasor = kok.yol("Yazitipi");
        // The prefixes make the file order differ from the order in which the files are copied.
        // Sans and Sans Bold belong to one family, so the three files have to yield two names in
        // the result.
        QVERIFY(kopyala(DEJAVU + "DejaVuSansMono.ttf", klasor + "/b_DejaVuSansMono.ttf"));
        QVERIFY(kopyala(DEJAVU + "DejaVuSans.ttf", klasor + "/a_DejaVuSans.ttf"));
        QVERIFY(kopyala(DEJAVU + "DejaVuSans-Bold.ttf", klasor + "/c_DejaVuSans-Bold.ttf"));
        // Not a ".ttf", and a broken one: neither adds a family nor stops the others.
        QVERIFY(kopyala(DEJAVU + "DejaVuSerif.ttf", klasor + "/DejaVuSerif.otf.bak"));
        {
            // The prefix sorts this file first, so a loader that walks the names in order and
            // stops at the first failure would lose the good fonts. The inner block closes the
            // file, and so writes it out, before the loader reads it.
            QFile bozuk(klasor + "/0_bozuk.ttf");
            QVERIFY(bozuk.open(QIODevice::WriteOnly));
            bozuk.write("bu bir yazı tipi değil");
        }
        // The Windows font folder: one of the five names, and a file not among them.
        const QString windir = kok.yol("Windows");
        // The file name decides what is taken from this folder, while the registered family comes
        // from the font's content. That is why DejaVu Serif can stand in for a Windows font and be
        // recognised later.
        QVERIFY(kopyala(DEJAVU + "DejaVuSerif.ttf", windir + "/Fonts/segoeui.ttf"));
        QVERIFY(kopyala(DEJAVU + "DejaVuSerif-Bold.ttf", windir + "/Fonts/arial.ttf"));
        kok.ortam("WINDIR", windir);

        // Fonts registered by earlier tests stay in the process, so the new ones are found by
        // comparing the ids before and after the call.
        const QMap<int, QStringList> once = uygulama_fontlari();
        const QStringList sonuc = b::yazitiplerini_yukle(klasor);
        // The return value names the families of the given folder, without duplicates. DejaVu
        // Serif, taken from the Windows folder, is registered but not reported.
        QCOMPARE(sonuc, (QStringList{"DejaVu Sans", "DejaVu Sans Mono"}));

        QStringList yeni;
        const QMap<int, QStringList> sonra = uygulama_fontlari();
        for (auto it = sonra.begin(); it != sonra.end(); ++it)
            if (!once.contains(it.key())) yeni << it.value();
        // Registration order is not part of the contract, so the names are sorted. Duplicates
        // stay: "DejaVu Sans" appears twice, once for the regular and once for the bold file.
        yeni.sort();
        // Three files of the folder and segoeui.ttf were registered; arial.ttf was not.
        QCOMPARE(yeni, (QStringList{"DejaVu Sans", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"}));
    }

    void gorunum_kurulumu_data() {
        QTest::addColumn<bool>("fontlu");
        QTest::addColumn<QString>("satir");
        QTest::newRow("yazı tipleri var") << true << "yazı tipi: DejaVu Sans, DejaVu Sans Mono";
        QTest::newRow("klasör yok") << false << "paket yok — sistem yazı tipi";
    }
    void gorunum_kurulumu() {
        QFETCH(bool, fontlu);
        QFETCH(QString, satir);
        GeciciKok kok;
        kok.ortam("WINDIR", kok.yol("Windows"));
        const QString kaynak = kok.yol("program");
        QDir().mkpath(kaynak);
        // The flag controls the icon as well as the fonts, so the row without fonts also covers a
        // program folder that has no simge.ico.
        if (fontlu) {
            QVERIFY(kopyala(DEJAVU + "DejaVuSans.ttf", kaynak + "/Yazitipi/DejaVuSans.ttf"));
            QVERIFY(kopyala(DEJAVU + "DejaVuSansMono.ttf", kaynak + "/Yazitipi/DejaVuSansMono.ttf"));
            QVERIFY(kopyala(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/simge.ico"), kaynak + "/simge.ico"));
        }
        // Removes the sheet and the icon left by initTestCase or the previous row; otherwise the
        // checks below could pass without gorunumu_kur having set anything.
        qApp->setStyleSheet(QString());
        QApplication::setWindowIcon(QIcon());
        // Has to exist before the call, since it is the call's own log line that is expected
        // exactly once.
        test_destek::GunlukToplayici gunluk;
        const QStringList aileler = gorunumu_kur(*qApp, kaynak);
        QCOMPARE(gunluk.say(satir), 1);
        QCOMPARE(aileler.isEmpty(), !fontlu);
        QCOMPARE(qApp->styleSheet(), b::STIL);
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Kalemto"));
        QCOMPARE(QApplication::organizationName(), QStringLiteral("Kalemto"));
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Kalemto"));
        QCOMPARE(QApplication::windowIcon().isNull(), !fontlu);
        // The sheet wraps the style; without it the application style shows.
        qApp->setStyleSheet(QString());
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
        // Puts the sheet back for the tests that follow, which rely on it without setting it
        // themselves.
        qApp->setStyleSheet(b::STIL);
    }

    // ---- The style sheet on real widgets ----
    void stil_tam_ve_ayristirilir() {
        QVERIFY(!b::STIL.contains(u'@'));
        QVERIFY(b::STIL.contains(b::aile_metni(b::AILE_ARAYUZ)));
        QVERIFY(b::STIL.contains(QStringLiteral("QLabel#panoSayi { font-family: ") + b::aile_metni(b::AILE_KOD)));
        // A sheet that Qt cannot parse is dropped whole with a warning.
        static QStringList uyarilar;
        // The handler is a plain function pointer, so its lambda cannot capture and the list has
        // to be static. A static list outlives the call, hence the clearing.
        uyarilar.clear();
        const QtMessageHandler eski = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (!m.contains(QLatin1String("propagateSizeHints"))) uyarilar << m;  // the offscreen platform's note
        });
        QWidget kap;
        auto* l = new QVBoxLayout(&kap);
        // The object names select the sheet's rules by id. The widgets are built, shown and
        // grabbed while the handler is installed, so warnings from styling and painting land in
        // the list.
        for (const char* ad : {"birincil", "kucuk", "adim", "railDugme", "hesapSec"}) {
            auto* d = new QPushButton(QString::fromLatin1(ad));
            d->setObjectName(QString::fromLatin1(ad));
            l->addWidget(d);
        }
        for (const char* ad : {"baslik", "bildirim", "soru", "kartBaslik", "railGrup"}) {
            auto* e = new QLabel(QString::fromLatin1(ad));
            e->setObjectName(QString::fromLatin1(ad));
            l->addWidget(e);
        }
        l->addWidget(new QLineEdit);
        l->addWidget(new QTabWidget);
        l->addWidget(new QTableWidget(2, 2));
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        kap.grab();
        // The handler is put back before the list is judged, because a failing check returns from
        // the slot at once.
        qInstallMessageHandler(eski);
        QVERIFY2(uyarilar.isEmpty(), qPrintable(uyarilar.join('\n')));
    }

    void odak_cerceveleri_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("eksik");
        QTest::addColumn<bool>("odak");
        QTest::addColumn<QString>("cerceve");
        QTest::newRow("satır girişi odakta: lacivert") << "QLineEdit" << false << true << "#0c2740";
        // A missing value outranks focus: with both set the frame stays red and not navy, so the
        // order or specificity of the two rules in the sheet matters.
        QTest::newRow("satır girişi eksik ve odakta: kırmızı") << "QLineEdit" << true << true << "#cf222e";
        QTest::newRow("satır girişi eksik: kırmızı") << "QLineEdit" << true << false << "#cf222e";
        QTest::newRow("satır girişi: gri") << "QLineEdit" << false << false << "#cbd8de";
        QTest::newRow("metin alanı odakta: deniz") << "QPlainTextEdit" << false << true << "#0e8fa3";
    }
    void odak_cerceveleri() {
        QFETCH(QString, tur);
        QFETCH(bool, eksik);
        QFETCH(bool, odak);
        QFETCH(QString, cerceve);
        QWidget kap;
        auto* l = new QVBoxLayout(&kap);
        // Gives the focus somewhere else to go in the rows where the field must not have it.
        auto* baska = new QPushButton(QStringLiteral("başka"));
        QWidget* alan = tur == "QLineEdit" ? static_cast<QWidget*>(new QLineEdit(QStringLiteral("1.234,50")))
                                           : static_cast<QWidget*>(new QPlainTextEdit(QStringLiteral("not")));
        alan->setMinimumSize(180, 60);
        l->addWidget(baska);
        l->addWidget(alan);
        kap.show();
        kap.activateWindow();
        // A widget reports focus only inside the active window, so being exposed is not enough
        // here.
        QVERIFY(QTest::qWaitForWindowActive(&kap));
        b::alan_isaretle(alan, eksik);
        (odak ? alan : static_cast<QWidget*>(baska))->setFocus();
        // Focus changes can arrive through the event loop, so the check is retried until it holds
        // or times out.
        QTRY_COMPARE(alan->hasFocus(), odak);
        const QImage r = alan->grab().toImage();
        ekran_goruntusu(alan, QStringLiteral("odak_") + QTest::currentDataTag());
        // Samples the outermost left and right pixels at half height, which hits the frame and
        // stays clear of the corners.
        QCOMPARE(renk(r, 0, r.height() / 2).name(), cerceve);
        QCOMPARE(renk(r, r.width() - 1, r.height() / 2).name(), cerceve);
    }

    void modul_seridi_zemini() {
        QFrame serit;
        serit.setObjectName(QStringLiteral("modulSeridi"));
        auto* l = new QVBoxLayout(&serit);
        auto* marka = new QLabel(QStringLiteral("Kalemto"));
        marka->setObjectName(QStringLiteral("railMarka"));
        l->addWidget(marka);
        l->addStretch();
        serit.resize(180, 240);
        serit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&serit));
        const QImage r = serit.grab().toImage();
        // Row 200 lies in the stretch below the label, so the strip's own background is read
        // there.
        QCOMPARE(renk(r, 20, 200).name(), QStringLiteral("#0c2740"));
        QCOMPARE(renk(r, r.width() - 1, 200).name(), QStringLiteral("#071a2b"));  // the right rule
    }

    void adim_durumu_disi_deger_taban_gorunum() {
        QWidget kap;
        auto* l = new QVBoxLayout(&kap);
        QList<QPushButton*> d;
        // The order matters because the checks use the index: 0 has no property, 1 has a value the
        // sheet does not know, 2 and 3 have known ones.
        for (const char* durum : {"", "tamam", "ok", "sirada"}) {
            auto* a = new QPushButton(QStringLiteral("Ekstre Yükle"));
            a->setObjectName(QStringLiteral("adim"));
            if (*durum) a->setProperty("durum", QString::fromLatin1(durum));
            // Equal size and equal caption make the grabbed images comparable pixel by pixel, so a
            // difference can come only from the state.
            a->setFixedSize(160, 30);
            l->addWidget(a);
            d << a;
        }
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        const QImage taban = d[0]->grab().toImage();
        QCOMPARE(d[1]->grab().toImage(), taban);
        // Guards the comparison above: if the sheet ignored the property altogether, an unknown
        // value would match the base look for the wrong reason.
        QVERIFY(d[2]->grab().toImage() != taban);
        QCOMPARE(renk(d[3]->grab().toImage(), 2, 15).name(), QStringLiteral("#0c2740"));
    }

    // Changing a keyed property on a shown widget takes effect once it is re-polished.
    void bildirim_seviyesi_yeniden_cilalanir() {
        QLabel e(QStringLiteral("Kaydedildi"));
        e.setObjectName(QStringLiteral("bildirim"));
        e.setProperty("seviye", QStringLiteral("ok"));
        e.resize(300, 40);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        const int orta = e.width() / 2;  // the top border: no top margin
        const QColor ok = renk(e.grab().toImage(), orta, 0);
        e.setProperty("seviye", QStringLiteral("hata"));
        // Property selectors are evaluated when a widget is polished, so setting the property
        // alone would leave the old colours in place.
        b::yeniden_cila(&e);
        const QColor hata = renk(e.grab().toImage(), orta, 0);
        QCOMPARE(ok.name(), QStringLiteral("#b7dfc2"));
        QCOMPARE(hata.name(), QStringLiteral("#f3c2c7"));
    }

    // A sample of the vocabulary in one panel, kept as a screenshot when asked for.
    void ornek_panel() {
        // With the program's own fonts when the build folder has them (scripts/yazitipi_getir.sh).
        b::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        QWidget kap;
        kap.setObjectName(QStringLiteral("ornek"));
        auto* ana = new QHBoxLayout(&kap);
        ana->setContentsMargins(0, 0, 0, 0);
        auto* serit = new QFrame;
        serit->setObjectName(QStringLiteral("modulSeridi"));
        serit->setFixedWidth(190);
        auto* sl = new QVBoxLayout(serit);
        auto* logo = new QLabel;
        logo->setPixmap(b::marka_amblemi(28));
        sl->addWidget(logo);
        auto* marka = new QLabel(QStringLiteral("Kalemto"));
        marka->setObjectName(QStringLiteral("railMarka"));
        sl->addWidget(marka);
        auto* grup = new QLabel(QStringLiteral("BANKA"));
        grup->setObjectName(QStringLiteral("railGrup"));
        sl->addWidget(grup);
        for (auto [metin, kod, aktif] : {std::tuple{"Ana Sayfa", 0xE80Fu, true}, std::tuple{"Banka", 0xE825u, false},
                                         std::tuple{"Ayarlar", 0xE713u, false}}) {
            auto* d = new QPushButton(b::font_ikon(kod, 12, QColor(aktif ? "#ffffff" : "#cfe0e8")),
                                      QString::fromUtf8(metin));
            d->setObjectName(QStringLiteral("railDugme"));
            // Set before the widget is first shown, so the first polish already sees it and no
            // yeniden_cila is needed. The same holds for the properties set below.
            d->setProperty("aktif", aktif);
            sl->addWidget(d);
        }
        sl->addStretch();
        ana->addWidget(serit);

        auto* sag = new QVBoxLayout;
        sag->setContentsMargins(16, 16, 16, 16);
        auto* baslik = new QLabel(QStringLiteral("DEMO Ticaret A.Ş."));
        baslik->setObjectName(QStringLiteral("sayfaBasligi"));
        sag->addWidget(baslik);
        auto* bildirim = new QLabel(QStringLiteral("Banka fişi üretildi: 42 satır, denetim temiz."));
        bildirim->setObjectName(QStringLiteral("bildirim"));
        bildirim->setProperty("seviye", QStringLiteral("ok"));
        sag->addWidget(bildirim);
        auto* dugmeler = new QHBoxLayout;
        auto* birincil = new QPushButton(b::font_ikon(0xE898, 12, Qt::white), QStringLiteral("Fiş Üret"));
        birincil->setObjectName(QStringLiteral("birincil"));
        dugmeler->addWidget(birincil);
        dugmeler->addWidget(new QPushButton(b::font_ikon(0xE838), QStringLiteral("Klasörü Aç")));
        auto* kucuk = new QPushButton(QStringLiteral("Öğren"));
        kucuk->setObjectName(QStringLiteral("kucuk"));
        dugmeler->addWidget(kucuk);
        auto* sil = new QPushButton(b::font_ikon(0xE74D, 12, QColor(b::RENK_SOLUK)), QStringLiteral("Sil"));
        sil->setObjectName(QStringLiteral("satirIslemSil"));
        dugmeler->addWidget(sil);
        dugmeler->addStretch();
        sag->addLayout(dugmeler);
        auto* adimlar = new QHBoxLayout;
        // The captions hold characters outside Latin-1 and go through fromUtf8; the states are
        // plain ASCII, so fromLatin1 is enough for them.
        for (auto [metin, durum] : {std::pair{"✔ Hesap planı", "ok"}, std::pair{"Ekstre", "sirada"},
                                    std::pair{"Kurallar", "bekliyor"}, std::pair{"! Eşleşme", "uyari"}}) {
            auto* a = new QPushButton(QString::fromUtf8(metin));
            a->setObjectName(QStringLiteral("adim"));
            a->setProperty("durum", QString::fromLatin1(durum));
            adimlar->addWidget(a);
        }
        adimlar->addStretch();
        sag->addLayout(adimlar);
        auto* giris = new QLineEdit;
        giris->setPlaceholderText(QStringLiteral("Hesap kodu"));
        b::alan_isaretle(giris, true);
        sag->addWidget(giris);
        auto* sekmeler = new QTabWidget;
        auto* tablo = new QTableWidget(3, 3);
        tablo->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Tutar")});
        tablo->setAlternatingRowColors(true);
        // The amounts repeat cases from para_data and show as "1.234.567,89", "-1.234,50" and
        // "2,67", so grouping, sign and rounding can be seen in the picture.
        const QList<std::tuple<QDate, const char*, double>> satirlar{
            {QDate(2026, 3, 5), "POS TAHSILAT", 1234567.891}, {QDate(2026, 3, 6), "HAVALE", -1234.5},
            {QDate(2026, 3, 9), "MASRAF", 2.675}};
        for (int i = 0; i < satirlar.size(); ++i) {
            const auto& [gun, aciklama, tutar] = satirlar[i];
            tablo->setItem(i, 0, new QTableWidgetItem(b::tarih(gun)));
            tablo->setItem(i, 1, new QTableWidgetItem(QString::fromLatin1(aciklama)));
            auto* t = new QTableWidgetItem(b::para(tutar));
            t->setFont(b::kod_yazitipi());
            // The sign picks the colour, and zero counts with the positive amounts.
            t->setForeground(QColor(tutar >= 0 ? b::RENK_BORC : b::RENK_ALACAK));
            t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tablo->setItem(i, 2, t);
        }
        tablo->horizontalHeader()->setStretchLastSection(true);
        sekmeler->addTab(tablo, b::font_ikon(0xE8FD), QStringLiteral("Ekstre"));
        sekmeler->addTab(new QWidget, b::font_ikon(0xE721), QStringLiteral("Denetim"));
        sag->addWidget(sekmeler, 1);
        ana->addLayout(sag, 1);

        kap.resize(820, 520);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        // Comes before the colour checks, so the picture has already been requested when one of
        // them fails.
        ekran_goruntusu(&kap, QStringLiteral("ornek_panel"));
        const QImage r = birincil->grab().toImage();
        QCOMPARE(renk(r, 4, r.height() / 2).name(), QStringLiteral("#0c2740"));
        QCOMPARE(renk(giris->grab().toImage(), 0, giris->height() / 2).name(), QStringLiteral("#cf222e"));
    }

    // ---- Icons, emblem, program icon ----
    void font_ikon_vurgu_renginde() {
        QCOMPARE(b::ikon_ailesi(), QStringLiteral("Material Icons"));
        const QImage r = b::font_ikon(0xE713).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(r.size(), QSize(32, 32));
        int opak = 0, yabanci = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const QColor c = renk(r, x, y);
                // Only fully opaque pixels are judged; the soft edge pixels of the glyph are
                // blends whose colour can be off by rounding.
                if (c.alpha() == 255) {
                    ++opak;
                    if (c.name() != QLatin1String(b::VURGU)) ++yabanci;
                }
            }
        // Out of 1024 pixels more than 20 must be solid. Without this an empty picture would have
        // no foreign colours and pass the next check.
        QVERIFY2(opak > 20, qPrintable(QString::number(opak)));
        QCOMPARE(yabanci, 0);
        QCOMPARE(renk(r, 0, 0).alpha(), 0);
        // Another colour draws the same glyph in that colour; a code outside the vocabulary
        // draws nothing.
        const QImage beyaz = b::font_ikon(0xE713, 12, Qt::white).pixmap(32, 32).toImage();
        // Reducing both to their alpha channel compares the shapes and leaves the colours out.
        QCOMPARE(beyaz.convertToFormat(QImage::Format_Alpha8), r.convertToFormat(QImage::Format_Alpha8));
        const QImage bos = b::font_ikon(0x41).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        // Image comparison includes the size, so an unknown code has to give a fully transparent
        // 32 by 32 picture, not a null one. The expected image is filled because a new QImage
        // starts with undefined content.
        QVERIFY(bos.convertToFormat(QImage::Format_Alpha8) == [] {
            QImage i(32, 32, QImage::Format_Alpha8);
            i.fill(0);
            return i;
        }());
    }

    void ikon_tablosunun_her_kodu_eslenir() {
        // The icon vocabulary: every code a screen may ask for.
        const QList<char32_t> sozluk{0xE70F, 0xE710, 0xE713, 0xE721, 0xE722, 0xE731, 0xE73A, 0xE74D,
                                     0xE74E, 0xE77B, 0xE783, 0xE787, 0xE7BA, 0xE7BE, 0xE80F, 0xE81C,
                                     0xE825, 0xE838, 0xE896, 0xE898, 0xE8A5, 0xE8AB, 0xE8BD, 0xE8E5,
                                     0xE8EF, 0xE8FD, 0xE90E, 0xE930, 0xE9D9, 0xE9F5, 0xE9F9, 0xEA37,
                                     0xEA80, 0xEADF, 0xF0E3};
        // List comparison includes the order, so ikon_kodlari() has to return the codes ascending,
        // as written here. Adding an icon means extending this list too.
        QCOMPARE(b::ikon_kodlari(), sozluk);
        QFont material(QStringLiteral("Material Icons"));
        // Qt silently substitutes a missing font. QFontInfo names the font really used, so the
        // glyph checks below cannot run against another one.
        QCOMPARE(QFontInfo(material).family(), QStringLiteral("Material Icons"));
        const QFontMetrics fm(material);
        QSet<char32_t> gorulen;
        for (char32_t kod : sozluk) {
            const std::optional<char32_t> m = b::material_karsiligi(kod);
            QVERIFY2(m, qPrintable(QString::number(kod, 16)));
            QVERIFY2(fm.inFontUcs4(*m), qPrintable(QString::number(kod, 16)));
            gorulen << *m;
        }
        QCOMPARE(gorulen.size(), sozluk.size());  // no two roles share one picture
        // A code outside the list gives an empty optional instead of some fallback glyph.
        QVERIFY(!b::material_karsiligi(0xE700));
    }

    void amblem_kenara_gore() {
        // A row across the divider, between the entries: the white there is one bar thick.
        const auto beyazlik = [](const QImage& r, int y) {
            const QColor zemin(b::DENIZ);
            // Adds up how white each pixel is, from 0 for the ground to 1 for pure white. A
            // half-covered edge pixel adds about a half, so the sum is the bar's width in pixels,
            // fractions included.
            double toplam = 0;
            for (int x = 0; x < r.width(); ++x)
                toplam += double(renk(r, x, y).red() - zemin.red()) / (255 - zemin.red());
            return toplam;
        };
        // The two sizes lie on either side of the limit where the drawing changes: below 48 the
        // bars are thicker and the entries are left out.
        for (int s : {47, 48}) {
            const QImage r = b::marka_amblemi(s).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(r.size(), QSize(s, s));
            QCOMPARE(renk(r, 0, 0).alpha(), 0);  // rounded corner
            QCOMPARE(renk(r, s / 2, 2).name(), QStringLiteral("#0e8fa3"));
            // Expected bar thickness: 0.105 × 47 = 4.935 pixels below the limit and 0.085 × 48 =
            // 4.08 from it on. Both sizes are measured in row 28.
            const double k = s < 48 ? 0.105 * s : 0.085 * s;
            QVERIFY2(std::abs(beyazlik(r, int(0.6 * s)) - k) < 0.35,
                     qPrintable(QStringLiteral("%1 px: %2 / %3").arg(s).arg(beyazlik(r, int(0.6 * s))).arg(k)));
            const bool girisler = s >= 48;
            // Samples the middle of each entry bar, hence half the thickness added to its top. At
            // 48 that is pixel (15, 25) here and (32, 32) for the other; at 47 the same spots have
            // to show the ground.
            const QColor borc = renk(r, int(0.3325 * s), int(0.485 * s + k / 2));
            const QColor alacak = renk(r, int(0.6675 * s), int(0.635 * s + k / 2));
            QCOMPARE(borc.name(), girisler ? QStringLiteral("#ffffff") : QStringLiteral("#0e8fa3"));
            QCOMPARE(alacak.name(), girisler ? QStringLiteral("#ffffff") : QStringLiteral("#0e8fa3"));
        }
    }

    void program_simgesi_amblemden() {
        QImageReader okuyucu(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/simge.ico"));
        QCOMPARE(okuyucu.imageCount(), 4);
        QList<int> boylar;
        for (int i = 0; i < okuyucu.imageCount(); ++i) {
            QVERIFY(okuyucu.jumpToImage(i));
            const QImage r = okuyucu.read();
            QVERIFY2(!r.isNull(), qPrintable(okuyucu.errorString()));
            QCOMPARE(r.width(), r.height());
            boylar << r.width();
            // The icon file has to match the drawn emblem pixel for pixel, so a change to
            // marka_amblemi also requires simge.ico to be produced again. Both sides are brought
            // to one format, since images of different formats do not compare equal.
            QCOMPARE(r.convertToFormat(QImage::Format_ARGB32),
                     b::marka_amblemi(r.width()).toImage().convertToFormat(QImage::Format_ARGB32));
        }
        // The order of the pictures in the file is checked too. 16 and 32 use the simplified
        // drawing, 48 and 256 the one with entries.
        QCOMPARE(boylar, (QList<int>{16, 32, 48, 256}));
    }
};

// Supplies main() with the QApplication that the widget and font tests need. The moc include after
// it is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstBicim)
#include "tst_bicim.moc"
