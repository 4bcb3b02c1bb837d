// The declaration downloads' decisions without a browser: which rows are asked for (refused ids,
// SGK files, skip and download lists, only the newest MUHSGK and the newest correction), the
// batches in which no two rows could give files of one name, which row a member file of a bulk
// ZIP belongs to (folded names, the longer short name, two equal matches giving none), member
// names without the UTF-8 flag in the code pages Velon and zip programs use, the per-row ZIPs
// split from a bulk ZIP written in code page 1254, the file a board hangs on, the stuck-file
// memory and the late ZIPs of the download folder.
#include "Altyapi/zip_arsiv.h"
#include "Velon_Gonder/beyanname_indir.h"
#include "destek/sahte_velon_beyanname.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace r = velon_robot;
using altyapi::Json;
using destek::velon_beyan;

// The data tables store QList<Json> and QList<BtHedef> columns as meta-type values, so both
// element types are declared here, at global scope and ahead of the first addColumn or QFETCH that
// uses them.
Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(velon_robot::BtHedef)

namespace {

// Keys each row by bt_kimlik, not by reading beyanOid directly, so the ids used in targets and
// candidate lists must have the form that function gives. The tests keep ids distinct within one
// map.
r::BtSatirlar harita(const QList<Json>& satirlar) {
    r::BtSatirlar m;
    for (const Json& s : satirlar) m.insert(r::bt_kimlik(s), s);
    return m;
}

// Flattens targets to "oid:tur" texts such as "2001:sgk". A comparison then checks the order as
// well as the content, and a failure prints something readable.
QStringList hedef_metni(const QList<r::BtHedef>& l) {
    QStringList s;
    for (const r::BtHedef& h : l) s << h.oid + QLatin1Char(':') + h.tur;
    return s;
}

// One text per batch, such as "beyan=11,13", so the order of the batches and the order of ids
// inside a batch are both checked.
QStringList parti_metni(const QList<QPair<QString, QStringList>>& l) {
    QStringList s;
    for (const auto& [tur, ids] : l) s << tur + QLatin1Char('=') + ids.join(QLatin1Char(','));
    return s;
}

// The period is fixed, so two rows made with the same company differ only in id and upload time
// unless a test changes a field afterwards. The default bildirge of 1 gives the row an SGK target;
// with 0 only the declaration is left.
Json muhsgk(const QString& oid, const QString& kisa, const QString& vkn, const QString& yukleme = QStringLiteral("15/10/2026 10:00:00"),
            int bildirge = 1) {
    Json j = velon_beyan(oid, kisa, vkn, QStringLiteral("MUHSGK"), QStringLiteral("01092026"), QStringLiteral("30092026"),
                         QStringLiteral("41"), yukleme);
    j["ebildirgeSayisi"] = bildirge;
    return j;
}

// Serves both as the download list and as the skip list, since the two share one type. Leaving out
// sgk gives an empty SGK set, which in a download list means that no SGK file is asked for.
r::BtListe liste(const QStringList& beyan, const QStringList& sgk = {}) {
    r::BtListe l;
    for (const QString& b : beyan) l.beyan.insert(b);
    for (const QString& s : sgk) l.sgk.insert(s);
    return l;
}

// Decodes the raw names as UTF-8 whatever the flag says, so it suits the ZIPs that bt_zip_dagit
// writes, not the code page 1254 input. A ZIP that can't be opened gives one marker text, so the
// comparison fails visibly instead of reading an empty result.
QStringList zip_adlari(const QString& yol) {
    auto z = altyapi::ZipOkuyucu::ac(yol);
    if (!z) return {QStringLiteral("<okunamadı>")};
    QStringList l;
    for (const auto& g : (*z)->girdiler()) l << QString::fromUtf8(g.ham_ad);
    return l;
}

} // namespace

