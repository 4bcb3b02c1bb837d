/*
 * Checks the tool that learns which account a description belongs to. Fikstur sets up one company
 * in a temporary data root, with rules, an account plan and a statement, and og::baglam reads
 * these into the context that the analysis, the questions and the workbook scan work on. Accepted
 * answers become records in ogrenilen.json, which the next bank run reads to decide the same
 * movements. Some tests call the functions in this process, others start the programs and check
 * their output. To learn from a workbook, a test has it produced, changes account codes in it and
 * runs the scan.
 */
#include "Banka_Aktarim/hazirlik.h"
#include "Banka_Aktarim/ogren.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Banka_Aktarim/uretim.h"
#include "destek/firma_kurucu.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace banka_aktarim;
using test_destek::FirmaKurucu;
namespace og = banka_aktarim::ogren;

namespace {

// Several tests depend on these codes and names: 770.01 is a heading because two accounts stand
// below it, KIRA occurs in both of those names and MERKEZ in one, and 320.99 is the waiting
// account. 689.01.001 is not here; the fixture admits it through the rules.
const QList<QPair<QString, QString>> PLAN = {{"102.01.001", "ANA BANKA"},
                                            {"120.01.001", "DENIZ YILDIZ PAZARLAMA"},
                                            {"320.01.001", "KARTAL NAKLIYAT LOJISTIK"},
                                            {"320.99", "BEKLEYEN"},
                                            {"770.01", "GENEL YONETIM"},
                                            {"770.01.001", "KIRA GIDERLERI"},
                                            {"770.01.002", "MERKEZ BINA AIDAT KIRA"}};

// kod stays -1 when the child did not end in time, so a comparison with an expected exit code
// fails.
struct Kosu {
    int kod = -1;
    QString cikti, hata;
};

QString oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The returned sink keeps the bare pointer, so the list must live as long as the sink is used. One
// call to the sink appends one entry, which lets tests address output by line.
altyapi::Cikti toplayici(QStringList* l) {
    return altyapi::Cikti([l](const QString& s) { l->append(s); });
}

// The company ORNEK in a data root of its own. uret and og::baglam take no root, so in-process
// calls follow the last KOK_ayarla, while calistir hands the same root to child programs through
// VELON_VERI_KOKU. Both sides therefore work on the same files.
class Fikstur {
public:
    Fikstur() : f(kok.veri_koku(), "ORNEK") {
        KOK_ayarla(kok.veri_koku());
        Json k = FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR000006400000000000000001", "320.99");
        k["hesap_plani_disi_kodlar"] = Json::array({"689.01.001"});
        f.kural_yaz(k);
        f.plan_yaz(PLAN);
        // Tests rely on this order. Movement 0 names the account 320.01.001 and is recognised; 1
        // and 3 are the same rent, differing in a date inside the text, and share one fingerprint;
        // 2 matches no account. So 1 of 4 is decided and 3 wait on 320.99, in two groups.
        f.ekstre_yaz(FirmaKurucu::zincir(10000, {{QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK ODEME", -1500},
                                                 {QDate(2026, 4, 5), "AYLIK KIRA ODEMESI MERKEZ 12.04.2026", -3000},
                                                 {QDate(2026, 4, 9), "BILINMEYEN TAHSILAT", 2000},
                                                 {QDate(2026, 4, 25), "AYLIK KIRA ODEMESI MERKEZ", -3000}}));
    }
    // Runs one program to its end. With girdi_var the bytes in girdi are written and the channel
    // closed, so the child sees them and then end of input; without it standard input is the null
    // device and the first read meets the end.
    Kosu calistir(const QString& program, const QStringList& arg, const QByteArray& girdi = {}, bool girdi_var = true) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELON_VERI_KOKU", kok.veri_koku());
        p.setProcessEnvironment(env);
        if (!girdi_var) p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(KALEMTO_PROGRAM_DIZINI) + u'/' + program, arg);
        if (girdi_var) {
            p.write(girdi);
            p.closeWriteChannel();
        }
        Kosu k;
        // On a timeout after 60 seconds kod stays -1 and the texts empty; the QProcess destructor
        // then kills the child that is still running.
        if (!p.waitForFinished(60000)) return k;
        k.kod = p.exitCode();
        k.cikti = QString::fromUtf8(p.readAllStandardOutput());
        k.hata = QString::fromUtf8(p.readAllStandardError());
        return k;
    }
    QString ogrenilen() const { return f.dizin() + "/Firma_Ozel_Kurallar/ogrenilen.json"; }
    QString fis() const { return f.dizin() + "/Fis_Raporu/ORNEK_banka_aktarim_2026-04.xlsx"; }

