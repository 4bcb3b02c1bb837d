// Decision notes of statement rows, the short form of a bank account, the frequent accounts,
// the learn window's analysis with its rule keys, candidates and the writing of accepted keys,
// its AI stage for one account or the whole company against the fake AI service, the shown-group
// bookkeeping and the analysis cache.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/json_yazici.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Fis_Ortak/cerceve.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/gunluk_toplayici.h"
#include "destek/yz_ortami.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {
const QString BANKA = QStringLiteral("102.01.001");

QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under `kok` with its content.
QMap<QString, QByteArray> agac(const QString& kok) {
    QMap<QString, QByteArray> m;
    QDirIterator it(kok, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
        m.insert(QDir(kok).relativeFilePath(y), oku(y));
    }
    return m;
}

template <class F>
QString yakala(F&& f) {
    try {
        f();
    } catch (const altyapi::MotorDurdu& e) {
        return e.cumle();
    } catch (const std::exception& e) {
        return QStringLiteral("<başka: %1>").arg(QString::fromUtf8(e.what()));
    }
    return {};
}

// Main-account rules with the account-fee rule.
Json kurallar() {
    Json k = FirmaKurucu::ana_kural(BANKA, "Ana Banka - TR00", "320.99");
    k["kurallar"].push_back({{"sira", 2}, {"ad", "Masraf"}, {"tip", "icerir"}, {"anahtarlar", Json::array({"HESAP ISLETIM"})},
                             {"hesap", "780.01.001"}, {"hesap_adi", "FINANSMAN GIDERLERI"}});
    return k;
}

const QList<QPair<QString, QString>> PLAN = {{BANKA, "ANA BANKA"},
                                             {"320.99", "BEKLEYEN"},
                                             {"780.01.001", "FINANSMAN GIDERLERI"},
                                             {"153.01.001", "KOMISYON TAHSILATI MALLARI"},
                                             {"770.01.002", "KOMISYON GIDERLERI"},
                                             {"770.01.003", "KIRA GIDERLERI"},
                                             {"770.01.010", "SITE AIDAT GIDERI"}};

Json rule_list(const QString& yol) { return fis_ortak::json_oku(yol)["kurallar"]; }

const QString YZ_ANAHTAR = QStringLiteral("sk-ant-test-anahtar-123");

QJsonObject yz_cevabi(const QString& anahtar, const QString& hesap, const QString& gerekce, const QString& guven) {
    return QJsonObject{{"anahtar", anahtar}, {"hesap", hesap}, {"gerekce", gerekce}, {"guven", guven}};
}

// One account: a convincing pair (two rows), a target for the AI, a keyless group, a match.
void yz_firmasi(FirmaKurucu& f) {
    f.kural_yaz(kurallar());
    f.plan_yaz(PLAN);
    f.ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 1), "HESAP ISLETIM UCRETI", -10.0},
                                              {QDate(2026, 4, 2), "AIDAT 4567890 SITE YONETIMI", -300.0},
                                              {QDate(2026, 4, 4), "KIRA BEDELI MART", -900.0},
                                              {QDate(2026, 4, 5), "AB 12 CD", 15.0},
                                              {QDate(2026, 4, 8), "AIDAT 1234567 SITE YONETIMI", -310.0}}));
}

// Main account and the second with one AI target each; the third has only a keyless group.
void uc_hesapli(FirmaKurucu& f) {
    f.kural_yaz(kurallar());
    f.plan_yaz(PLAN + QList<QPair<QString, QString>>{{"102.01.002", "EK BANKA"}, {"102.01.003", "UCUNCU BANKA"}});
    f.ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 1), "HESAP ISLETIM UCRETI", -10.0},
                                              {QDate(2026, 4, 4), "KIRA BEDELI MART", -900.0}}));
    f.kural_yaz(FirmaKurucu::ana_kural("102.01.002", "Ek Banka - TR01", "320.99", "ORNEK", "EK"),
                "banka_aktarim_kurallari_EK.json");
    f.ekstre_yaz(FirmaKurucu::zincir(0.0, {{QDate(2026, 4, 6), "KIRA BEDELI NISAN", 800.0}}),
                 "Banka_Ekstresi/102.01.002/ekstre.xlsx");
    f.kural_yaz(FirmaKurucu::ana_kural("102.01.003", "Üçüncü Banka - TR02", "320.99", "ORNEK", "UC"),
                "banka_aktarim_kurallari_UC.json");
    f.ekstre_yaz(FirmaKurucu::zincir(0.0, {{QDate(2026, 4, 7), "AB 12 CD", 15.0}}),
                 "Banka_Ekstresi/102.01.003/ekstre.xlsx");
}

// A result with every field set, one row without a date.
oneri::OneriSonucu tam_sonuc(const QString& kural_yolu) {
    oneri::OneriSonucu S;
    S.firma = "ORNEK";
    S.kural_yolu = kural_yolu;
    S.hareket_sayisi = 2;
    S.bekleyen_sayisi = 1;
    S.atlanan_sayisi = 1;
    oneri::EkstreSatiri a{QDateTime(QDate(2026, 4, 3), QTime(10, 15)), "KİRA ÖDEMESİ", "BN", -900.25, 99.75,
                          "770.01.003", "KİRA GİDERLERİ", "K2 Kira", false, "KIRA ODEMESI", true, "102.01.002 · F-7",
                          "Kural 2 · Kira", "program", "Firma kuralı: 2. kural “Kira”."};
    oneri::EkstreSatiri b;
    b.aciklama = "AB 12 CD";
    b.tutar = 15;
    b.bekleyen = true;
    b.not_turu = "bekleyen";
    S.hareketler = {a, b};
    S.plan_secenekleri = {{"770.01.003", "KİRA GİDERLERİ"}, {"770.01.002", "KOMİSYON"}};
    S.sik_hesaplar = {{"770.01.002", "KOMİSYON"}};
    S.oz_banka_hesaplari = {{"102.01.002", "EK BANKA"}};
    S.vars_kod = "320.99";
    S.vars_ad = "Bekleyen hareketler";
    S.oneriler = {oneri::Oneri{"SITE YONETIMI", 2, -610, "AIDAT SITE YONETIMI", "770.01.010", "SITE AIDAT",
                               {"SITE", "AIDAT"}, "Yapay zekâ önerisi (orta güven): Aidat.", "SITE YONETIMI", false}};
    S.adaysiz = {oneri::Oneri{"AB CD", 1, 15, "AB 12 CD", "", "", {}, "", "AB CD", true}};
    S.eslesenler = {oneri::Oneri{"HESAP ISLETIM", 1, -10, "HESAP ISLETIM UCRETI", "780.01.001", "FINANSMAN", {},
                                 "K2 Masraf", "", false}};
    S.yz_notu = "Yapay zekâ 1 gruba hesap önerdi";
    S.banka_kod = BANKA;
    S.yz_mevcut = {"SITE YONETIMI|102.01.001", "X|102.01.001"};
    S.yz_sorulan = {"SITE YONETIMI|102.01.001"};
    S.analiz_zamani = 1776000000.125;
    return S;
}

struct SatirPi {
    QString pi;
    QString aciklama;
};
} // namespace

class TstOneri : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void karar_notu_data() {
        QTest::addColumn<QString>("izi");
        QTest::addColumn<QString>("atlandi");
        QTest::addColumn<QString>("vkod");
        QTest::addColumn<QString>("vadi");
        QTest::addColumn<bool>("bekleyen");
        QTest::addColumn<int>("kullanici");  // -1: from the label
        QTest::addColumn<bool>("gecici");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("ipucu");