// Qt Test runs each private slot and, where a slot of the same name with _data exists, once per
// row of that table. Columns are fetched by name and type, so a changed column needs the same
// change in its QFETCH. No state is held in members: each test builds its own rows and temporary
// folder.
class TstBeyannameIndir : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The listeli column tells "no download list" from a list that is present. There is no column
    // for the SGK ids of a download list, so in the listed cases that set is empty.
    void hedef_secimi_data() {
        QTest::addColumn<QList<Json>>("satirlar");
        QTest::addColumn<bool>("listeli");
        QTest::addColumn<QStringList>("liste_beyan");
        QTest::addColumn<QStringList>("atla_beyan");
        QTest::addColumn<QStringList>("atla_sgk");
        QTest::addColumn<QStringList>("hedefler");
        QTest::addColumn<QStringList>("bozuk");

        const Json a = velon_beyan("1001", "ALFA", "1111111111", "KDV1", "01092026", "30092026");
        const Json m = muhsgk("2001", "BETA", "2222222222");
        QTest::newRow("beyan, MUHSGK'nın beyanı ve SGK'sı") << QList<Json>{a, m} << false << QStringList() << QStringList()
                                                              << QStringList() << QStringList{"1001:beyan", "2001:beyan", "2001:sgk"}
                                                              << QStringList();
        // With ebildirgeSayisi at 0 the row still gives its declaration target, but no SGK target.
        QTest::newRow("bildirgesiz MUHSGK'nın SGK'sı yok") << QList<Json>{muhsgk("2002", "BETA", "2222222222", "15/10/2026", 0)}
                                                             << false << QStringList() << QStringList() << QStringList()
                                                             << QStringList{"2002:beyan"} << QStringList();
        Json bozuk = muhsgk("12-34", "GAMA", "3333333333");
        Json turkce = velon_beyan("12Ş4", "GAMA", "3333333333", "KDV1", "01092026", "30092026");
        // A refused id blocks the whole row: "12-34" could have given two targets, yet it is
        // reported once. "12Ş4" shows that a letter outside ASCII is refused too. The good row
        // beside them is still asked for.
        QTest::newRow("bozuk kimlik: ne beyan ne SGK") << QList<Json>{bozuk, turkce, a} << false << QStringList() << QStringList()
                                                        << QStringList() << QStringList{"1001:beyan"} << QStringList{"12-34", "12Ş4"};
        // 2001 is listed only as a declaration, so its SGK file is left out although the row has
        // one. Each kind is looked up in its own set.
        QTest::newRow("indirme listesi: listede olmayan istenmez") << QList<Json>{a, m} << true << QStringList{"2001"} << QStringList()
                                                                    << QStringList() << QStringList{"2001:beyan"} << QStringList();
        // The same id stands in both lists, and the download list wins.
        QTest::newRow("liste varken atlama listesi yok sayılır") << QList<Json>{a} << true << QStringList{"1001"} << QStringList{"1001"}
                                                                 << QStringList() << QStringList{"1001:beyan"} << QStringList();
        // Skipping is decided per kind: having the declaration already doesn't mean having the SGK
        // file, so 2001:sgk is still asked for.
        QTest::newRow("atlanan beyanın SGK'sı ayrı sınanır") << QList<Json>{m} << false << QStringList() << QStringList{"2001"}
                                                              << QStringList() << QStringList{"2001:sgk"} << QStringList();
        QTest::newRow("atlanan SGK") << QList<Json>{m} << false << QStringList() << QStringList() << QStringList{"2001"}
                                     << QStringList{"2001:beyan"} << QStringList();
        Json onaysiz = a;
        onaysiz["beyanDurum"] = 1;
        Json metin_durum = velon_beyan("1002", "ALFA", "1111111111", "KDV1", "01082026", "31082026");
        metin_durum["beyanDurum"] = "2";
        Json kimliksiz = a;
        kimliksiz.erase("beyanOid");
        // These rows are passed over without an entry in bozuklar. A missing id is thus treated
        // differently from a malformed one, and a status given as the text "2" doesn't count as
        // the number 2.
        QTest::newRow("onaysız, durumu sayı olmayan, kimliksiz geçilir")
            << QList<Json>{onaysiz, metin_durum, kimliksiz} << false << QStringList() << QStringList() << QStringList() << QStringList()
            << QStringList();
        Json sayi = a;
        // An id that arrives as a JSON number is accepted and becomes its decimal text, "5005".
        sayi["beyanOid"] = 5005;
        QTest::newRow("sayı kimlik") << QList<Json>{sayi} << false << QStringList() << QStringList() << QStringList()
                                     << QStringList{"5005:beyan"} << QStringList();
    }
    void hedef_secimi() {
        QFETCH(QList<Json>, satirlar);
        QFETCH(bool, listeli);
        QFETCH(QStringList, liste_beyan);
        QFETCH(QStringList, atla_beyan);
        QFETCH(QStringList, atla_sgk);
        QFETCH(QStringList, hedefler);
        QFETCH(QStringList, bozuk);
        // nullopt means that no download list was given, and only then does the skip list count.
        const std::optional<r::BtListe> l = listeli ? std::optional<r::BtListe>(liste(liste_beyan)) : std::nullopt;
        const r::BtSecim s = r::bt_hedef_sec(satirlar, l, liste(atla_beyan, atla_sgk));
        QCOMPARE(hedef_metni(s.hedefler), hedefler);
        QStringList b;
        // Refused rows are reported in the order of the rows, each as a "beyan" entry with an
        // empty zip and the shared error text.
        for (const Json& e : s.bozuklar) {
            QCOMPARE(e["tur"], Json("beyan"));
            QCOMPARE(e["zip"], Json(""));
            QCOMPARE(altyapi::qs(e["hata"].get<std::string>()), r::BT_BOZUK_KIMLIK_HATA);
            b << altyapi::qs(e["oid"].get<std::string>());
        }
        QCOMPARE(b, bozuk);
        // The key order of an entry is part of what is checked. Alphabetical order would be hata,
        // oid, tur, zip, so the entries have to keep the order in which their fields were added.
        for (const Json& e : s.bozuklar) {
            QStringList anahtarlar;
            for (auto it = e.begin(); it != e.end(); ++it) anahtarlar << QString::fromStdString(it.key());
            QCOMPARE(anahtarlar, (QStringList{"oid", "tur", "zip", "hata"}));
        }
    }

    // Newest per key: the latest upload time wins, equal times keep the first met, an
    // unreadable time is the oldest; corrections are the eliminated "beyan" targets.
    void tekille() {
        // Rows 1 to 4 share company, type, period and number, so they compete for one place. Row 5
        // is older than 1, 2 and 3 but has another period, so it must survive.
        const Json e1 = velon_beyan("1", "ALFA", "1111111111", "KDV1", "01092026", "30092026", "77", "10/10/2026 09:00:00");
        const Json e2 = velon_beyan("2", "ALFA", "1111111111", "KDV1", "01092026", "30092026", "77", "12/10/2026 08:00:00");
        const Json e3 = velon_beyan("3", "ALFA", "1111111111", "KDV1", "01092026", "30092026", "77", "12/10/2026 08:00:00");
        const Json bozuk_zaman = velon_beyan("4", "ALFA", "1111111111", "KDV1", "01092026", "30092026", "77", "dün");
        const Json baska = velon_beyan("5", "ALFA", "1111111111", "KDV1", "01082026", "31082026", "77", "01/01/2020");
        const r::BtSatirlar m = harita({e1, e2, e3, bozuk_zaman, baska});
        // The targets are deliberately out of time order. Row 4 has no readable time and loses to
        // 1, 1 loses to 2, and 3 ties with 2 but comes later, so 2 stays. Both result lists keep
        // the order of the input: 5, 2 and 4, 1, 3.
        const QList<r::BtHedef> h{{"4", "beyan"}, {"1", "beyan"}, {"5", "beyan"}, {"2", "beyan"}, {"3", "beyan"}};
        const auto [kalan, elenen] = r::bt_tekille(h, m);
        QCOMPARE(hedef_metni(kalan), (QStringList{"5:beyan", "2:beyan"}));
        QCOMPARE(hedef_metni(elenen), (QStringList{"4:beyan", "1:beyan", "3:beyan"}));
        // A day alone counts as midnight of that day.
        QVERIFY(r::bt_yukleme_zamani(velon_beyan("9", "A", "1", "K", "", "", "", "12/10/2026")) <
                r::bt_yukleme_zamani(e2));
        // -1 is the mark for an unreadable time and sorts below real upload times.
        QCOMPARE(r::bt_yukleme_zamani(bozuk_zaman), -1);
        // The format is right but the day doesn't exist. It must count as unreadable, not roll
        // over into March.
        QCOMPARE(r::bt_yukleme_zamani(velon_beyan("9", "A", "1", "K", "", "", "", "31/02/2026")), -1);
    }

    // Only the newest MUHSGK of a company and period keeps its SGK target, also when the newer
    // one is not a target itself.
    void sgk_eleme() {
        // The short names differ only in case ("BETA" and "Beta") and must still count as one
        // company.
        const Json eski = muhsgk("1", "BETA", "2222222222", "10/10/2026 09:00:00");
        const Json yeni = muhsgk("2", "Beta", "2222222222", "11/10/2026 09:00:00");
        const Json diger = muhsgk("3", "GAMA", "3333333333");
        // Row 2 has no target here. It still displaces 1:sgk, which is why bt_sgk_eleme is given
        // all the rows and not just those being asked for.
        QList<r::BtHedef> h{{"1", "beyan"}, {"1", "sgk"}, {"3", "sgk"}};
        // The list is changed in place and the return value is the number of targets removed. Only
        // 1:sgk goes: 1:beyan is of the other kind and 3:sgk belongs to another company.
        QCOMPARE(r::bt_sgk_eleme(h, {eski, yeni, diger}), 1);
        QCOMPARE(hedef_metni(h), (QStringList{"1:beyan", "3:sgk"}));
    }

    void partiler_data() {
        QTest::addColumn<QList<Json>>("satirlar");
        QTest::addColumn<QList<r::BtHedef>>("hedefler");
        QTest::addColumn<QStringList>("beklenen");

        QList<Json> otuz;
        QList<r::BtHedef> otuz_h;
        QStringList ilk, son;
        // Each row gets its own short name and tax number, so no two files can clash and only the
        // size limit splits the list: 1001 to 1025 fill the first batch, 1026 to 1030 the second.
        for (int i = 1; i <= 30; ++i) {
            const QString id = QString::number(1000 + i);
            otuz << velon_beyan(id, "F" + QString::number(i), QString::number(1000000000 + i), "KDV1", "01092026", "30092026");
            otuz_h.append({id, "beyan"});
            (i <= 25 ? ilk : son) << id;
        }
        QTest::newRow("30 beyan: 25 ve 5") << otuz << otuz_h
                                           << QStringList{"beyan=" + ilk.join(','), "beyan=" + son.join(',')};

        // 11 and 12 agree in everything that goes into a file name, so one ZIP holding both
        // couldn't be split again. 11 opens the first batch, 12 has to open a second, and 13 goes
        // back into the first, where there is still room.
        const Json d1 = velon_beyan("11", "ALFA", "1111111111", "KDV1", "01092026", "30092026", "77", "10/10/2026");
        const Json d2 = velon_beyan("12", "ALFA", "1111111111", "KDV1", "01092026", "30092026", "77", "11/10/2026");
        const Json b = velon_beyan("13", "BETA", "2222222222", "KDV1", "01092026", "30092026");
        QTest::newRow("bir beyanın iki düzeltmesi aynı partide olmaz")
            << QList<Json>{d1, d2, b} << QList<r::BtHedef>{{"11", "beyan"}, {"12", "beyan"}, {"13", "beyan"}}
            << QStringList{"beyan=11,13", "beyan=12"};

        // The periods of 21 and 22 differ, but SGK member names carry the short name and no
        // period, so the two would still clash. The spaces around " BETA " must not hide that it
        // is the same name.
        const Json s1 = muhsgk("21", "BETA", "2222222222");
        Json s2 = muhsgk("22", " BETA ", "2222222222");
        s2["donemBas"] = "01082026";
        const Json s3 = muhsgk("23", "GAMA", "3333333333");
        // The input begins with an SGK target, yet the declaration batch comes out first, and a
        // batch never mixes the two kinds.
        QTest::newRow("beyanlar önce; bir şirketin iki SGK'sı ayrı partide")
            << QList<Json>{s1, s2, s3} << QList<r::BtHedef>{{"21", "sgk"}, {"21", "beyan"}, {"22", "sgk"}, {"23", "sgk"}}
            << QStringList{"beyan=21", "sgk=21,23", "sgk=22"};
    }
    void partiler() {
        QFETCH(QList<Json>, satirlar);
        QFETCH(QList<r::BtHedef>, hedefler);
        QFETCH(QStringList, beklenen);
        QCOMPARE(parti_metni(r::bt_partiler(hedefler, harita(satirlar))), beklenen);
        // The main pass asks for the newer correction only.
        if (QByteArray(QTest::currentDataTag()).startsWith("bir beyan")) {
            // Runs only for the row whose tag starts with "bir beyan", so renaming that row would
            // silently drop these checks. Once bt_tekille has removed 11, nothing clashes and 12
            // and 13 fit into one batch.
            const auto [kalan, elenen] = r::bt_tekille(hedefler, harita(satirlar));
            QCOMPARE(parti_metni(r::bt_partiler(kalan, harita(satirlar))), QStringList{"beyan=12,13"});
            QCOMPARE(hedef_metni(elenen), QStringList{"11:beyan"});
        }
    }

    // Folding brings row names and ZIP member names to one form before they are compared. Whatever
    // has no counterpart becomes a question mark, one per character, so the length is kept.
    void ad_katla_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("katli");
        QTest::newRow("Türkçe harfler") << "Çağrı İnşaat Şişli Gölü Üzümü" << "CAGRI INSAAT SISLI GOLU UZUMU";
        // Dotted i and dotless ı both end as plain I. An ordinary upper-casing, Turkish or not,
        // would not give this for both letters.
        QTest::newRow("küçük i ve ı") << "istanbul ılık" << "ISTANBUL ILIK";
        QTest::newRow("şapkalı harfler") << "Âli Îmâr Ûmit" << "ALI IMAR UMIT";
        QTest::newRow("izinli işaretler kalır") << "ab_c-d.e f09" << "AB_C-D.E F09";
        // ß gives a single question mark and is not widened to SS, while ş inside the brackets
        // still folds to S.
        QTest::newRow("diğerleri soru işareti") << "a+b/c(ş)ß" << "A?B?C?S??";
        // QString holds this character as two UTF-16 units and folding works unit by unit, hence
        // two question marks.
        QTest::newRow("BMP dışı iki karakter") << "x😀" << "X??";
    }
    void ad_katla() {
        QFETCH(QString, metin);
        QFETCH(QString, katli);
        QCOMPARE(r::_bt_ad_katla(metin), katli);
    }

    void zip_adi_data() {
        QTest::addColumn<QByteArray>("ham");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("ad");
        QTest::newRow("UTF-8 işaretli") << QString("ÇAĞRI_BYN_1.pdf").toUtf8() << true << "ÇAĞRI_BYN_1.pdf";
        // Bytes that form valid UTF-8 are taken as such even without the flag, before a code page
        // is tried.
        QTest::newRow("işaretsiz UTF-8") << QString("ŞİŞLİ.pdf").toUtf8() << false << "ŞİŞLİ.pdf";
        // The literal is cut into pieces because a hex escape takes in all hex digits after it:
        // "\xC7A" would be read as one escape, not as a byte followed by the letter A.
        QTest::newRow("işaretsiz 1254") << QByteArray("\xC7" "A\xD0" "RI_\xDE\xDD\xDE" "L\xDD.pdf") << false << "ÇAĞRI_ŞİŞLİ.pdf";
        // 0x81 is undefined in 1254 and ü in 857.
        QTest::newRow("işaretsiz 857") << QByteArray("\x81" "RET\x9E" "M.pdf") << false << "üRETŞM.pdf";
        // 0xD5 is undefined in 857 as well: the original PC set.
        QTest::newRow("işaretsiz 437") << QByteArray("\x81\xD5.pdf") << false << "ü╒.pdf";
        QTest::newRow("ASCII") << QByteArray("ALFA_034.pdf") << false << "ALFA_034.pdf";
    }
    void zip_adi() {
        QFETCH(QByteArray, ham);
        QFETCH(bool, utf8);
        QFETCH(QString, ad);
        // Only the raw bytes and the flag are filled in, so the name has to be worked out from
        // these two fields.
        altyapi::ZipGirdisi g;
        g.ham_ad = ham;
        g.utf8 = utf8;
        QCOMPARE(r::_bt_zip_adi(g), ad);
    }

    // The letters in adaylar and sahip are the ids of the rows built in dosya_sahibi. An empty
    // sahip means that the file is given to nobody.
    void dosya_sahibi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QStringList>("adaylar");
        QTest::addColumn<QString>("sahip");
        // B is another company, and C differs from A only in its number, 78, so the "_77_" in the
        // name decides for A.
        QTest::newRow("beyan: tek eşleşme") << "ALFA_034_1111111111_77_01092026-30092026_BYN_1.pdf" << "beyan"
                                            << QStringList{"A", "B", "C"} << "A";
        // Both kinds of slash count as folder separators, and only the part after the last one is
        // matched.
        QTest::newRow("beyan: klasörlü ad") << "x/y\\ALFA_034_1111111111_77_01092026-30092026_THK_1.pdf" << "beyan" << QStringList{"A"}
                                            << "A";
        // T has no number to check, so a name with 77 fits it as well as A. With two equal matches
        // the file goes to neither, since a wrong owner would be worse than none.
        QTest::newRow("beyan: tanımsız satır da uyar, ikisine de verilmez")
            << "ALFA_034_1111111111_77_01092026-30092026_BYN_1.pdf" << "beyan" << QStringList{"A", "T"} << "";
        // A requires "_77_" in the name and drops out, which leaves T as the only match.
        QTest::newRow("beyan: tanımsız ad yalnız tanımsız satıra") << "ALFA_034_1111111111_01092026-30092026_BYN_1.pdf" << "beyan"
                                                                   << QStringList{"A", "T"} << "T";
        QTest::newRow("beyan: başka dönem") << "ALFA_034_1111111111_77_01082026-31082026_BYN_1.pdf" << "beyan" << QStringList{"A"} << "";
        QTest::newRow("beyan: numara alt çizgiler arasında olmalı") << "ALFA_0341111111111_77_01092026-30092026_BYN_1.pdf" << "beyan"
                                                                    << QStringList{"A"} << "";
        // D has no tax number and no period. It is matched by its tckn and by 88, and the missing
        // period rules nothing out.
        QTest::newRow("beyan: dönemsiz satırda dönem aranmaz") << "X_9999999999_88_BYN_1.pdf" << "beyan" << QStringList{"D"} << "D";
        // S2 comes after S1 among the candidates and still gets the file, so the order of the
        // candidates doesn't decide.
        QTest::newRow("sgk: uzun kısa ad kazanır") << "ABC INSAAT_MERKEZ_THK_1.pdf" << "sgk" << QStringList{"S1", "S2"} << "S2";
        QTest::newRow("sgk: kısa ad") << "ABC_MERKEZ_HZM_1.pdf" << "sgk" << QStringList{"S1", "S2"} << "S1";
        // "BETA" and "Beta" fold to the same text of the same length, so neither is the better
        // match.
        QTest::newRow("sgk: eşit uzunlukta iki ad") << "BETA_MERKEZ_THK_1.pdf" << "sgk" << QStringList{"S3", "S4"} << "";
        QTest::newRow("sgk: katlanmış Türkçe ad") << "ÇAĞRI İNŞAAT_ŞUBE_THK_1.pdf" << "sgk" << QStringList{"S5"} << "S5";
        QTest::newRow("sgk: ad ardından alt çizgi şart") << "ABCD_MERKEZ_THK_1.pdf" << "sgk" << QStringList{"S1"} << "";
        // A is in the map and would fit, but only the ids passed as candidates may own a file.
        QTest::newRow("aday listesinde olmayan satır") << "ALFA_034_1111111111_77_01092026-30092026_BYN_1.pdf" << "beyan"
                                                       << QStringList{"B"} << "";
    }
    void dosya_sahibi() {
        QFETCH(QString, ad);
        QFETCH(QString, tur);
        QFETCH(QStringList, adaylar);
        QFETCH(QString, sahip);
        Json tanimsiz = velon_beyan("T", "ALFA", "1111111111", "KDV1", "01092026", "30092026", "");
        Json donemsiz = velon_beyan("D", "X", "", "KDV1", "", "", "88");
        donemsiz["tckn"] = "9999999999";
        const r::BtSatirlar m = harita({velon_beyan("A", "ALFA", "1111111111", "KDV1", "01092026", "30092026"),
                                        velon_beyan("B", "BETA", "2222222222", "KDV1", "01092026", "30092026"),
                                        velon_beyan("C", "ALFA", "1111111111", "KDV1", "01092026", "30092026", "78"), tanimsiz, donemsiz,
                                        muhsgk("S1", "ABC", "1"), muhsgk("S2", "ABC INSAAT", "2"), muhsgk("S3", "BETA", "3"),
                                        muhsgk("S4", "Beta", "4"), muhsgk("S5", "Çağrı İnşaat", "5")});
        QCOMPARE(r::bt_dosya_sahibi(ad, adaylar, m, tur), sahip);
    }

    // A bulk ZIP as Velon writes it (code page 1254, no UTF-8 flag): per-row ZIPs under the
    // decoded names, an existing one replaced, unowned members named, folders skipped.
    void zip_dagit() {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const Json a = velon_beyan("A", "ÇAĞRI", "1111111111", "KDV1", "01092026", "30092026");
        const Json b = velon_beyan("B", "BETA", "2222222222", "KDV1", "01092026", "30092026");
        const r::BtSatirlar m = harita({a, b});
        // The contents are "a" for members of A and "b" for those of B, so a member that lands in
        // the wrong ZIP can be told apart. The folder prefix on B must not disturb the matching,
        // but it has to survive into the ZIP written for B.
        QList<QPair<QString, QByteArray>> uyeler;
        for (const QString& ad : destek::SahteBeyannameTakibi::uye_adlari(a, "beyan")) uyeler.append({ad, "a"});
        for (const QString& ad : destek::SahteBeyannameTakibi::uye_adlari(b, "beyan")) uyeler.append({"klasor/" + ad, "b"});
        // A folder entry belongs to no row, yet it must not turn up in eslesmeyen either.
        uyeler.append({QStringLiteral("klasor/"), QByteArray()});
        uyeler.append({QStringLiteral("ŞİRKETSİZ_BYN_1.pdf"), QByteArray("x")});
        const QString zip = d.filePath("Beyannameler_1.zip");
        QFile f(zip);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(destek::SahteBeyannameTakibi::cp1254_zip(uyeler));
        // Closing flushes the buffered bytes; bt_zip_dagit opens the file by its path and would
        // otherwise risk reading a truncated ZIP.
        f.close();
        // Stands in the place where the ZIP of A will go, with content that is no ZIP. The member
        // names read back from it later prove that it was replaced, not kept or appended to.
        QFile eski(d.filePath("A_BEYAN.zip"));
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("eski");
        eski.close();

        const r::BtDagitim g = r::bt_zip_dagit(zip, {"A", "B"}, m, "beyan", d.path());
        QVERIFY(g.hata.isEmpty());
        QCOMPARE(g.yollar.keys(), (QStringList{"A", "B"}));
        QCOMPARE(g.yollar.value("A"), QFileInfo(d.filePath("A_BEYAN.zip")).absoluteFilePath());
        // A member without an owner is reported by its decoded name and is no error: hata stays
        // empty and the other rows still get their ZIPs.
        QCOMPARE(g.eslesmeyen, QStringList{"ŞİRKETSİZ_BYN_1.pdf"});
        QCOMPARE(zip_adlari(d.filePath("A_BEYAN.zip")),
                 (QStringList{"ÇAĞRI_034_1111111111_77_01092026-30092026_BYN_1.pdf", "ÇAĞRI_034_1111111111_77_01092026-30092026_THK_1.pdf"}));
        QCOMPARE(zip_adlari(d.filePath("B_BEYAN.zip")),
                 (QStringList{"klasor/BETA_034_2222222222_77_01092026-30092026_BYN_1.pdf",
                              "klasor/BETA_034_2222222222_77_01092026-30092026_THK_1.pdf"}));
        auto oku = altyapi::ZipOkuyucu::ac(d.filePath("A_BEYAN.zip"));
        QVERIFY(oku);
        // The split ZIPs are written with UTF-8 names and the flag set, so reading them again
        // needs no guess at a code page.
        QCOMPARE((*oku)->girdiler().front().utf8, true);
        QCOMPARE(*(*oku)->oku((*oku)->girdiler().front().ad), QByteArray("a"));

        // Not a ZIP: nothing written, the reason given.
        QFile bozuk(d.filePath("bozuk.zip"));
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write("PK değil");
        bozuk.close();
        // The target folder doesn't exist beforehand, so the checks below also show that a failed
        // read doesn't create it.
        const r::BtDagitim h = r::bt_zip_dagit(d.filePath("bozuk.zip"), {"A"}, m, "beyan", d.filePath("yok"));
        QVERIFY(!h.hata.isEmpty());
        QVERIFY(h.yollar.isEmpty());
        QVERIFY(!QFileInfo::exists(d.filePath("yok")));
    }

    // The name returned is the text in front of the "downloading" words of the last line that
    // reports a download, and it is empty once a later line reports completion.
    void takilan_ad_data() {
        QTest::addColumn<QString>("pano");
        QTest::addColumn<QString>("ad");
        QTest::newRow("son satır indiriliyor") << "Toplu indirme hazırlanıyor (3 beyanname)\nALFA_034_1_77_01092026-30092026 beyanname indiriliyor"
                                               << "ALFA_034_1_77_01092026-30092026";
        QTest::newRow("ardından indirildi") << "ALFA_X beyanname indiriliyor\nToplu indirme tamamlandı: 2 dosya indirildi." << "";
        QTest::newRow("Velon'un yazım yanlışı, büyük harf") << "ABC INSAAT_MERKEZ SGK INDIRILYOR\n\n  \n" << "ABC INSAAT_MERKEZ";
        QTest::newRow("başka satırlar atlanır") << "BETA_1 beyanname indiriliyor\nBir satır daha\n" << "BETA_1";
        // Neither line qualifies: the first lacks the word for the kind of file, the second has no
        // name in front of the two words.
        QTest::newRow("iki kelime yoksa değil") << "indiriliyor\nbeyanname indiriliyor" << "";
        QTest::newRow("boş pano") << "" << "";
    }
    void takilan_ad() {
        QFETCH(QString, pano);
        QFETCH(QString, ad);
        QCOMPARE(r::bt_takilan_ad(pano), ad);
    }

    void takilan_dosyasi() {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        QVERIFY(r::bt_takilan_oku(d.path()).empty());
        // Given unsorted on purpose. The file must hold the pairs sorted as text, by id and then
        // by kind, so "10" comes before "9" and "beyan" before "sgk".
        r::bt_takilan_yaz(d.path(), {{"9", "sgk"}, {"10", "beyan"}, {"9", "beyan"}});
        QFile f(d.filePath("takilan.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const Json j = *altyapi::json_coz(f.readAll(), static_cast<QString*>(nullptr));
        f.close();
        QCOMPARE(j, Json::parse(R"([["10","beyan"],["9","beyan"],["9","sgk"]])"));
        // Nothing but the final file may remain in the folder, so writing must leave no helper
        // file behind.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{"takilan.json"});
        const r::BtTakilanlar t = r::bt_takilan_oku(d.path());
        QCOMPARE(int(t.size()), 3);
        QVERIFY(t.count({"9", "sgk"}));
        // Broken entries are passed over; a file that does not parse counts as empty.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(R"([["1","beyan"], ["2"], "3", [4, "sgk"]])");
        f.close();
        // ["1","beyan"] and [4,"sgk"] count, the latter with a number as its id. ["2"] has no kind
        // and "3" is no pair, so both are dropped without losing the rest.
        QCOMPARE(int(r::bt_takilan_oku(d.path()).size()), 2);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[[");
        f.close();
        QVERIFY(r::bt_takilan_oku(d.path()).empty());
    }

    // Late ZIPs: new names ending in .zip only; the user's own ZIPs of the shared Downloads
    // folder, there before the download step, are never taken.
    void gec_inenler() {
        const QStringList adlar{"Beyannameler_2.ZIP", "kendi.zip", "Beyannameler_1.zip", "rapor.xlsx", "SGK_3.zip.crdownload"};
        // Each other name fails for its own reason: kendi.zip is the user's, Beyannameler_1.zip is
        // already known, rapor.xlsx has another ending, and SGK_3 still carries the browser's
        // suffix for an unfinished download. The ending is compared without regard to case, so
        // ".ZIP" passes.
        QCOMPARE(r::bt_gec_inenler(adlar, {"Beyannameler_1.zip"}, {"kendi.zip"}), QStringList{"Beyannameler_2.ZIP"});
    }

    void liste_dosyasi() {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        // The QFile is local to the lambda, so its destructor closes and flushes the file before
        // bt_liste_oku reads it. Truncating keeps the previous, longer content from showing
        // through.
        const auto yaz = [&](const QByteArray& b) {
            QFile f(d.filePath("l.json"));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(b);
        };
        // Ids may be numbers and may have spaces around them; both end as plain text. The sgk key
        // is absent, which gives an empty set and not an error.
        yaz(R"({"beyan": ["1", 2, " 3 "]})");
        QString hata;
        std::optional<r::BtListe> l = r::bt_liste_oku(d.filePath("l.json"), &hata);
        QVERIFY(l);
        QCOMPARE(l->beyan, (QSet<QString>{"1", "2", "3"}));
        QVERIFY(l->sgk.isEmpty());
        // Valid JSON of the wrong shape is refused with its own message, not read as an empty
        // list.
        yaz("[1]");
        QVERIFY(!r::bt_liste_oku(d.filePath("l.json"), &hata));
        QCOMPARE(hata, QStringLiteral("bir JSON nesnesi değil"));
        QVERIFY(!r::bt_liste_oku(d.filePath("yok.json"), &hata));
        QVERIFY(!hata.isEmpty());
    }

    // The per-row names and the one rule of ids shared with the pool.
    void kimlik_ve_yol() {
        QVERIFY(r::_bt_kimlik_gecerli(Json("AbC123")));
        QVERIFY(r::_bt_kimlik_gecerli(Json(77)));
        QVERIFY(!r::_bt_kimlik_gecerli(Json("")));
        QVERIFY(!r::_bt_kimlik_gecerli(Json("1 2")));
        // The id becomes part of a file name in bt_satir_zip_yolu, so one with path characters
        // could point outside the folder.
        QVERIFY(!r::_bt_kimlik_gecerli(Json("../x")));
        QVERIFY(!r::_bt_kimlik_gecerli(Json()));
        QCOMPARE(r::bt_satir_zip_yolu("/k", "12", "sgk"), QStringLiteral("/k/12_SGK.zip"));
        QCOMPARE(r::bt_satir_zip_yolu("/k", "12", "beyan"), QStringLiteral("/k/12_BEYAN.zip"));
    }
};

// The tests need an event-loop application object but no display, so the variant without a GUI is
// enough.
QTEST_GUILESS_MAIN(TstBeyannameIndir)
#include "tst_beyanname_indir.moc"