    // Must stay declared before f: members are built in this order, and f takes its path from kok.
    // Destruction goes the other way, so f is gone before kok.
    GeciciKok kok;
    FirmaKurucu f;
};

} // namespace

class TstOgren : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void baglam_ve_analiz() {
        Fikstur x;
        const og::Baglam C = og::baglam("ORNEK");
        QCOMPARE(C.hareketler.size(), 4);
        QCOMPARE(C.vars_kod, QStringLiteral("320.99"));
        QCOMPARE(C.hareketler[0].hesap, QStringLiteral("320.01.001"));
        QCOMPARE(C.hareketler[1].hesap, QStringLiteral("320.99"));
        // The date 12.04.2026 in the text is not part of the fingerprint; with it, movements 1 and
        // 3 would fall into separate groups and be asked about twice.
        QCOMPARE(C.hareketler[1].pi, QStringLiteral("AYLIK KIRA ODEMESI MERKEZ"));
        QCOMPARE(C.hareketler[0].evrak_no.isEmpty(), false);
        QVERIFY(C.disi.contains("689.01.001"));
        const auto g = og::gruplar_pi(C.hareketler);
        // Four movements give three groups; g[1] is the rent, with movements 1 and 3.
        QCOMPARE(g.size(), 3);
        QCOMPARE(g[1].second.size(), 2);