        QTest::newRow("1 karşı hesapta işlendi")
            << "V 102.01.002" << "102.01.002 · 30042026-1" << "102.01.002" << "Ek" << false << -1 << false
            << "Virman ← 102.01.002 · 30042026-1 fişinde işlendi" << "virman"
            << "Bankalar arası aktarım — KARŞI HESAPTA İŞLENDİ.\n\nBu hareket 102.01.002 · 30042026-1 fişinde ZATEN "
               "yazıldı; mükerrer kayıt olmasın diye bu fişe girmiyor. Yani kaybolmadı: karşılığı orada duruyor.";
        QTest::newRow("2 tespit, banka kodu")
            << "V tespit (banka_kodu)" << "" << "102.01.002" << "Ek" << false << -1 << false
            << "Virman → 102.01.002 Ek · Alıcı Banka kodundan" << "virman"
            << "Toplu koşu bu hareketi karşı hesabın ekstresindeki ters yönlü hareketle eşleştirdi (Alıcı Banka "
               "kodundan). Karar virman_tespit.json dosyasında durur; yanlışsa toplu koşu raporundaki 'Tespiti "
               "Kaldır' ile geri alın — karşı hesabın fişi bu hareketi atlamış olabilir, iki hesabı da yeniden üretin.";
        QTest::newRow("2 tespit, kaynaksız") << "V tespit" << "" << "102.01.002" << "" << false << -1 << false
                                             << "Virman → 102.01.002 · tarih+tutar eşleşmesi" << "virman"
                                             << "Toplu koşu bu hareketi karşı hesabın ekstresindeki ters yönlü "
                                                "hareketle eşleştirdi (tarih+tutar eşleşmesi). Karar virman_tespit.json "
                                                "dosyasında durur; yanlışsa toplu koşu raporundaki 'Tespiti Kaldır' ile "
                                                "geri alın — karşı hesabın fişi bu hareketi atlamış olabilir, iki "
                                                "hesabı da yeniden üretin.";
        QTest::newRow("3 virman, kullanıcı")
            << "Ö öğrenilmiş" << "" << "102.01.002" << "Ek" << false << -1 << false
            << "Virman → 102.01.002 Ek · Kullanıcı Karar Verdi" << "virman"
            << "Bankalar arası aktarım — BU FİŞTE İŞLENDİ.\n\nKarşılığı 102.01.002 Ek hesabına yazıldı; karşı hesabı "
               "SİZ işaretlediniz. Hareket virman defterine de düştü: o bankanın ekstresini işlediğinizde aynı "
               "hareket tekrar YAZILMAYACAK, 'karşı hesapta işlendi' diye işaretlenecek.";
        QTest::newRow("4 virman, kimlik")
            << "" << "" << "102.01.002" << "Ek" << false << -1 << false << "Virman → 102.01.002 Ek · Kimlik Eşleşmesi" << "virman"
            << "Bankalar arası aktarım — BU FİŞTE İŞLENDİ.\n\nKarşılığı 102.01.002 Ek hesabına yazıldı. Karşı hesap "
               "açıklamadaki IBAN ya da şube/hesap numarasından bulundu (kimlik eşleşmesi) — tahmin değil, kimlik "
               "eşleşmesi. Hareket virman defterine de düştü: o bankanın ekstresini işlediğinizde tekrar YAZILMAYACAK.";
        QTest::newRow("5 geçici onay") << "VARSAYILAN" << "" << "" << "" << true << -1 << true
                                       << "Kullanıcı geçici hesaba bıraktı — bu koşuda" << "bekleyen"
                                       << "Bu satırı 'Kalanları Geçici Hesaba At' ile SİZ geçici hesaba bıraktınız. "
                                          "Karar yalnız bu koşu için geçerli — kalıcı kayıt yazılmadı (geçici hesaba "
                                          "öğretme motorca yasak), panel yeniden açılınca satır gene '—' gelir. "
                                          "Denetim raporu bu satırları uyarı olarak listelemeye devam eder; kural "
                                          "yazarsanız kural kazanır.";
        QTest::newRow("6 kendi, belirsiz")
            << "V? kendi hesabımız" << "" << "" << "" << true << -1 << false
            << "Kendi hesabımıza aktarım — karşı banka belirsiz" << "bekleyen"
            << "Kendi hesabınıza aktarım görünüyor (açıklamada firma unvanınız geçiyor) ama hangi bankanız olduğu "
               "belli değil — banka karşı IBAN'ı yazmamış. Karşı hesap sütununa çift tıklayıp 'KENDİ BANKA "
               "HESAPLARIM'dan işaretleyin; yoksa karşı bankanın ekstresi işlendiğinde aynı hareket iki fişte birden "
               "görünebilir.";
        QTest::newRow("7 bekleyen") << "" << "" << "" << "" << true << -1 << false
                                    << "Karar verilmedi — bekleyen hesapta" << "bekleyen"
                                    << "Hiçbir kural eşleşmedi. Karşı hesap sütununa çift tıklayıp hesabı işaretleyin "
                                       "ya da bu açıklama için kural yazın.";
        QTest::newRow("8 kullanıcı, benzer")
            << "Ö öğrenilmiş~benzer (0.91)" << "" << "" << "" << false << -1 << false << "Kullanıcı Kararı"
            << "kullanici"
            << "Bu açıklama çekirdeğini SİZ öğrettiniz; karar benzer bir açıklamadan eşleşti (yazım farkı) — yanlışsa "
               "hesabı değiştirip yeniden öğretin.";
        QTest::newRow("8 kullanıcı, verilen") << "K2 Kira" << "" << "" << "" << false << 1 << false
                                              << "Kullanıcı Kararı" << "kullanici"
                                              << "Bu açıklama çekirdeğini SİZ öğrettiniz; karar kayıtlı olduğu için "
                                                 "kural yazmaya gerek kalmadı.";
        QTest::newRow("9 kural") << "K3 Kira (KIRA ODEME)" << "" << "" << "" << false << -1 << false << "Kural 3 · Kira"
                                 << "program" << "Firma kuralı: 3. kural “Kira”, anahtar: KIRA ODEME.";
        QTest::newRow("9 kural, adsız") << "KK" << "" << "" << "" << false << -1 << false << "Kural" << "program"
                                        << "Firma kuralı: ?. kural “adsız kural”.";
        QTest::newRow("9 belirsiz") << "K1 BELİRSİZ (ALFA -> 120.01, 320.01)" << "" << "" << "" << false << 0 << false
                                    << "Cari belirsiz" << "program"
                                    << "Aynı unvan hesap planında birden çok hesapta var (ALFA -> 120.01, 320.01) — "
                                       "karar bilerek verilmedi.";
        QTest::newRow("9 cari, yön")
            << "K1 cari (ALFA LTD · yön: çıkış)" << "" << "" << "" << false << -1 << false
            << "Cari eşleşmesi · yön kuralı" << "program"
            << "Hesap planındaki cari unvanı eşleşti (ALFA LTD) ama aynı unvan BİRDEN ÇOK kartta duruyor — hangisi "
               "olduğuna paranın yönü karar verdi (çıkış). Para çıkışında borç kartı (32x/33x), girişinde alacak kartı "
               "(12x/13x) seçilir. Yanlışsa bu cariye kural yazın: kural bu seçimi ezer ve o carinin bütün hareketleri "
               "hep aynı hesaba gider.";
        QTest::newRow("9 cari") << "K1 cari (ALFA LTD (İST))" << "" << "" << "" << false << -1 << false << "Cari eşleşmesi"
                                << "program" << "Hesap planındaki cari unvanı eşleşti: ALFA LTD (İST)";
        QTest::newRow("9 bu oturumda yazılan kural")
            << "K7 bu oturumda eklendi (KIRA ODEME)" << "" << "" << "" << false << -1 << false
            << "Kural 7 · bu oturumda eklendi" << "program"
            << "Firma kuralı: 7. kural “bu oturumda eklendi”, anahtar: KIRA ODEME.";
        QTest::newRow("9 kayıttan") << "" << "" << "" << "" << false << -1 << false << "Kayıttan okundu" << "program"
                                    << "Kayıttan okundu: karar üretilmiş fişten geliyor, hangi kuralın yazdığı fişte "
                                       "tutulmuyor. Ayrıntı için 'Fişi Yeniden Denetle'.";
        QTest::newRow("9 başka") << "V 102.01.003 (banka kodu)" << "" << "" << "" << false << -1 << false << "Banka kimliği eşleşmesi"
                                 << "program" << "V 102.01.003 (banka kodu)";
    }
    void karar_notu() {
        QFETCH(QString, izi);
        QFETCH(QString, atlandi);
        QFETCH(QString, vkod);
        QFETCH(QString, vadi);
        QFETCH(bool, bekleyen);
        QFETCH(int, kullanici);
        QFETCH(bool, gecici);
        QFETCH(QString, metin);
        QFETCH(QString, tur);
        QFETCH(QString, ipucu);
        const oneri::KararNotu n =
            oneri::karar_notu(izi, atlandi, vkod, vadi, bekleyen,
                              kullanici < 0 ? std::nullopt : std::optional<bool>(kullanici == 1), gecici);
        QCOMPARE(n.metin, metin);
        QCOMPARE(n.tur, tur);
        QCOMPARE(n.ipucu, ipucu);
    }

    void virman_etiketi_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("gruplu IBAN") << "102.01.002" << "Ziraat - TR12 0001 0000 0000 0000 0000 01"
                                     << "102.01.002 Ziraat - TR12…0001";
        QTest::newRow("bitişik IBAN, sonrası") << "102.01" << "TR120001000000000000000001 (vadesiz)"
                                               << "102.01 TR12…0001 (vadesiz)";
        QTest::newRow("IBAN yok") << "102.01" << "Ana Banka TR 12" << "102.01 Ana Banka TR 12";
        QTest::newRow("kod yok") << "" << "Ziraat - TR12 0001 0000 0000 0000 0000 01" << "Ziraat - TR12…0001";
        QTest::newRow("ad yok") << "102.01" << "" << "102.01";
    }
    void virman_etiketi() {
        QFETCH(QString, kod);
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        QCOMPARE(oneri::virman_etiketi(kod, ad), beklenen);
    }

    // Learned counts, rules and the user's fresh choices weigh in; only offered codes come back.
    void sik_hesaplar() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        const QList<QPair<QString, QString>> secenekler = {{"600.01", "A"}, {"770.01", "B"}, {"760.01", "C"}, {"153.01", "D"}};
        QVERIFY(oneri::sik_hesaplar(f.dizin(), secenekler).isEmpty());

        Json kural = FirmaKurucu::ana_kural("102.01.001", "Ana - TR00", "320.99");
        kural["kurallar"].push_back({{"sira", 2}, {"ad", "Kira"}, {"tip", "icerir"}, {"hesap", "770.01"}});
        kural["kurallar"].push_back({{"sira", 3}, {"ad", "Kira 2"}, {"tip", "icerir"}, {"hesap", "770.01"}});
        kural["kurallar"].push_back({{"sira", 4}, {"ad", "Dış"}, {"tip", "icerir"}, {"hesap", "999.99"}});
        f.kural_yaz(kural);
        f.json_yaz("ogrenilen.json",
                   {{"kayitlar", Json::array({Json{{"pi", "SATIS"}, {"hesap", "600.01"}, {"adet", 5}},
                                              Json{{"pi", "YEMEK"}, {"hesap", "760.01"}, {"adet", 0}},
                                              Json{{"pi", "DIS"}, {"hesap", "999.98"}, {"adet", 50}}})}});
        using L = QList<QPair<QString, QString>>;
        QCOMPARE(oneri::sik_hesaplar(f.dizin(), secenekler), (L{{"600.01", "A"}, {"770.01", "B"}, {"760.01", "C"}}));
        QCOMPARE(oneri::sik_hesaplar(f.dizin(), secenekler, {"153.01", "153.01"}),
                 (L{{"153.01", "D"}, {"600.01", "A"}, {"770.01", "B"}, {"760.01", "C"}}));
        QCOMPARE(oneri::sik_hesaplar(f.dizin(), secenekler, {}, 2), (L{{"600.01", "A"}, {"770.01", "B"}}));
    }

    // ---- The learn window's analysis -----------------------------------------------------------

    void kural_anahtari_data() {
        QTest::addColumn<QString>("pi");
        QTest::addColumn<QStringList>("aciklamalar");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("whole fingerprint, folded") << "KIRA ODEME" << QStringList{"KIRA ODEME MART", "kira ödeme nisan"}
                                                 << "KIRA ODEME";
        QTest::newRow("reference number after the first word")
            << "AIDAT SITE YONETIMI" << QStringList{"AIDAT 4567890 SITE YONETIMI", "AIDAT 1234567 SİTE YÖNETİMİ"}
            << "SITE YONETIMI";
        QTest::newRow("equal runs: the earliest") << "ALFA BETA" << QStringList{"ALFA 12 BETA", "ALFA 34 BETA"} << "ALFA";
        QTest::newRow("longer run later wins") << "AB CDEFGH IJ" << QStringList{"AB 1 CDEFGH IJ", "AB 2 CDEFGH IJ"}
                                               << "CDEFGH IJ";
        QTest::newRow("whole fingerprint of two characters") << "AB" << QStringList{"AB 12", "XAB"} << "";
        QTest::newRow("no run of three") << "AB CD" << QStringList{"AB 12 CD", "AB 34 CD"} << "";
        QTest::newRow("one description lacks every run") << "KIRA BEDELI" << QStringList{"KIRA BEDELI", "HAVALE"} << "";
        QTest::newRow("empty fingerprint") << "" << QStringList{"123"} << "";
    }
    void kural_anahtari() {
        QFETCH(QString, pi);
        QFETCH(QStringList, aciklamalar);
        QFETCH(QString, anahtar);
        QCOMPARE(oneri::_kural_anahtari(pi, aciklamalar), anahtar);
    }

    // Stem matches and when they are enough to propose an account.
    void yeterlilik_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QStringList>("kelimeler");
        QTest::addColumn<QStringList>("eslesen");
        QTest::addColumn<bool>("yeterli");
        QTest::newRow("4 letters, expense") << "770.01.003" << "KIRA GIDERLERI" << QStringList{"KIRA", "MART"}
                                            << QStringList{"KIRA"} << false;
        QTest::newRow("8 letters, expense") << "770.01.002" << "KOMISYON GIDERLERI" << QStringList{"KOMISYON"}
                                            << QStringList{"KOMISYON"} << true;
        QTest::newRow("8 letters, card") << "320.01.001" << "KOMISYON GIDERLERI" << QStringList{"KOMISYON"}
                                         << QStringList{"KOMISYON"} << false;
        QTest::newRow("two words, card") << "320.01.001" << "ALI VELI YILMAZ" << QStringList{"ALI", "YILMAZ"}
                                         << QStringList{"ALI", "YILMAZ"} << true;
        QTest::newRow("stem MASRAF") << "770.01.004" << "BANKA MASRAFLARI" << QStringList{"MASRAF", "BANKA"}
                                     << QStringList{"MASRAFLARI"} << true;
        QTest::newRow("stem KOMISYONU") << "770.01.002" << "KOMISYON" << QStringList{"KOMISYONU"}
                                        << QStringList{"KOMISYON"} << true;
        QTest::newRow("3 letters only itself") << "770.01.005" << "SGK PRIM" << QStringList{"SGKX"} << QStringList{}
                                               << false;
        QTest::newRow("3 letters equal") << "770.01.005" << "SGK PRIM" << QStringList{"SGK"} << QStringList{"SGK"}
                                         << false;
        QTest::newRow("twice counts twice") << "120.01.009" << "DEMIR DEMIR" << QStringList{"DEMIR"}
                                            << QStringList{"DEMIR", "DEMIR"} << true;
        QTest::newRow("digits never") << "770.01.006" << "GIDER 2024" << QStringList{"2024"} << QStringList{} << false;
        QTest::newRow("none") << "770.01.006" << "GIDER" << QStringList{"KIRA"} << QStringList{} << false;
    }
    void yeterlilik() {
        QFETCH(QString, kod);
        QFETCH(QString, ad);
        QFETCH(QStringList, kelimeler);
        QFETCH(QStringList, eslesen);
        QFETCH(bool, yeterli);
        const QSet<QString> ele = {"BANKA", "ODEME"};
        const QStringList e = oneri::_kok_eslesenleri(ad, QSet<QString>(kelimeler.cbegin(), kelimeler.cend()), ele);
        QCOMPARE(e, eslesen);
        QCOMPARE(oneri::_yeterli(kod, e), yeterli);
    }

    void cekirdeksiz_anahtar_data() {
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("digit groups and two letters") << "12345 AB 678" << "";
        QTest::newRow("digits and underscore break") << "EFT123ABCD_XYZ Çöğüş" << "Çöğüş";
        QTest::newRow("first of equal runs") << "ABC1DEF" << "ABC";
        QTest::newRow("empty") << "" << "";
    }
    void cekirdeksiz_anahtar() {
        QFETCH(QString, aciklama);
        QFETCH(QString, anahtar);
        QCOMPARE(oneri::cekirdeksiz_anahtar(aciklama), anahtar);
    }

    void pi_ayirt_etmiyor_data() {
        QTest::addColumn<QString>("pi");
        QTest::addColumn<QStringList>("aciklamalar");  // rows carrying `pi`
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("one word, different") << "HAVALE" << QStringList{"HAVALE 1234567", "HAVALE 7654321"} << true;
        QTest::newRow("one word, same after folding") << "ODEME" << QStringList{"ödeme", "ÖDEME"} << false;
        QTest::newRow("one word, one row") << "HAVALE" << QStringList{"HAVALE 1234567"} << false;
        QTest::newRow("two words") << "KIRA ODEME" << QStringList{"KIRA ODEME 1234", "KIRA ODEME 5678"} << false;
        QTest::newRow("empty") << "" << QStringList{"1234", "5678"} << false;
    }
    void pi_ayirt_etmiyor() {
        QFETCH(QString, pi);
        QFETCH(QStringList, aciklamalar);
        QFETCH(bool, beklenen);
        QList<oneri::EkstreSatiri> dokum;
        for (const QString& a : aciklamalar) {
            oneri::EkstreSatiri r;
            r.pi = pi;
            r.aciklama = a;
            dokum << r;
        }
        oneri::EkstreSatiri baska;  // another fingerprint never counts
        baska.pi = "BASKA";
        baska.aciklama = "HAVALE 999";
        dokum << baska;
        QCOMPARE(oneri::pi_ayirt_etmiyor(pi, dokum), beklenen);
        QList<SatirPi> diger;  // any row type with pi and aciklama
        for (const auto& r : dokum) diger << SatirPi{r.pi, r.aciklama};
        QCOMPARE(oneri::pi_ayirt_etmiyor(pi, diger), beklenen);
    }

    void ana_kural_yolu() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        QCOMPARE(oneri::ana_kural_yolu(f.dizin()), QString());
        const QString kok_yolu = f.json_yaz("banka_aktarim_kurallari.json", kurallar());
        QCOMPARE(oneri::ana_kural_yolu(f.dizin()), kok_yolu);
        const QString ozel = f.kural_yaz(kurallar());
        QCOMPARE(oneri::ana_kural_yolu(f.dizin()), ozel);
    }

    // Accepted keys go after the last rule; earlier rules keep content and order; an empty
    // list leaves the bytes; a failing key stops with the rules before it written.
    void uygula() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        const QString yol = f.kural_yaz(kurallar());
        const Json once = rule_list(yol);
        const QByteArray bayt = oku(yol);
        QCOMPARE(oneri::uygula(yol, {}), 0);
        QCOMPARE(oku(yol), bayt);

        QCOMPARE(oneri::uygula(yol, {{"SITE YONETIMI", "770.01.010", "SITE AIDAT GIDERI"},
                                     {"KOMISYON TAHSILATI", "770.01.002", "KOMISYON GIDERLERI"}}),
                 2);
        Json l = rule_list(yol);
        QCOMPARE(int(l.size()), 4);
        QVERIFY(l[0] == once[0]);
        QVERIFY(l[1] == once[1]);
        QCOMPARE(l[2]["sira"].get<int>(), 3);
        QCOMPARE(l[2]["tip"].get<std::string>(), std::string("icerir"));
        QVERIFY(l[2]["anahtarlar"] == Json::array({"SITE YONETIMI"}));
        QCOMPARE(l[2]["hesap"].get<std::string>(), std::string("770.01.010"));
        QCOMPARE(l[2]["hesap_adi"].get<std::string>(), std::string("SITE AIDAT GIDERI"));
        QCOMPARE(l[3]["sira"].get<int>(), 4);
        QVERIFY(l[3]["anahtarlar"] == Json::array({"KOMISYON TAHSILATI"}));

        const QString m = yakala([&] {
            oneri::uygula(yol, {{"KIRA", "770.01.003", "KIRA GIDERLERI"}, {"  ", "770.01.003", ""}, {"X", "770.01.003", ""}});
        });
        QCOMPARE(m, QStringLiteral("En az bir anahtar metin yazın."));
        l = rule_list(yol);
        QCOMPARE(int(l.size()), 5);
        QVERIFY(l[4]["anahtarlar"] == Json::array({"KIRA"}));
    }

    // The engine bridge of the learning module: lines appended to the buffer, an open file in
    // the reading words.
    void motoru_cagir() {
        QStringList tampon{"önceki"};
        const int d = ogrenme::_motoru_cagir(
            [](const altyapi::Cikti& c) {
                c("  BİLGİ: bir");
                c("");
                return 7;
            },
            &tampon);
        QCOMPARE(d, 7);
        QCOMPARE(tampon, (QStringList{"önceki", "  BİLGİ: bir"}));
        const QString m = yakala([&] {
            ogrenme::_motoru_cagir(
                [](const altyapi::Cikti& c) -> int {
                    c("iki");
                    throw altyapi::AcikDosyaHatasi("/tmp/x.xlsx", "Permission denied");
                },
                &tampon);
        });
        QVERIFY2(m.startsWith("Dosya başka bir programda açık, okunamadı:"), qPrintable(m));
        QVERIFY2(m.endsWith("Excel'de açık olan aktarım dosyasını kapatıp tekrar deneyin."), qPrintable(m));
        QCOMPARE(tampon.last(), QStringLiteral("iki"));
        QCOMPARE(yakala([] { ogrenme::_motoru_cagir([](const altyapi::Cikti&) -> int {
                     throw altyapi::MotorDurdu("  HATA: dur  ");
                 }); }),
                 QStringLiteral("HATA: dur"));
    }

    void oner_hepsi_karara_bagli() {
        GeciciKok kok;
        ayarlar::uygula();
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(kurallar());
        f.plan_yaz(PLAN);
        f.ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 3), "HESAP ISLETIM UCRETI", -10.0},
                                                  {QDate(2026, 4, 9), "HESAP ISLETIM UCRETI NISAN", -12.5}}));
        const oneri::OneriSonucu S = oneri::oner("ORNEK");
        QVERIFY(S.oneriler.isEmpty());
        QVERIFY(S.adaysiz.isEmpty());
        QCOMPARE(S.durum_metni(), QStringLiteral("2 hareketin 2'si mevcut kurallarla eşleşiyor."));
        QCOMPARE(S.eslesenler.size(), 2);
        QCOMPARE(S.eslesenler[0].hesap, QStringLiteral("780.01.001"));
        QVERIFY(S.eslesenler[0].pi.isEmpty());
        QVERIFY(S.eslesenler[0].kaynak.startsWith("K2"));
    }

    // Matched, suggested, keyless and fingerprint-less groups of one statement; nothing written.
    void oner() {
        GeciciKok kok;
        ayarlar::uygula();
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        const QString kural_yolu = f.kural_yaz(kurallar());
        f.plan_yaz(PLAN);
        f.ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 1), "HESAP ISLETIM UCRETI", -10.0},
                                                  {QDate(2026, 4, 2), "AIDAT 4567890 SITE YONETIMI", -300.0},
                                                  {QDate(2026, 4, 3), "KOMISYON TAHSILATI 998877", -45.0},
                                                  {QDate(2026, 4, 4), "KIRA BEDELI MART", -900.0},
                                                  {QDate(2026, 4, 5), "AB 12 CD", 15.0},
                                                  {QDate(2026, 4, 6), "1234567890", 20.0},
                                                  {QDate(2026, 4, 7), "AB 34 CD", 5.0},
                                                  {QDate(2026, 4, 8), "AIDAT 1234567 SITE YONETIMI", -310.0},
                                                  {QDate(2026, 4, 9), "HESAP ISLETIM UCRETI", -10.0}}));
        const auto once = agac(kok.veri_koku());
        QList<QPair<int, QString>> ilerleme;
        const oneri::OneriSonucu S =
            oneri::oner("ORNEK", [&](int y, const QString& m) { ilerleme.append({y, m}); });
        QCOMPARE(agac(kok.veri_koku()), once);

        QCOMPARE(S.firma, QStringLiteral("ORNEK"));
        QCOMPARE(S.kural_yolu, kural_yolu);
        QCOMPARE(S.banka_kod, BANKA);
        QCOMPARE(S.vars_kod, QStringLiteral("320.99"));
        QCOMPARE(S.vars_ad, QStringLiteral("Bekleyen hareketler"));
        QCOMPARE(S.hareket_sayisi, 9);
        QCOMPARE(S.bekleyen_sayisi, 7);
        QCOMPARE(S.atlanan_sayisi, 0);
        const QString durum = QStringLiteral(
            "9 hareketin 2'si mevcut kurallarla eşleşiyor.  Eşleşmeyen 7 hareket: 2 kural önerisi, 2 aday bulunamadı.");
        QCOMPARE(S.durum_metni(), durum);
        QCOMPARE(ilerleme, (QList<QPair<int, QString>>{{10, "Ekstre okunuyor, kurallar çalıştırılıyor…"},
                                                        {60, "Açıklamalar gruplanıyor, plan adayları aranıyor…"},
                                                        {100, durum}}));

        // The listing: every movement, in order, with its note.
        QCOMPARE(S.hareketler.size(), 9);
        QCOMPARE(S.hareketler[0].not_turu, QStringLiteral("program"));
        QCOMPARE(S.hareketler[0].belge_turu, QStringLiteral("BN"));
        QVERIFY(S.hareketler[0].ilk_kez);
        QCOMPARE(S.hareketler[5].aciklama, QStringLiteral("1234567890"));
        QVERIFY(S.hareketler[5].pi.isEmpty());
        QVERIFY(S.hareketler[5].bekleyen);
        QCOMPARE(S.hareketler[5].not_turu, QStringLiteral("bekleyen"));
        QCOMPARE(S.hareketler[1].tutar, -300.0);
        QCOMPARE(S.hareketler[1].bakiye, std::optional<double>(690.0));

        // Suggestions: the key past the dropped reference number; the second candidate when the
        // first may not be booked from a bank voucher.
        QCOMPARE(S.oneriler.size(), 2);
        const oneri::Oneri& a = S.oneriler[0];
        QCOMPARE(a.anahtar, QStringLiteral("SITE YONETIMI"));
        QCOMPARE(a.adet, 2);
        QCOMPARE(a.toplam, -610.0);
        QCOMPARE(a.ornek, QStringLiteral("AIDAT 1234567 SITE YONETIMI"));
        QCOMPARE(a.hesap, QStringLiteral("770.01.010"));
        QCOMPARE(a.eslesen, (QStringList{"SITE", "AIDAT"}));
        QVERIFY(!a.pi.isEmpty());
        const oneri::Oneri& b = S.oneriler[1];
        QCOMPARE(b.anahtar, QStringLiteral("KOMISYON TAHSILATI"));
        QCOMPARE(b.hesap, QStringLiteral("770.01.002"));
        QCOMPARE(b.hesap_adi, QStringLiteral("KOMISYON GIDERLERI"));
        QCOMPARE(b.eslesen, QStringList{"KOMISYON"});

        // Without a candidate: no key (count 2 first), then a single 4-letter match.
        QCOMPARE(S.adaysiz.size(), 2);
        QCOMPARE(S.adaysiz[0].anahtar, QStringLiteral("AB CD"));
        QVERIFY(S.adaysiz[0].anahtarsiz);
        QCOMPARE(S.adaysiz[0].adet, 2);
        QCOMPARE(S.adaysiz[1].anahtar, QStringLiteral("KIRA BEDELI MART"));
        QVERIFY(!S.adaysiz[1].anahtarsiz);
        QVERIFY(S.adaysiz[1].hesap.isEmpty());
        for (const oneri::Oneri& o : S.oneriler + S.adaysiz) QVERIFY(!o.pi.isEmpty());

        // Matched groups and the choices.
        QCOMPARE(S.eslesenler.size(), 1);
        QCOMPARE(S.eslesenler[0].anahtar, QStringLiteral("HESAP ISLETIM UCRETI"));
        QCOMPARE(S.eslesenler[0].adet, 2);
        QCOMPARE(S.eslesenler[0].toplam, -20.0);
        QStringList kodlar;
        for (const auto& [k, ad] : S.plan_secenekleri) kodlar << k;
        QVERIFY(!kodlar.contains(BANKA));
        QVERIFY(!kodlar.contains("320.99"));
        QVERIFY(!kodlar.contains("153.01.001"));
        QVERIFY(kodlar.contains("770.01.010"));
        QVERIFY(S.analiz_zamani > 0);

        // A pending movement of another main rule path: the given path is kept.
        const oneri::OneriSonucu T = oneri::oner("ORNEK", {}, true, kural_yolu);
        QCOMPARE(T.kural_yolu, kural_yolu);
        QCOMPARE(T.oneriler, S.oneriler);
    }

    // A transfer the other bank's voucher booked counts as matched and stays out of every group;
    // fingerprints of another statement file are not first seen.
    void oner_virman_ve_arsiv() {
        GeciciKok kok;
        ayarlar::uygula();
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        Json k = kurallar();
        k["kurallar"].push_back({{"sira", 3}, {"ad", "Ek banka"}, {"tip", "icerir"},
                                 {"anahtarlar", Json::array({"EK BANKAYA AKTARIM"})}, {"hesap", "102.01.002"},
                                 {"hesap_adi", "EK BANKA"}});
        f.kural_yaz(k);
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.002", "Ek Banka - TR01", "320.99", "ORNEK", "EK"),
                    "banka_aktarim_kurallari_EK.json");
        f.plan_yaz(PLAN + QList<QPair<QString, QString>>{{"102.01.002", "EK BANKA"}});
        f.ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 3), "HESAP ISLETIM UCRETI", -10.0},
                                                  {QDate(2026, 4, 10), "EK BANKAYA AKTARIM", -500.0},
                                                  {QDate(2026, 4, 12), "KIRA BEDELI", -900.0}}));
        f.json_yaz("Fis_Raporu/virman_defteri.json",
                   {{"kayitlar", Json::array({Json{{"yazan", "102.01.002"}, {"karsi", "102.01.001"}, {"tutar", 500.0},
                                                   {"tarih", "2026-04-10"}, {"fis_no", "F-7"}}})}});
        f.json_yaz("Fis_Raporu/hareket_arsivi.json",
                   {{"hesaplar", {{"102.01.001", {{"hareketler", Json::array({Json{{"k", "mart.xlsx"},
                                                                                   {"a", "HESAP ISLETIM UCRETI"}},
                                                                              Json{{"k", "hesap_hareketleri.xlsx"},
                                                                                   {"pi", "KIRA BEDELI"}}})}}}}}});

        const oneri::OneriSonucu S = oneri::oner("ORNEK");
        QCOMPARE(S.hareket_sayisi, 3);
        QCOMPARE(S.atlanan_sayisi, 1);
        QCOMPARE(S.bekleyen_sayisi, 1);
        QCOMPARE(S.durum_metni(), QStringLiteral("3 hareketin 2'si mevcut kurallarla eşleşiyor.  Eşleşmeyen 1 hareket: "
                                                 "0 kural önerisi, 1 aday bulunamadı."));
        const oneri::EkstreSatiri& v = S.hareketler[1];
        QCOMPARE(v.atlandi, QStringLiteral("102.01.002 · F-7"));
        QCOMPARE(v.not_turu, QStringLiteral("virman"));
        QCOMPARE(v.notlar, QStringLiteral("Virman ← 102.01.002 · F-7 fişinde işlendi"));
        QVERIFY(!v.bekleyen);
        QCOMPARE(S.eslesenler.size(), 1);
        QCOMPARE(S.eslesenler[0].anahtar, QStringLiteral("HESAP ISLETIM UCRETI"));
        QCOMPARE(S.oz_banka_hesaplari, (QList<QPair<QString, QString>>{{"102.01.002", "EK BANKA"}}));
        QVERIFY(!S.hareketler[0].ilk_kez);  // an older record without a fingerprint: from its text
        QVERIFY(S.hareketler[2].ilk_kez);   // the same file's record does not count
        QCOMPARE(S.adaysiz.size(), 1);
        QCOMPARE(S.adaysiz[0].anahtar, QStringLiteral("KIRA BEDELI"));
    }

    void oner_firma_yok() {
        GeciciKok kok;
        ayarlar::uygula();
        const QString m = yakala([] { oneri::oner("YOK"); });
        QVERIFY2(m.startsWith("Firma klasörü yok: "), qPrintable(m));
    }

    // ---- The AI stage -----------------------------------------------------------------------

    // One account: the asked key gets its account at the end of `oneriler`, a key that was not
    // asked never reaches a suggestion; the ids of the groups; the progress of the stage.
    void yz_tek_hesap() {
        YzOrtami o;
        QVERIFY(o.baslat());
        ayarlar::uygula();
        yapay_zeka::anahtar_kaydet(YZ_ANAHTAR);
        FirmaKurucu f(o.kok.veri_koku(), "ORNEK");
        yz_firmasi(f);
        o.sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{
            {"oneriler", QJsonArray{yz_cevabi("KIRA BEDELI MART", "770.01.003", "Kira ödemesi.", "yuksek"),
                                    yz_cevabi("ELEKTRIK", "770.01.002", "Sorulmadı.", "orta")}}}));
        QList<QPair<int, QString>> ilerleme;
        const auto once = agac(f.dizin());
        const oneri::OneriSonucu S =
            oneri::oner("ORNEK", [&](int y, const QString& m) { ilerleme.append({y, m}); }, true);
        QCOMPARE(o.sunucu.istek_sayisi(), 1);
        QVERIFY(ilerleme.contains(QPair<int, QString>{75, "Yapay zekâdan hesap önerisi isteniyor…"}));
        QCOMPARE(S.oneriler.size(), 2);
        const oneri::Oneri& y = S.oneriler.last();
        QCOMPARE(y.anahtar, QStringLiteral("KIRA BEDELI MART"));
        QCOMPARE(y.hesap, QStringLiteral("770.01.003"));
        QCOMPARE(y.hesap_adi, QStringLiteral("KIRA GIDERLERI"));
        QCOMPARE(y.kaynak, QStringLiteral("Yapay zekâ önerisi (yüksek güven): Kira ödemesi."));
        QVERIFY(oneri::yz_onerisi_mi(y));
        QVERIFY(!oneri::yz_onerisi_mi(S.oneriler.first()));
        QCOMPARE(S.yz_notu, QStringLiteral("Yapay zekâ 1 gruba hesap önerdi — bu satırlar işaretsiz gelir, "
                                           "onaylamadığınız eklenmez."));
        QCOMPARE(S.adaysiz.size(), 1);
        QVERIFY(S.adaysiz[0].anahtarsiz);
        QCOMPARE(S.yz_mevcut, QStringList{oneri::grup_kimligi(y.pi, BANKA)});
        QCOMPARE(S.yz_sorulan, S.yz_mevcut);
        QCOMPARE(oneri::grup_kimligi("KIRA", "102.01.001"), QStringLiteral("KIRA|102.01.001"));
        // Nothing is written to the company.
        QCOMPARE(agac(f.dizin()), once);
    }

    // Failures leave the deterministic result as it was with the reason in the note; without a
    // key nothing is asked and no note is set.
    void yz_tek_hesap_hata_data() {
        QTest::addColumn<int>("tur");  // 0: no key, 1: service error, 2: connection dropped
        QTest::addColumn<bool>("notlu");
        QTest::newRow("anahtar yok") << 0 << false;
        QTest::newRow("hizmet hatası") << 1 << true;
        QTest::newRow("bağlantı kesildi") << 2 << true;
    }
    void yz_tek_hesap_hata() {
        QFETCH(int, tur);
        QFETCH(bool, notlu);
        YzOrtami o;
        QVERIFY(o.baslat());
        ayarlar::uygula();
        if (tur != 0) yapay_zeka::anahtar_kaydet(YZ_ANAHTAR);
        FirmaKurucu f(o.kok.veri_koku(), "ORNEK");
        yz_firmasi(f);
        const oneri::OneriSonucu D = oneri::oner("ORNEK");
        o.sunucu.varsayilan(tur == 2 ? SahteYzSunucu::kapat() : SahteYzSunucu::hata(500));
        const oneri::OneriSonucu S = oneri::oner("ORNEK", {}, true);
        QCOMPARE(S.oneriler, D.oneriler);
        QCOMPARE(S.adaysiz, D.adaysiz);
        QCOMPARE(S.hareketler, D.hareketler);
        QCOMPARE(o.sunucu.istek_sayisi() > 0, notlu);
        QCOMPARE(!S.yz_notu.isEmpty(), notlu);
        if (notlu) QVERIFY2(!S.yz_notu.contains("500"), qPrintable(S.yz_notu));
        QCOMPARE(S.yz_sorulan.isEmpty(), !notlu);
    }

    // Automatic mode over groups all shown before: nothing is sent, the bookkeeping keeps the
    // old ids still present and drops the gone one; the explicit button sends them again. The
    // stored AI suggestions come back without a request; a sent group without answer is listed.
    void yz_otomatik_ve_dugme() {
        YzOrtami o;
        QVERIFY(o.baslat());
        ayarlar::uygula();
        yapay_zeka::anahtar_kaydet(YZ_ANAHTAR);
        FirmaKurucu f(o.kok.veri_koku(), "ORNEK");
        yz_firmasi(f);
        QVERIFY(oneri::son_onerileri_oku("ORNEK").isEmpty());

        const oneri::OneriSonucu D = oneri::oner("ORNEK");
        const QString id = oneri::grup_kimligi(D.adaysiz[0].anahtarsiz ? D.adaysiz[1].pi : D.adaysiz[0].pi, BANKA);
        const QString eski = QStringLiteral("ESKI GRUP|") + BANKA;
        gecmis::yz_oneri_yaz(f.dizin(), BANKA, {id, eski});

        const auto oto = oneri::firma_yz_oner("ORNEK", {}, true);
        QVERIFY(oto);
        QCOMPARE(oto->size(), 1);
        QCOMPARE(o.sunucu.istek_sayisi(), 0);
        const oneri::OneriSonucu& A = oto->at(0).second;
        QCOMPARE(A.yz_mevcut, QStringList{id});
        QVERIFY(A.yz_sorulan.isEmpty());
        QVERIFY(A.yz_notu.isEmpty());
        QVERIFY(oneri::yz_bulunamayanlar(*oto).isEmpty());
        QCOMPARE(oneri::yz_sorulanlari_yaz("ORNEK", *oto), 1);
        QCOMPARE(altyapi::qs(gecmis::yz_oneri_oku(f.dizin(), BANKA)["sorulan"].dump()),
                 QStringLiteral("[\"%1\"]").arg(id));

        // The explicit button: the same group goes again, in one request; no answer for it.
        o.sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{{"oneriler", QJsonArray{}}}));
        const auto dugme = oneri::firma_yz_oner("ORNEK", {}, false);
        QVERIFY(dugme);
        QCOMPARE(o.sunucu.istek_sayisi(), 1);
        QCOMPARE(dugme->at(0).second.yz_sorulan, QStringList{id});
        const auto bos = oneri::yz_bulunamayanlar(*dugme);
        QCOMPARE(bos.size(), 1);
        QCOMPARE(bos[0].first.kod, BANKA);
        QCOMPARE(bos[0].second.anahtar, QStringLiteral("KIRA BEDELI MART"));

        // Once answered and written, the suggestion can be reopened with no request.
        o.sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{
            {"oneriler",
             QJsonArray{QJsonObject{{"banka_hesabi", BANKA}, {"anahtar", "KIRA BEDELI MART"}, {"hesap", "770.01.003"},
                                    {"gerekce", "Kira."}, {"guven", "orta"}}}}}));
        const auto cevapli = oneri::firma_yz_oner("ORNEK");
        QVERIFY(cevapli);
        QCOMPARE(o.sunucu.istek_sayisi(), 2);
        QCOMPARE(oneri::yz_sorulanlari_yaz("ORNEK", *cevapli), 1);
        const auto son = oneri::son_onerileri_oku("ORNEK");
        QCOMPARE(o.sunucu.istek_sayisi(), 2);
        QCOMPARE(son.size(), 1);
        QCOMPARE(son[0].second.banka_kod, BANKA);
        QCOMPARE(son[0].second.firma, QStringLiteral("ORNEK"));
        QCOMPARE(son[0].second.kural_yolu, son[0].first.kural_yolu);
        QCOMPARE(son[0].second.oneriler.size(), 1);
        QCOMPARE(son[0].second.oneriler[0], cevapli->at(0).second.oneriler.last());
        QCOMPARE(son[0].second.oneriler[0].kaynak, QStringLiteral("Yapay zekâ önerisi (orta güven): Kira."));
    }

    // Three accounts, one request; a model failure gives every account with a package the same
    // note while the account without one keeps its own; cancelling stops with none.
    void firma_yz_oner_uc_hesap() {
        YzOrtami o;
        QVERIFY(o.baslat());
        ayarlar::uygula();
        yapay_zeka::anahtar_kaydet(YZ_ANAHTAR);
        FirmaKurucu f(o.kok.veri_koku(), "ORNEK");
        uc_hesapli(f);
        test_destek::GunlukToplayici log;

        o.sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{
            {"oneriler",
             QJsonArray{QJsonObject{{"banka_hesabi", "102.01.002"}, {"anahtar", "KIRA BEDELI NISAN"},
                                    {"hesap", "770.01.003"}, {"gerekce", "Kira."}, {"guven", "yuksek"}},
                        QJsonObject{{"banka_hesabi", "102.01.002"}, {"anahtar", "KIRA BEDELI MART"},
                                    {"hesap", "770.01.003"}, {"gerekce", "Başka hesabın."}, {"guven", "yuksek"}}}}}));
        QList<QPair<int, QString>> ilerleme;
        const auto R = oneri::firma_yz_oner("ORNEK", [&](int y, const QString& m) { ilerleme.append({y, m}); });
        QVERIFY(R);
        QCOMPARE(o.sunucu.istek_sayisi(), 1);
        QCOMPARE(R->size(), 3);
        QCOMPARE(R->at(0).first.kod, BANKA);
        QCOMPARE(R->at(1).first.kod, QStringLiteral("102.01.002"));
        QCOMPARE(R->at(2).first.kod, QStringLiteral("102.01.003"));
        QCOMPARE(ilerleme.size(), 5);
        QCOMPARE(ilerleme[0], (QPair<int, QString>{0, "Yapay zekâ bekleyen hareketler için hesap öneriyor… (1/3 hesap · "
                                                      "102.01.001 · Ana Banka)"}));
        QCOMPARE(ilerleme[1].first, 33);
        QCOMPARE(ilerleme[2].first, 66);
        QCOMPARE(ilerleme[3], (QPair<int, QString>{80, "Yapay zekâdan hesap önerisi isteniyor… (2 hesap · tek istek)"}));
        QCOMPARE(ilerleme[4], (QPair<int, QString>{100, "tamamlandı"}));
        // Each account takes only its own part of the answer.
        const oneri::OneriSonucu& A = R->at(0).second;
        const oneri::OneriSonucu& B = R->at(1).second;
        QVERIFY(A.yz_notu.isEmpty());
        QCOMPARE(A.yz_sorulan.size(), 1);
        QVERIFY(std::none_of(A.oneriler.cbegin(), A.oneriler.cend(), oneri::yz_onerisi_mi));
        QCOMPARE(B.oneriler.size(), 1);
        QCOMPARE(B.oneriler[0].anahtar, QStringLiteral("KIRA BEDELI NISAN"));
        QCOMPARE(B.oneriler[0].kaynak, QStringLiteral("Yapay zekâ önerisi (yüksek güven): Kira."));
        QVERIFY(B.yz_notu.startsWith("Yapay zekâ 1 gruba"));
        QVERIFY(R->at(2).second.yz_mevcut.isEmpty());
        // The request names each account with its bank.
        const QByteArray govde = o.sunucu.istekler()[0].govde;
        QVERIFY(govde.contains("102.01.002"));
        QVERIFY(!govde.contains("[banka hesabı: 102.01.003"));

        // A model failure: one reason on both packages, no retry.
        o.sunucu.temizle();
        o.sunucu.varsayilan(SahteYzSunucu::hata(500));
        const auto H = oneri::firma_yz_oner("ORNEK");
        QVERIFY(H);
        QVERIFY(o.sunucu.istek_sayisi() >= 1);
        const QString not_ = H->at(0).second.yz_notu;
        QVERIFY(!not_.isEmpty());
        QCOMPARE(H->at(1).second.yz_notu, not_);
        QVERIFY(H->at(2).second.yz_notu.isEmpty());
        QCOMPARE(H->at(0).second.oneriler, A.oneriler);
        QVERIFY(std::none_of(H->at(1).second.oneriler.cbegin(), H->at(1).second.oneriler.cend(), oneri::yz_onerisi_mi));

        // Cancelling between the first two accounts: none, no request.
        o.sunucu.temizle();
        o.sunucu.varsayilan(SahteYzSunucu::json_mesaj(QJsonObject{{"oneriler", QJsonArray{}}}));
        int soru = 0;
        QVERIFY(!oneri::firma_yz_oner("ORNEK", {}, false, [&] { return ++soru == 2; }));
        QCOMPARE(o.sunucu.istek_sayisi(), 0);
        // Cancelled while the request ran: it completes, its result is dropped.
        soru = 0;
        QVERIFY(!oneri::firma_yz_oner("ORNEK", {}, false, [&] { return ++soru == 5; }));
        QCOMPARE(o.sunucu.istek_sayisi(), 1);
        // Automatic mode with nothing new anywhere: no request at all.
        QCOMPARE(oneri::yz_sorulanlari_yaz("ORNEK", *R), 2);
        o.sunucu.temizle();
        const auto oto = oneri::firma_yz_oner("ORNEK", {}, true);
        QVERIFY(oto);
        QCOMPARE(o.sunucu.istek_sayisi(), 0);
        QVERIFY(!oneri::son_onerileri_oku("ORNEK").isEmpty());
        // Descriptions and amounts of the movements never reach the log, failures included.
        QCOMPARE(log.say("KIRA BEDELI"), 0);
        QCOMPARE(log.say("800"), 0);
    }

    // An account whose analysis fails keeps its place with the first line of the sentence.
    void firma_yz_oner_bozuk_hesap() {
        YzOrtami o;
        QVERIFY(o.baslat());
        ayarlar::uygula();
        yapay_zeka::anahtar_kaydet(YZ_ANAHTAR);
        FirmaKurucu f(o.kok.veri_koku(), "ORNEK");
        uc_hesapli(f);
        const QString yol = f.dosya_yaz("Banka_Ekstresi/102.01.003/ekstre.xlsx", "bozuk");
        o.sunucu.varsayilan(SahteYzSunucu::json_mesaj(QJsonObject{{"oneriler", QJsonArray{}}}));
        const auto R = oneri::firma_yz_oner("ORNEK");
        QVERIFY(R);
        QCOMPARE(R->size(), 3);
        const oneri::OneriSonucu& C = R->at(2).second;
        QVERIFY(!C.yz_notu.isEmpty());
        QVERIFY(!C.yz_notu.contains(u'\n'));
        QCOMPARE(C.banka_kod, QStringLiteral("102.01.003"));
        QCOMPARE(C.kural_yolu, R->at(2).first.kural_yolu);
        QVERIFY(C.hareketler.isEmpty());
        QCOMPARE(R->at(1).second.yz_sorulan.size(), 1);
        QCOMPARE(o.sunucu.istek_sayisi(), 1);
        Q_UNUSED(yol);
    }

    void gecmis_ozeti() {
        banka_aktarim::ogren::Baglam C;
        C.plan.ekle("770.01.003", "KIRA GIDERLERI");
        C.plan.ekle("120.01.001", "ACME");
        C.kural = Json{{"kurallar",
                        Json::array({Json{{"tip", "icerir"}, {"anahtarlar", Json::array({"A", "B"})}, {"hesap", "770.01.003"}},
                                     Json{{"tip", "hesap_plani_cari"}, {"anahtarlar", Json::array({"ACME"})},
                                          {"hesap", "120.01.001"}},
                                     Json{{"tip", "icerir"}, {"anahtarlar", Json::array({"KODSUZ"})}},
                                     Json{{"tip", "icerir"}, {"anahtarlar", Json::array()}, {"hesap", "770.01.003"}}})}};
        C.ogrenilen.kayitlar = Json{{"KIRA ODEME", {{"parmak_izi", "KIRA ODEME"}, {"hesap", "770.01.003"},
                                                    {"hesap_adi", "ESKI AD"}, {"adet", 3}}},
                                    {"ZZZ", {{"parmak_izi", "ZZZ"}, {"hesap", "689.01"}, {"hesap_adi", "KENDI"}, {"adet", 0}}},
                                    {"KODSUZ", {{"parmak_izi", "KODSUZ"}, {"adet", 9}}}};
        const auto l = oneri::gecmis_ozeti(C);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].cekirdek, QStringLiteral("KIRA ODEME"));
        QCOMPARE(l[0].ad, QStringLiteral("KIRA GIDERLERI"));
        QCOMPARE(l[0].adet, 3);
        QCOMPARE(l[1].cekirdek, QStringLiteral("A / B"));
        QCOMPARE(l[1].kod, QStringLiteral("770.01.003"));
        QCOMPARE(l[1].adet, 1);
        QCOMPARE(l[2].cekirdek, QStringLiteral("ZZZ"));
        QCOMPARE(l[2].ad, QStringLiteral("KENDI"));
        QCOMPARE(l[2].adet, 1);
        QCOMPARE(oneri::gecmis_ozeti(C, 2).size(), 2);
    }

    // ---- The analysis cache ------------------------------------------------------------------

    void onbellek() {
        GeciciKok kok;
        ayarlar::uygula();
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        const oneri::OneriSonucu S = tam_sonuc(f.dizin() + "/Firma_Ozel_Kurallar/banka_aktarim_kurallari_EK.json");
        QVERIFY(!oneri::onbellek_oku("ORNEK", S.kural_yolu));
        const QString yol = oneri::onbellek_yaz(S);
        QCOMPARE(yol, f.dizin() + "/Fis_Raporu/.analiz_banka_aktarim_kurallari_EK.onbellek");
        QVERIFY(!QFileInfo::exists(yol + ".tmp"));
        const auto G = oneri::onbellek_oku("ORNEK", S.kural_yolu);
        QVERIFY(G);
        QCOMPARE(*G, S);
        QVERIFY(!G->hareketler[1].tarih.isValid());
        const Json j = altyapi::json_coz(oku(yol)).value();
        QCOMPARE(j["surum"], Json(oneri::ONBELLEK_SURUMU));
        QCOMPARE(j["sonuc"]["plan_secenekleri"][0], Json::array({"770.01.003", "KİRA GİDERLERİ"}));
        QCOMPARE(j["sonuc"]["hareketler"][0]["tarih"], Json("2026-04-03T10:15:00"));
        QVERIFY(j["sonuc"]["hareketler"][1]["tarih"].is_null());
        QVERIFY(oku(yol).contains("KİRA GİDERLERİ"));
        // Without a rule path: the "analiz" cache; a movement without a balance stays without one.
        oneri::OneriSonucu T = S;
        T.kural_yolu.clear();
        QVERIFY(!T.hareketler.isEmpty());
        T.hareketler[0].bakiye.reset();
        QCOMPARE(oneri::onbellek_yaz(T), f.dizin() + "/Fis_Raporu/.analiz_analiz.onbellek");
        QCOMPARE(*oneri::onbellek_oku("ORNEK", {}), T);
        QVERIFY(altyapi::json_coz(oku(f.dizin() + "/Fis_Raporu/.analiz_analiz.onbellek")).value()["sonuc"]["hareketler"][0]["bakiye"].is_null());
        QVERIFY(!oneri::onbellek_oku("ORNEK", {})->hareketler[0].bakiye);
        // A company that does not exist: nothing written, nothing read.
        T.firma = "YOK";
        QVERIFY(oneri::onbellek_yaz(T).isEmpty());
        QVERIFY(!oneri::onbellek_oku("YOK", {}));
    }

    void onbellek_gecersiz_data() {
        QTest::addColumn<QByteArray>("icerik");
        Json sonuc = Json::object();
        sonuc["kural_yolu"] = "x";
        const int v = oneri::ONBELLEK_SURUMU;
        QTest::newRow("sürüm 2") << altyapi::json_metni(Json{{"surum", 2}, {"sonuc", sonuc}}, 1);
        // A cache written before a movement's balance could be missing.
        QTest::newRow("sürüm 3") << altyapi::json_metni(Json{{"surum", 3}, {"sonuc", sonuc}}, 1);
        QTest::newRow("sürüm yok") << altyapi::json_metni(Json{{"sonuc", sonuc}}, 1);
        QTest::newRow("sonuç liste") << altyapi::json_metni(Json{{"surum", v}, {"sonuc", Json::array()}}, 1);
        QTest::newRow("nesne değil") << altyapi::json_metni(Json::array({3}), 1);
        QTest::newRow("bozuk JSON") << QByteArray("{\"surum\": 4, \"sonuc\": {");
        QTest::newRow("çift üç öğeli")
            << altyapi::json_metni(Json{{"surum", v}, {"sonuc", {{"sik_hesaplar", Json::array({Json::array({"a", "b", "c"})})}}}}, 1);
        QTest::newRow("tarih okunmuyor")
            << altyapi::json_metni(Json{{"surum", v}, {"sonuc", {{"hareketler", Json::array({Json{{"tarih", "dün"}}})}}}}, 1);
        QTest::newRow("sayı yerine metin")
            << altyapi::json_metni(Json{{"surum", v}, {"sonuc", {{"hareket_sayisi", "dokuz"}}}}, 1);
    }
    void onbellek_gecersiz() {
        QFETCH(QByteArray, icerik);
        GeciciKok kok;
        ayarlar::uygula();
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.dosya_yaz("Fis_Raporu/.analiz_analiz.onbellek", icerik);
        QVERIFY(!oneri::onbellek_oku("ORNEK", {}));
    }
};

QTEST_GUILESS_MAIN(TstOneri)
#include "tst_oneri.moc"