        QStringList L;
        og::analiz(C, toplayici(&L));
        // The head of the report is checked by fixed line number, the later lines mostly just for
        // being present, so an extra line near the top breaks this test.
        QCOMPARE(L[0], QString(78, u'='));
        QCOMPARE(L[1], QStringLiteral("EKSTRE ANALİZİ — ORNEK"));
        QCOMPARE(L[3], QStringLiteral("Dönem   : 03.04.2026 – 25.04.2026 | 4 hareket"));
        QCOMPARE(L[4], QStringLiteral("Öğrenilen kayıt: 0 (ogrenilen.json)"));
        QCOMPARE(L[5], QStringLiteral("Tanıma  : 1/4 hareket (%25) | bekleyen: 3"));
        QCOMPARE(L[7], QStringLiteral("KARAR KAYNAĞI                 HAREKET            TUTAR"));
        QVERIFY(L.contains(QStringLiteral(">>2  25.04.2026     -6.000,00  320.99       AYLIK KIRA ODEMESI MERKEZ")));
        QVERIFY(L.contains(QStringLiteral("2× AYLIK KIRA ODEMESI MERKEZ | son: 25.04.2026 | toplam -6.000,00")));
        QVERIFY(L.contains(QStringLiteral("   aday : 770.01.002    MERKEZ BINA AIDAT KIRA             (eşleşen: MERKEZ, KIRA)")));
        QVERIFY(L.contains(QStringLiteral("   aday : hesap planında benzer isim yok")));
        QCOMPARE(L.last(), QStringLiteral("veya XLSX'te hesap kodunu düzeltip: banka_aktarim_ogren ORNEK --excel"));
        // Analysis writes nothing.
        QVERIFY(!QFile::exists(x.ogrenilen()));
        QVERIFY(QDir(x.f.dizin() + "/Fis_Raporu").entryList(QDir::Files).isEmpty());

        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, og::baglam("YOK"));
    }

    // A one-digit percentage is filled once: "%%3" leaves "%<n>" behind, which must not be
    // taken for a placeholder by the count that follows.
    void tanima_orani_data() {
        QTest::addColumn<int>("taninan");
        QTest::addColumn<int>("bilinmeyen");
        QTest::addColumn<QString>("satir");
        QTest::newRow("hic") << 0 << 3 << "Tanıma  : 0/3 hareket (%0) | bekleyen: 3";
        QTest::newRow("yuzde 3") << 1 << 29 << "Tanıma  : 1/30 hareket (%3) | bekleyen: 29";
    }
    void tanima_orani() {
        QFETCH(int, taninan);
        QFETCH(int, bilinmeyen);
        QFETCH(QString, satir);
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "YENI");
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR000006400000000000000001", "320.99", "YENI"));
        f.plan_yaz(PLAN);
        QList<test_destek::Hareket3> l;
        for (int i = 0; i < taninan; ++i) l << test_destek::Hareket3{QDate(2026, 4, 2), "KARTAL NAKLIYAT LOJISTIK ODEME", -10};
        // i / 2 is a whole-number division, so two movements share a day: 29 of them run from 3 to
        // 17 April, after the known one on the 2nd.
        for (int i = 0; i < bilinmeyen; ++i)
            l << test_destek::Hareket3{QDate(2026, 4, 3).addDays(i / 2), QStringLiteral("BILINMEYEN ODEME %1").arg(i), -1};
        f.ekstre_yaz(FirmaKurucu::zincir(1000, l));
        QStringList L;
        og::analiz(og::baglam("YENI"), toplayici(&L));
        // value() gives an empty text when the report is too short, so the test fails rather than
        // reading past the end.
        QCOMPARE(L.value(5), satir);
        if (taninan > 0) return;
        // The learning tool on the new company says the same.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELON_VERI_KOKU", kok.veri_koku());
        p.setProcessEnvironment(env);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(KALEMTO_PROGRAM_DIZINI) + "/banka_aktarim_ogren", {"YENI"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).split(u'\n').contains(satir));
    }

    void adaylar_sirasi() {
        Fikstur x;
        const og::Baglam C = og::baglam("ORNEK");
        const auto a = og::adaylar("AYLIK KIRA ODEMESI MERKEZ", C);
        QCOMPARE(a.size(), 2);
        QCOMPARE(a[0].kod, QStringLiteral("770.01.002"));  // two words beat one
        // The matched words follow the account name, where MERKEZ stands first, not the
        // description, where KIRA does.
        QCOMPARE(a[0].eslesen, QStringList({"MERKEZ", "KIRA"}));
        QCOMPARE(a[1].kod, QStringLiteral("770.01.001"));
        QCOMPARE(og::adaylar("AYLIK KIRA ODEMESI MERKEZ", C, 1).size(), 1);
        // Codes with fewer than two dots and the bank account are never offered.
        QVERIFY(og::adaylar("GENEL YONETIM ANA BANKA", C).isEmpty());
    }

    // An empty sebep marks a code the gate lets through. The rows keep the reasons apart: 12a
    // fails on its form, 12 has a valid form but is missing from the plan, 770.01 is in the plan
    // but has accounts below it, and 689.01.001 passes without being in the plan because the rules
    // list it.
    void kapi_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("sebep");
        QTest::newRow("biçim") << "12a" << "geçersiz hesap kodu biçimi: '12a'";
        QTest::newRow("boş") << "" << "geçersiz hesap kodu biçimi: ''";
        QTest::newRow("banka") << "102.01.001" << "banka hesabının kendisine öğrenme yapılmaz (102.01.001)";
        QTest::newRow("varsayılan") << "320.99" << "varsayılan/bekleyen hesaba öğrenme yapılmaz (320.99)";
        QTest::newRow("planda yok") << "12"
                                    << "12 hesap planında yok. Önce Velon'da açın (veya kural dosyasındaki "
                                       "hesap_plani_disi_kodlar listesine ekleyin).";
        QTest::newRow("başlık") << "770.01"
                                << "770.01 bir başlık hesabı (alt hesapları var) — Velon başlık hesaba fiş satırı "
                                   "almaz; alt hesaplarından birini seçin.";
        QTest::newRow("yaprak") << "770.01.001" << "";
        QTest::newRow("plan dışı listede") << "689.01.001" << "";
    }
    void kapi() {
        QFETCH(QString, kod);
        QFETCH(QString, sebep);
        Fikstur x;
        const og::Baglam C = og::baglam("ORNEK");
        const og::Dogrulama d = og::hesap_dogrula(kod, C);
        QCOMPARE(d.gecerli, sebep.isEmpty());
        QCOMPARE(d.sebep, sebep);
    }

    // The overdraft split switch reads the same in the bank run's preparation and in the
    // learning tool, also when the chosen period holds no movement and the tool reads the
    // rules itself: 1 means true.
    void ek_hesap_anahtari_data() {
        QTest::addColumn<QByteArray>("deger");
        QTest::addColumn<bool>("acik");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("metin") << QByteArray("\"evet\"") << true;
        QTest::newRow("dolu liste") << QByteArray("[1]") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("boş metin") << QByteArray("\"\"") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }
    void ek_hesap_anahtari() {
        QFETCH(QByteArray, deger);
        QFETCH(bool, acik);
        Fikstur x;
        x.f.plan_yaz(PLAN + QList<QPair<QString, QString>>{{"300.01.001", "KMH KREDISI"}});
        Json k = FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR000006400000000000000001", "320.99");
        k["ayarlar"]["ek_hesap_ayristir"] = Json::parse(deger.toStdString());
        x.f.kural_yaz(k);
        HazirlikSecenekleri sec;
        sec.uretim = false;
        QCOMPARE(hareketleri_hazirla("ORNEK", {}, sec).EK_AYIR, acik);
        QCOMPARE(og::baglam("ORNEK").ek_ayir, acik);
        // January 2020 holds none of the statement's April 2026 movements, so the preparation ends
        // early with DonemBos; ek_ayir must still come out as before.
        k["ayarlar"]["donem_aylari"] = Json::array({"2020-01"});
        x.f.kural_yaz(k);
        QCOMPARE(hareketleri_hazirla("ORNEK", {}, sec).erken_durma, ErkenDurma::DonemBos);
        QCOMPARE(og::baglam("ORNEK").ek_ayir, acik);
    }

    // Walks one record through three results of kayit_yap: a new key gives yeni, the same account
    // again pekisti, another account guncellendi. The calls change the records in memory and leave
    // the file alone; ogrenilen_kaydet writes it.
    void kayit_yap_gecisleri() {
        Fikstur x;
        og::Baglam C = og::baglam("ORNEK");
        const QDateTime t1 = gun_tarihi(QDate(2026, 4, 5)), t0 = gun_tarihi(QDate(2026, 3, 1));
        QCOMPARE(og::kayit_yap(C, "AYLIK KIRA", "770.01.001", t1, "AYLIK KIRA ODEMESI", "sor", 2), QStringLiteral("yeni"));
        // This reference is used after further kayit_yap calls, so those must change the entry in
        // place; removing and adding it again would leave r dangling.
        Json& r = C.ogrenilen.kayitlar["AYLIK KIRA"];
        QCOMPARE(json_metin(r["hesap_adi"]), QStringLiteral("KIRA GIDERLERI"));
        QCOMPARE(r["adet"].get<int>(), 2);
        // An old creation date shows below that neither confirming nor changing the account
        // rewrites it.
        r["eklenme"] = "2025-01-01";
        // Without a count the call adds 1, so 2 becomes 3. The first source stays, and t0 in March
        // does not pull the last date back from April.
        QCOMPARE(og::kayit_yap(C, "AYLIK KIRA", "770.01.001", t0, "X", "excel"), QStringLiteral("pekisti"));
        QCOMPARE(r["adet"].get<int>(), 3);
        QCOMPARE(json_metin(r["son"]), QStringLiteral("2026-04-05"));  // the later date stays
        QCOMPARE(json_metin(r["kaynak"]), QStringLiteral("sor"));
        // A new account starts the evidence again: count 1, the new source, and the given date
        // even though March is earlier than April.
        QCOMPARE(og::kayit_yap(C, "AYLIK KIRA", "770.01.002", t0, "Y", "excel"), QStringLiteral("guncellendi"));
        QCOMPARE(json_metin(r["hesap"]), QStringLiteral("770.01.002"));
        QCOMPARE(json_metin(r["kaynak"]), QStringLiteral("excel"));
        QCOMPARE(r["adet"].get<int>(), 1);
        QCOMPARE(json_metin(r["son"]), QStringLiteral("2026-03-01"));
        QCOMPARE(json_metin(r["eklenme"]), QStringLiteral("2025-01-01"));
        QVERIFY(!QFile::exists(x.ogrenilen()));
    }

    void sorarak_cevaplar() {
        Fikstur x;
        og::Baglam C = og::baglam("ORNEK");
        QStringList cevaplar = {"12"};
        QStringList L;
        // nullopt stands for end of input. The first question gets 12, the second finds the list
        // empty, so both the refusal and the closing message come up in one run.
        og::sorarak(C, [&](const QString&) -> std::optional<QString> {
            if (cevaplar.isEmpty()) return std::nullopt;
            return cevaplar.takeFirst();
        }, toplayici(&L));
        QCOMPARE(L[0], QStringLiteral("Bekleyen 3 hareket, 2 farklı açıklama çekirdeği. Her birine hesap seçin."));
        QVERIFY(L.contains(QStringLiteral("[1/2] 2× | toplam -6.000,00 | son: 25.04.2026")));
        QVERIFY(L.contains(QStringLiteral("  1) 770.01.002    MERKEZ BINA AIDAT KIRA                   (MERKEZ, KIRA)")));
        // "12" with two candidates is an account code, refused by the gate.
        QVERIFY(L.contains(QStringLiteral("  ATLANDI: 12 hesap planında yok. Önce Velon'da açın (veya kural dosyasındaki "
                                          "hesap_plani_disi_kodlar listesine ekleyin).")));
        QVERIFY(L.contains(QStringLiteral("  (girdi kapalı — kalanlar atlandı)")));
        QVERIFY(L.contains(QStringLiteral("Değişiklik yok, ogrenilen.json aynı kaldı.")));

        // 2 picks the second candidate, 770.01.001, and q ends the session while keeping that
        // answer. The callback takes from the list without a check, so a third question would hit
        // an empty list.
        cevaplar = {"2", "q"};
        L.clear();
        og::sorarak(C, [&](const QString&) -> std::optional<QString> { return cevaplar.takeFirst(); }, toplayici(&L));
        QVERIFY(L.contains(QStringLiteral("  ÖĞRENİLDİ (yeni): AYLIK KIRA ODEMESI MERKEZ -> 770.01.001 KIRA GIDERLERI")));
        QCOMPARE(L.last(), QStringLiteral("Şimdi yeniden üretin: banka_aktarim ORNEK"));
        QVERIFY(L.contains(QStringLiteral("Kaydedildi: %1 (1 kayıt)").arg(x.ogrenilen())));
        const OgrenilenSozluk s = ogrenilen_yukle(x.f.dizin());
        QCOMPARE(json_metin(s.kayitlar["AYLIK KIRA ODEMESI MERKEZ"]["hesap"]), QStringLiteral("770.01.001"));
        QCOMPARE(s.kayitlar["AYLIK KIRA ODEMESI MERKEZ"]["adet"].get<int>(), 2);
    }

    void komut_sor_ve_uretim() {
        Fikstur x;
        // End of input changes nothing.
        Kosu k = x.calistir("banka_aktarim_ogren", {"ORNEK", "--sor"}, {}, false);
        QCOMPARE(k.kod, 0);
        QVERIFY(k.cikti.contains("  (girdi kapalı — kalanlar atlandı)\n"));
        QVERIFY(!QFile::exists(x.ogrenilen()));

        // One answer, then end of input: the first group is learned and saved although the second
        // was never answered.
        k = x.calistir("banka_aktarim_ogren", {"ORNEK", "--sor"}, "1\n");
        QCOMPARE(k.kod, 0);
        QVERIFY(k.cikti.contains("  Seçim: "));
        QVERIFY(k.cikti.contains("ÖĞRENİLDİ (yeni): AYLIK KIRA ODEMESI MERKEZ -> 770.01.002 MERKEZ BINA AIDAT KIRA"));
        QVERIFY(QFile::exists(x.ogrenilen()));
        const QString kayitli = oku(x.ogrenilen());

        // The next bank run decides those movements with the learned label.
        k = x.calistir("banka_aktarim", {"ORNEK"});
        QCOMPARE(k.kod, 0);
        QVERIFY(k.cikti.contains("320.99 -> 1 hareket\n"));
        const UretimSonucu u = uret("ORNEK");
        QCOMPARE(u.hareketler[1].hesap, QStringLiteral("770.01.002"));
        QVERIFY(u.hareketler[1].kural.startsWith(QStringLiteral("Ö öğrenilmiş")));

        // The listing, and end of input again leaves the file as it was.
        k = x.calistir("banka_aktarim_ogren", {"ORNEK", "--liste"});
        QCOMPARE(k.kod, 0);
        const QStringList L = k.cikti.split(u'\n');
        QCOMPARE(L[0], QStringLiteral("NO  ADET  SON        HESAP         PARMAK İZİ                     ÖRNEK"));
        QCOMPARE(L[1], QString(100, u'-'));
        QCOMPARE(L[2], QStringLiteral("1   2     2026-04-25 770.01.002    AYLIK KIRA ODEMESI MERKEZ      AYLIK KIRA ODEMESI MERKEZ"));
        k = x.calistir("banka_aktarim_ogren", {"ORNEK", "--sor"}, {}, false);
        QCOMPARE(k.kod, 0);
        // Two missing files would also compare equal, as empty texts, which is why the file's
        // existence is checked before kayitli is read.
        QCOMPARE(oku(x.ogrenilen()), kayitli);
    }

    void komut_excel() {
        Fikstur x;
        // No workbook yet: the scan ends with code 1 and names the file it expected and the
        // command that produces it.
        Kosu k = x.calistir("banka_aktarim_ogren", {"ORNEK", "--excel"});
        QCOMPARE(k.kod, 1);
        QCOMPARE(k.hata, QStringLiteral("HATA: aktarım dosyası yok: %1\nÖnce üretin: banka_aktarim ORNEK\n").arg(x.fis()));

        QCOMPARE(x.calistir("banka_aktarim", {"ORNEK"}).kod, 0);
        // An unchanged workbook teaches nothing, because its accounts are compared with the
        // engine's own decisions and there is no difference to learn from.
        k = x.calistir("banka_aktarim_ogren", {"ORNEK", "--excel"});
        QCOMPARE(k.kod, 0);
        QVERIFY(k.cikti.contains("  Dosyadaki tüm hesaplar motorun kararıyla aynı — düzeltilmiş satır yok.\n"));
        QVERIFY(k.cikti.contains("Değişiklik yok, ogrenilen.json aynı kaldı."));

        // Correct the Hesap Kodu of the unknown collection in the produced workbook.
        QString hata;
        // Column 4 holds the account code and column 7 the description; the loop starts at row 2,
        // below the heading. The script saves over the same file, since the tool looks for it
        // there, and prints ok last, so that output shows the save went through.
        const QString betik = QStringLiteral(R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
for r in range(2, ws.max_row + 1):
    if ws.cell(r, 4).value == "320.99" and "BILINMEYEN" in str(ws.cell(r, 7).value):
        ws.cell(r, 4).value = "120.01.001"
wb.save(sys.argv[1])
print("ok")
)PY");
        QCOMPARE(destek::python_calistir(betik, {x.fis()}, &hata).trimmed(), QByteArray("ok"));
        k = x.calistir("banka_aktarim_ogren", {"ORNEK", "--excel"});
        QCOMPARE(k.kod, 0);
        QVERIFY2(k.cikti.startsWith("ÖĞRENİLDİ (yeni): BILINMEYEN TAHSILAT                    -> 120.01.001 DENIZ YILDIZ "
                                    "PAZARLAMA   [motor: 320.99]\n\nExcel taraması: 1 yeni, 0 güncellenen, 0 pekişen kayıt\n"),
                 qPrintable(k.cikti));
        const OgrenilenSozluk s = ogrenilen_yukle(x.f.dizin());
        QCOMPARE(int(s.kayitlar.size()), 1);
        QCOMPARE(json_metin(s.kayitlar["BILINMEYEN TAHSILAT"]["hesap"]), QStringLiteral("120.01.001"));
        QCOMPARE(json_metin(s.kayitlar["BILINMEYEN TAHSILAT"]["kaynak"]), QStringLiteral("excel"));
    }

    // Two movements of one fingerprint corrected to two accounts: a conflict, nothing learned.
    void excel_catisma() {
        Fikstur x;
        uret("ORNEK");
        QString hata;
        // Sends the first rent to 770.01.001 and the second to 770.01.002. The printed count of 2
        // proves that both rows were found; with one row there would be no conflict to test.
        const QString betik = QStringLiteral(R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
n = 0
for r in range(2, ws.max_row + 1):
    if ws.cell(r, 4).value == "320.99" and "AYLIK KIRA" in str(ws.cell(r, 7).value):
        ws.cell(r, 4).value = "770.01.001" if n == 0 else "770.01.002"
        n += 1
wb.save(sys.argv[1])
print(n)
)PY");
        QCOMPARE(destek::python_calistir(betik, {x.fis()}, &hata).trimmed(), QByteArray("2"));
        og::Baglam C = og::baglam("ORNEK");
        QStringList L;
        og::excelden(C, toplayici(&L));
        QVERIFY(L.contains(QStringLiteral("  ÇATIŞMA (öğrenilmedi): AYLIK KIRA ODEMESI MERKEZ -> 770.01.001, 770.01.002 "
                                          "(aynı açıklama farklı hesaplara yazılmış)")));
        QVERIFY(L.contains(QStringLiteral("Excel taraması: 0 yeni, 0 güncellenen, 0 pekişen kayıt")));
        QVERIFY(!QFile::exists(x.ogrenilen()));
    }

    // An extra account: the workbook ending in "__<code>", rows matched by numbers with the
    // account's suffix; a transfer skipped earlier the same day does not shift them.
    void ek_hesap_excel() {
        Fikstur x;
        Json ana = FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR000006400000000000000001", "320.99");
        x.f.kural_yaz(ana);
        // The last argument of ana_kural, 2, is the suffix that ends this account's document
        // numbers: 20260410-0001-2. The account has a rule file of its own, whose path selects it
        // in uret and og::baglam.
        const QString ek_yol = x.f.kural_yaz(
            FirmaKurucu::ana_kural("102.01.002", "Ek Banka - TR000001000123456789012345", "320.99", "ORNEK", "2"),
            "banka_aktarim_kurallari_ek_banka.json");
        x.f.plan_yaz(PLAN + QList<QPair<QString, QString>>{{"102.01.002", "EK BANKA"}});
        // Both statements show one transfer of 5000, each text naming the other account's number
        // from the rules, written here in groups of digits. The extra account's run skips its side
        // of it, which leaves the 700 as the one movement to learn.
        x.f.ekstre_yaz(FirmaKurucu::zincir(10000, {{QDate(2026, 4, 10), "VIRMAN TR00 0001 0001 2345 6789 0123 45", -5000}}));
        x.f.ekstre_yaz(FirmaKurucu::zincir(0, {{QDate(2026, 4, 10), "GELEN HAVALE TR00 0006 4000 0000 0000 0000 01", 5000},
                                               {QDate(2026, 4, 10), "BILINMEYEN TAHSILAT", 700}}),
                       "Banka_Ekstresi/102.01.002/ek.xlsx");
        uret("ORNEK");
        const UretimSonucu b = uret("ORNEK", ek_yol);
        QCOMPARE(b.atlananlar.size(), 1);
        QCOMPARE(b.hareketler[0].evrak_no, QStringLiteral("20260410-0001-2"));
        QString hata;
        const QString betik = QStringLiteral(R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
for r in range(2, ws.max_row + 1):
    if ws.cell(r, 4).value == "320.99":
        ws.cell(r, 4).value = "120.01.001"
wb.save(sys.argv[1])
print("ok")
)PY");
        // Takes b.cikti, because x.fis() is the path of the main account's workbook.
        QCOMPARE(destek::python_calistir(betik, {b.cikti}, &hata).trimmed(), QByteArray("ok"));
        QVERIFY(b.cikti.endsWith("ORNEK_banka_aktarim_2026-04__102.01.002.xlsx"));
        og::Baglam C = og::baglam("ORNEK", ek_yol);
        // The context keeps the skipped transfer at index 0, without a document number, so the
        // collection stands at index 1 here but still gets 0001-2. If the transfer used up a
        // number, the collection would become 0002-2 and no longer match its row in the workbook.
        QCOMPARE(C.hareketler[1].evrak_no, QStringLiteral("20260410-0001-2"));
        QVERIFY(C.hareketler[0].evrak_no.isEmpty());
        QStringList L;
        og::excelden(C, toplayici(&L));
        QVERIFY(L.contains(QStringLiteral("Excel taraması: 1 yeni, 0 güncellenen, 0 pekişen kayıt")));
        QCOMPARE(json_metin(ogrenilen_yukle(x.f.dizin()).kayitlar["BILINMEYEN TAHSILAT"]["hesap"]),
                 QStringLiteral("120.01.001"));
    }

    void komut_unut() {
        Fikstur x;
        og::Baglam C = og::baglam("ORNEK");
        const QDateTime t = gun_tarihi(QDate(2026, 4, 5));
        og::kayit_yap(C, "ORNEK KIRA", "770.01.001", t, "ORNEK KIRA", "sor");
        og::kayit_yap(C, "ORNEK AIDAT", "770.01.002", t, "ORNEK AIDAT", "sor");
        og::kayit_yap(C, "NAKLIYE", "320.01.001", t, "NAKLIYE", "sor");
        ogrenilen_kaydet(x.f.dizin(), C.ogrenilen, "ORNEK");

        Kosu k = x.calistir("banka_aktarim_ogren", {"ORNEK", "--unut"});
        QCOMPARE(k.kod, 1);
        QCOMPARE(k.hata, QStringLiteral("HATA: --unut bir numara ya da metin ister (--liste ile bakın)\n"));
        // Lower-case ornek matches ORNEK AIDAT and ORNEK KIRA. Two matches delete nothing, as the
        // count of 3 below confirms.
        k = x.calistir("banka_aktarim_ogren", {"ORNEK", "--unut", "ornek"});
        QCOMPARE(k.kod, 1);
        QCOMPARE(k.hata, QStringLiteral("HATA: 'ornek' birden çok kayda uyuyor: ORNEK AIDAT, ORNEK KIRA\nNumara ile silin "
                                        "(--liste ile bakın).\n"));
        k = x.calistir("banka_aktarim_ogren", {"ORNEK", "--unut", "YOKTUR"});
        QCOMPARE(k.kod, 1);
        QCOMPARE(k.hata, QStringLiteral("HATA: kayıt bulunamadı: 'YOKTUR' (--liste ile numaralara bakın)\n"));
        QCOMPARE(int(ogrenilen_yukle(x.f.dizin()).kayitlar.size()), 3);

        // The argument after --unut is its target even when it looks like the company key.
        k = x.calistir("banka_aktarim_ogren", {"--unut", "KIRA", "ORNEK"});
        QCOMPARE(k.kod, 0);
        QVERIFY(k.cikti.startsWith("SİLİNDİ: ORNEK KIRA -> 770.01.001 KIRA GIDERLERI\n"));
        k = x.calistir("banka_aktarim_ogren", {"ORNEK", "--unut", "1"});  // NAKLIYE, ORNEK AIDAT: 1 = NAKLIYE
        QCOMPARE(k.kod, 0);
        QVERIFY(k.cikti.startsWith("SİLİNDİ: NAKLIYE -> 320.01.001 KARTAL NAKLIYAT LOJISTIK\n"));
        const OgrenilenSozluk s = ogrenilen_yukle(x.f.dizin());
        QCOMPARE(int(s.kayitlar.size()), 1);
        QVERIFY(s.kayitlar.contains("ORNEK AIDAT"));

        // A call without arguments ends with 2, apart from the 1 of the errors above.
        k = x.calistir("banka_aktarim_ogren", {});
        QCOMPARE(k.kod, 2);
    }
};

QTEST_GUILESS_MAIN(TstOgren)
#include "tst_ogren.moc"
