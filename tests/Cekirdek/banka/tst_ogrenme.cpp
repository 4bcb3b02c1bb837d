// Learning into the company's learned-matches memory: on-screen decisions with and without
// regeneration, the corrected workbook with its safety zip, forgetting and restoring, records
// hidden from the working account, the listing, and a store that cannot be read.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/zip_arsiv.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "destek/banka_fikstur.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;
using test_destek::Hareket3;

namespace {

const QString BILINMEYEN = QStringLiteral("BILINMEYEN TAHSILAT");
const QString SIGORTA = QStringLiteral("SIGORTA PRIMI ODEMESI");
const QString KARTAL = QStringLiteral("KARTAL NAKLIYAT LOJISTIK*TR12*ODEME");

QString pi(const QString& aciklama) { return banka_aktarim::parmak_izi(aciklama); }

// Three decided movements and two pending fingerprints, one of them with two movements.
QList<Hareket3> nisan() {
    return {{QDate(2026, 4, 3), KARTAL, -1500},
            {QDate(2026, 4, 9), BILINMEYEN, 700},
            {QDate(2026, 4, 10), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 2500},
            {QDate(2026, 4, 14), SIGORTA, -300},
            {QDate(2026, 4, 20), BILINMEYEN, 800},
            {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -25.5}};
}

QString yakala(const std::function<void()>& f) {
    try {
        f();
    } catch (const MotorHatasi& e) {
        return QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        return QStringLiteral("<başka: %1>").arg(QString::fromUtf8(e.what()));
    }
    return {};
}

QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using Adimlar = QList<std::pair<int, QString>>;

// The steps of a regenerating operation against the expected ones; the run's last step
// carries its status text, which learning changes, so only its percentage is compared.
void esit_adimlar(Adimlar gercek, Adimlar beklenen) {
    QVERIFY(!gercek.isEmpty() && !beklenen.isEmpty());
    QCOMPARE(gercek.last().first, 100);
    QCOMPARE(beklenen.last().first, 100);
    gercek.last().second.clear();
    beklenen.last().second.clear();
    QCOMPARE(gercek, beklenen);
}

} // namespace

class TstOgrenme : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    std::unique_ptr<FirmaKurucu> f_;

    FirmaKurucu& firma() {
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), "ORNEK");
        f_->kural_yaz(test_destek::kucuk_ana_kural());
        f_->plan_yaz(test_destek::KUCUK_PLAN);
        f_->ekstre_yaz(FirmaKurucu::zincir(10000, nisan()));
        return *f_;
    }
    QString hafiza() const { return f_->dizin() + "/Firma_Ozel_Kurallar/ogrenilen.json"; }
    QString fis() const { return f_->dizin() + "/Fis_Raporu/ORNEK_banka_aktarim_2026-04.xlsx"; }
    Json kayitlar() const {
        Json s = Json::object();
        const auto d = banka_aktarim::ogrenilen_yukle(f_->dizin());
        for (auto it = d.kayitlar.begin(); it != d.kayitlar.end(); ++it) s[it.key()] = it.value();
        return s;
    }
    Json kayit(const QString& p) const {
        const Json k = kayitlar();
        return k.contains(p.toStdString()) ? k[p.toStdString()] : Json();
    }
    // A store written by hand with the given records.
    void hafiza_yaz(const Json& liste) const {
        Json j = Json::object();
        j["firma"] = "ORNEK";
        j["kayitlar"] = liste;
        f_->json_yaz("Firma_Ozel_Kurallar/ogrenilen.json", j);
    }
    static Json el_kaydi(const QString& p, const QString& hesap, const QString& son, const QString& eklenme) {
        Json r = Json::object();
        r["parmak_izi"] = p.toStdString();
        r["hesap"] = hesap.toStdString();
        r["hesap_adi"] = "";
        r["ornek"] = p.toStdString();
        r["kaynak"] = "ekran";
        r["adet"] = 1;
        r["son"] = son.toStdString();
        r["eklenme"] = eklenme.toStdString();
        return r;
    }

private Q_SLOTS:
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        ayarlar::uygula();
    }
    void cleanup() {
        altyapi::tutulan_yol_kancasi({});
        f_.reset();
        kok_.reset();
    }

    // One decision no longer pending, two learned: the lines, the store, the progress mapped
    // after the learning step, and the regenerated run without those pending movements.
    void kararlar_ve_yeniden_uretim() {
        firma();
        Adimlar kendi;
        banka_akis::aktarim_yap("ORNEK", [&](int y, const QString& m) { kendi.append({y, m}); });
        QVERIFY(!kendi.isEmpty());

        const QString eski = QStringLiteral("ARTIK OLMAYAN BIR ACIKLAMA CEKIRDEGI UZUN METIN 12345");
        Adimlar adimlar;
        const ogrenme::OgrenmeSonucu S = ogrenme::ogret_ve_uret(
            "ORNEK", {},
            {{eski, "780.01.001"}, {pi(BILINMEYEN), "120.01.001"}, {pi(SIGORTA), "780.01.001"}, {pi(KARTAL), "780.01.001"}},
            [&](int y, const QString& m) { adimlar.append({y, m}); });

        QCOMPARE(S.firma, QStringLiteral("ORNEK"));
        QCOMPARE(S.ogrenilen_satirlar,
                 QStringList({QStringLiteral("ÖĞRENİLDİ (yeni): ") + pi(BILINMEYEN).left(40) +
                                  QStringLiteral(" → 120.01.001 DENIZ YILDIZ PAZARLAMA"),
                              QStringLiteral("ÖĞRENİLDİ (yeni): ") + pi(SIGORTA).left(40) +
                                  QStringLiteral(" → 780.01.001 FINANSMAN GIDERLERI")}));
        const QString bekleyende_degil =
            QStringLiteral(" | bu açıklama artık bekleyende değil (ekstre ya da kurallar değişmiş olabilir)");
        QCOMPARE(S.atlananlar, QStringList({eski.left(40) + QStringLiteral(" → 780.01.001") + bekleyende_degil,
                                            pi(KARTAL).left(40) + QStringLiteral(" → 780.01.001") + bekleyende_degil}));
        QCOMPARE(S.gunluk, S.ogrenilen_satirlar + S.atlananlar);
        QCOMPARE(S.ogrenilen_sayisi(), 2);
        QVERIFY(S.aktarim.has_value());
        QCOMPARE(S.durum_metni(), QStringLiteral("2 eşleştirme öğrenildi, aktarım yeniden üretildi — ") +
                                      S.aktarim->durum_metni());
        QVERIFY(S.aktarim->bekleyenler.isEmpty());

        const Json k = kayit(pi(BILINMEYEN));
        QCOMPARE(k.value("hesap", ""), std::string("120.01.001"));
        QCOMPARE(k.value("kaynak", ""), std::string("ekran"));
        QCOMPARE(k.value("adet", 0), 2);
        QCOMPARE(k.value("son", ""), std::string("2026-04-20"));
        QCOMPARE(k.value("ornek", ""), BILINMEYEN.toStdString());
        QCOMPARE(int(kayitlar().size()), 2);

        Adimlar beklenen{{3, QStringLiteral("Ekstre ve kurallar okunuyor…")},
                         {8, QStringLiteral("Öğrenilenler kaydediliyor…")}};
        for (const auto& [y, m] : kendi) beklenen.append({10 + (9 * y) / 10, m});
        esit_adimlar(adimlar, beklenen);
    }

    // Every decision refused: the store's bytes stay, the run is still regenerated.
    void hepsi_reddedilir_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("sebep");
        QTest::newRow("varsayılan hesap") << "320.99" << "varsayılan/bekleyen hesaba öğrenme yapılmaz (320.99)";
        QTest::newRow("banka hesabının kendisi") << "102.01.001" << "banka hesabının kendisine öğrenme yapılmaz (102.01.001)";
        QTest::newRow("biçim") << "abc" << "geçersiz hesap kodu biçimi: 'abc'";
        QTest::newRow("planda yok") << "689.01.001"
                                    << "689.01.001 hesap planında yok. Önce Velon'da açın (veya kural dosyasındaki "
                                       "hesap_plani_disi_kodlar listesine ekleyin).";
    }
    void hepsi_reddedilir() {
        QFETCH(QString, kod);
        QFETCH(QString, sebep);
        firma();
        hafiza_yaz(Json::array({el_kaydi("BASKA BIR CEKIRDEK", "780.01.001", "2026-03-01", "2026-03-01")}));
        const QByteArray once = oku(hafiza());
        Adimlar adimlar;
        const auto S = ogrenme::ogret_ve_uret("ORNEK", {}, {{pi(BILINMEYEN), kod}},
                                              [&](int y, const QString& m) { adimlar.append({y, m}); });
        QCOMPARE(S.atlananlar, QStringList({pi(BILINMEYEN).left(40) + QStringLiteral(" → ") + kod +
                                            QStringLiteral(" | ") + sebep}));
        QVERIFY(S.ogrenilen_satirlar.isEmpty());
        QCOMPARE(oku(hafiza()), once);
        QVERIFY(S.aktarim.has_value());
        QVERIFY(QFileInfo::exists(fis()));
        QVERIFY2(S.durum_metni().startsWith(QStringLiteral("Yeni öğrenilecek bir eşleştirme bulunamadı — ")),
                 qPrintable(S.durum_metni()));
        QVERIFY(!adimlar.isEmpty());
        QCOMPARE(adimlar.first().first, 3);
        for (int i = 1; i < adimlar.size(); ++i) QVERIFY(adimlar[i].first >= 10);
    }

    // Saving without producing: any row of the statement, a second save reinforces, an empty
    // or unknown fingerprint is refused, nothing is produced.
    void kaydet_uretmeden() {
        firma();
        auto S = ogrenme::ogret("ORNEK", {}, {{pi(BILINMEYEN), "120.01.001"}, {pi(KARTAL), "780.01.001"}});
        QCOMPARE(S.ogrenilen_satirlar.size(), 2);
        QVERIFY(S.ogrenilen_satirlar[1].startsWith(QStringLiteral("ÖĞRENİLDİ (yeni): ") + pi(KARTAL).left(40)));
        QVERIFY(!S.aktarim);
        QCOMPARE(S.durum_metni(), QStringLiteral("Öğrenme tamamlanamadı."));
        QVERIFY(!QFileInfo::exists(fis()));
        QCOMPARE(kayit(pi(BILINMEYEN)).value("adet", 0), 2);

        S = ogrenme::ogret("ORNEK", {}, {{pi(BILINMEYEN), " 120.01.001 "}, {"", "780.01.001"}, {"YOK BOYLE", "780.01.001"}});
        QCOMPARE(S.ogrenilen_satirlar, QStringList({QStringLiteral("ÖĞRENİLDİ (pekisti): ") + pi(BILINMEYEN).left(40) +
                                                    QStringLiteral(" → 120.01.001 DENIZ YILDIZ PAZARLAMA")}));
        const QString yok = QStringLiteral(" | bu açıklama çekirdeği ekstrede yok (ekstre değişmiş olabilir)");
        QCOMPARE(S.atlananlar, QStringList({QStringLiteral("(boş) → 780.01.001") + yok,
                                            QStringLiteral("YOK BOYLE → 780.01.001") + yok}));
        QCOMPARE(kayit(pi(BILINMEYEN)).value("adet", 0), 4);

        // A new account for a learned fingerprint replaces it.
        S = ogrenme::ogret("ORNEK", {}, {{pi(KARTAL), "320.01.001"}});
        QVERIFY(S.ogrenilen_satirlar.value(0).startsWith(QStringLiteral("ÖĞRENİLDİ (guncellendi): ")));
        QCOMPARE(kayit(pi(KARTAL)).value("hesap", ""), std::string("320.01.001"));
    }

    // Saving decisions without producing, with the account's voucher current: a decision that
    // keeps the account the voucher posts those movements to leaves it current; one that gives
    // them another account (over a rule, or a pending movement) marks it stale naming the
    // learned matches. Every input is made older than the voucher, so only the save can tell.
    void kayit_fisi_gereksiz_eskitmez_data() {
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("hesap");
        QTest::addColumn<bool>("bayat");
        QTest::newRow("kuralın verdiği hesap") << QStringLiteral("HESAP ISLETIM UCRETI") << QStringLiteral("780.01.001") << false;
        QTest::newRow("kuralın üstüne başka hesap") << QStringLiteral("HESAP ISLETIM UCRETI") << QStringLiteral("320.01.001") << true;
        QTest::newRow("bekleyen satıra hesap") << BILINMEYEN << QStringLiteral("120.01.001") << true;
    }
    void kayit_fisi_gereksiz_eskitmez() {
        QFETCH(QString, aciklama);
        QFETCH(QString, hesap);
        QFETCH(bool, bayat);
        firma();
        banka_akis::aktarim_yap("ORNEK");
        QVERIFY(QFileInfo::exists(fis()));
        const QDateTime simdi = QDateTime::currentDateTime();
        QDirIterator it(f_->dizin(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = it.next();
            QFile dosya(yol);
            QVERIFY(dosya.open(QIODevice::ReadWrite));
            // The voucher is dated now and the company's inputs before it: the program's own
            // rule files, written by the checkout or the build a moment ago, stay older than it.
            QVERIFY(dosya.setFileTime(yol == fis() ? simdi : simdi.addSecs(-120), QFileDevice::FileModificationTime));
        }
        QCOMPARE(firma::cikti_tazeligi("ORNEK", fis()).durum, firma::TAZE);

        const auto S = ogrenme::ogret("ORNEK", {}, {{pi(aciklama), hesap}});
        QCOMPARE(S.ogrenilen_satirlar.size(), 1);
        QCOMPARE(kayit(pi(aciklama)).value("hesap", ""), hesap.toStdString());
        const firma::Tazelik T = firma::cikti_tazeligi("ORNEK", fis());
        QCOMPARE(T.durum, bayat ? firma::BAYAT : firma::TAZE);
        QCOMPARE(T.sebepler, bayat ? QStringList{QStringLiteral("Öğrenilenler")} : QStringList());
        if (bayat) return;
        // A later decision that does change a posting still marks it stale.
        ogrenme::ogret("ORNEK", {}, {{pi(BILINMEYEN), "120.01.001"}});
        QCOMPARE(firma::cikti_tazeligi("ORNEK", fis()).sebepler, QStringList{QStringLiteral("Öğrenilenler")});
    }

    // Forgetting and restoring by fingerprint.
    void unut_ve_geri_yukle() {
        firma();
        ogrenme::ogret("ORNEK", {}, {{pi(BILINMEYEN), "120.01.001"}, {pi(SIGORTA), "780.01.001"}});

        QByteArray once = oku(hafiza());
        auto S = ogrenme::unut("ORNEK", {}, {"HIC OGRENILMEMIS", ""});
        QVERIFY(S.ogrenilen_satirlar.isEmpty());
        QVERIFY(S.silinen_kayitlar.isEmpty());
        QVERIFY(S.gunluk.isEmpty());
        QCOMPARE(oku(hafiza()), once);

        S = ogrenme::unut("ORNEK", {}, {pi(BILINMEYEN), "HIC OGRENILMEMIS"});
        QCOMPARE(S.ogrenilen_satirlar,
                 QStringList({QStringLiteral("SİLİNDİ: ") + pi(BILINMEYEN).left(40) +
                              QStringLiteral(" -> 120.01.001 DENIZ YILDIZ PAZARLAMA")}));
        QCOMPARE(S.silinen_kayitlar.size(), 1);
        for (auto it = S.silinen_kayitlar[0].begin(); it != S.silinen_kayitlar[0].end(); ++it)
            QVERIFY2(!it.key().starts_with('_'), it.key().c_str());
        QVERIFY(kayit(pi(BILINMEYEN)).is_null());
        QVERIFY(!kayit(pi(SIGORTA)).is_null());
        const QList<Json> silinen = S.silinen_kayitlar;

        S = ogrenme::geri_yukle("ORNEK", {}, silinen);
        QCOMPARE(S.ogrenilen_satirlar,
                 QStringList({QStringLiteral("GERİ ALINDI: ") + pi(BILINMEYEN).left(40) +
                              QStringLiteral(" -> 120.01.001 DENIZ YILDIZ PAZARLAMA")}));
        QCOMPARE(kayit(pi(BILINMEYEN)).value("adet", 0), 2);

        // Learned again after being forgotten: the newer decision stays.
        ogrenme::unut("ORNEK", {}, {pi(BILINMEYEN)});
        ogrenme::ogret("ORNEK", {}, {{pi(BILINMEYEN), "780.01.001"}});
        once = oku(hafiza());
        S = ogrenme::geri_yukle("ORNEK", {}, silinen);
        QVERIFY(S.ogrenilen_satirlar.isEmpty());
        QCOMPARE(oku(hafiza()), once);
        QCOMPARE(kayit(pi(BILINMEYEN)).value("hesap", ""), std::string("780.01.001"));

        // A listing row's raw form restores as well.
        const auto liste = ogrenme::listele("ORNEK");
        const auto sigorta = std::find_if(liste.cbegin(), liste.cend(),
                                          [](const ogrenme::OgrenilenKayit& k) { return k.parmak_izi == pi(SIGORTA); });
        QVERIFY(sigorta != liste.cend());
        ogrenme::unut("ORNEK", {}, {pi(SIGORTA)});
        S = ogrenme::geri_yukle("ORNEK", {}, {sigorta->ham(), Json::object()});
        QCOMPARE(S.ogrenilen_satirlar.size(), 1);
        QCOMPARE(kayit(pi(SIGORTA)).value("hesap", ""), std::string("780.01.001"));
    }

    // A record taught on another account with the main bank as its counter-account is hidden
    // from the main account's context, survives its saves and can be forgotten from it.
    void baska_hesabin_kaydi() {
        firma();
        const QString gelen = QStringLiteral("ANA HESAPTAN GELEN VIRMAN");
        hafiza_yaz(Json::array({el_kaydi(gelen, "102.01.001", "2026-04-02", "2026-04-02")}));

        ogrenme::ogret("ORNEK", {}, {{pi(BILINMEYEN), "120.01.001"}});
        QCOMPARE(kayit(gelen).value("hesap", ""), std::string("102.01.001"));
        ogrenme::ogret_ve_uret("ORNEK", {}, {{pi(SIGORTA), "780.01.001"}});
        QCOMPARE(kayit(gelen).value("hesap", ""), std::string("102.01.001"));
        QCOMPARE(int(kayitlar().size()), 3);
        const auto liste = ogrenme::listele("ORNEK");
        QVERIFY(std::any_of(liste.cbegin(), liste.cend(), [&](const auto& k) { return k.parmak_izi == gelen; }));

        const auto S = ogrenme::unut("ORNEK", {}, {gelen});
        QCOMPARE(S.ogrenilen_satirlar, QStringList({QStringLiteral("SİLİNDİ: ") + gelen + QStringLiteral(" -> 102.01.001 ")}));
        QVERIFY(kayit(gelen).is_null());
        QCOMPARE(int(kayitlar().size()), 2);
    }

    // A store that exists but cannot be read is never rewritten; the listing shows it empty.
    void okunamayan_hafiza_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::newRow("bozuk JSON") << QByteArray("{\"kayitlar\": [ {\"parmak_izi\": \"A\",");
        QTest::newRow("başka biçim") << QByteArray("[1, 2, 3]\n");
        QTest::newRow("kayitlar liste değil") << QByteArray("{\"kayitlar\": {\"A\": 1}}\n");
    }
    void okunamayan_hafiza() {
        QFETCH(QByteArray, icerik);
        firma();
        f_->dosya_yaz("Firma_Ozel_Kurallar/ogrenilen.json", icerik);
        QVERIFY(ogrenme::listele("ORNEK").isEmpty());
        const QList<std::pair<const char*, std::function<void()>>> islemler{
            {"ogret", [] { ogrenme::ogret("ORNEK", {}, {{pi(BILINMEYEN), "120.01.001"}}); }},
            {"ogret_ve_uret", [] { ogrenme::ogret_ve_uret("ORNEK", {}, {{pi(BILINMEYEN), "120.01.001"}}); }},
            {"unut", [] { ogrenme::unut("ORNEK", {}, {"A"}); }},
            {"geri_yukle", [] { ogrenme::geri_yukle("ORNEK", {}, {el_kaydi("B", "780.01.001", "", "")}); }},
            {"ogren_ve_uret", [] { ogrenme::ogren_ve_uret("ORNEK"); }},
        };
        for (const auto& [ad, islem] : islemler) {
            const QString m = yakala(islem);
            QVERIFY2(m.startsWith(QStringLiteral("Öğrenilen eşleştirmeler dosyası okunamadı (") +
                                  QDir::toNativeSeparators(hafiza())),
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(ad), m)));
            QCOMPARE(oku(hafiza()), icerik);
        }
        QVERIFY(!QFileInfo::exists(fis()));
    }

    // The listing: newest `son` first, then `eklenme`, then fingerprint, all descending; the
    // fields of a row; a missing store and a missing company.
    void listeleme() {
        firma();
        QVERIFY(ogrenme::listele("ORNEK").isEmpty());
        Json eksik = Json::object();
        eksik["parmak_izi"] = "EKSIK ALANLI";
        eksik["hesap"] = "780.01.001";
        eksik["_not"] = "elle";
        Json ad = el_kaydi("C KAYDI", "120.01.001", "2026-04-10", "2026-04-01");
        ad["hesap_adi"] = "DENIZ YILDIZ PAZARLAMA";
        ad["adet"] = 7;
        hafiza_yaz(Json::array({el_kaydi("A KAYDI", "780.01.001", "2026-04-10", "2026-04-01"), ad,
                                el_kaydi("B KAYDI", "780.01.001", "2026-04-10", "2026-04-05"),
                                el_kaydi("D KAYDI", "780.01.001", "2026-04-11", "2026-01-01"), eksik, 42}));
        const auto l = ogrenme::listele("ORNEK");
        QStringList sira;
        for (const auto& k : l) sira << k.parmak_izi;
        QCOMPARE(sira, QStringList({"D KAYDI", "B KAYDI", "C KAYDI", "A KAYDI", "EKSIK ALANLI"}));
        QCOMPARE(l[2].hesap_metni(), QStringLiteral("120.01.001  DENIZ YILDIZ PAZARLAMA"));
        QCOMPARE(l[2].adet, 7);
        QCOMPARE(l[4].hesap_metni(), QStringLiteral("780.01.001"));
        QCOMPARE(l[4].adet, 0);
        QCOMPARE(l[4].kaynak, QString());
        const Json ham = l[2].ham();
        QStringList anahtarlar;
        for (auto it = ham.begin(); it != ham.end(); ++it) anahtarlar << QString::fromStdString(it.key());
        QCOMPARE(anahtarlar,
                 QStringList({"parmak_izi", "hesap", "hesap_adi", "ornek", "kaynak", "adet", "son", "eklenme"}));
        QCOMPARE(ham.value("adet", 0), 7);

        const QString m = yakala([] { ogrenme::listele("YOK"); });
        QCOMPARE(m, QStringLiteral("Firma klasörü yok: ") + QDir::toNativeSeparators(kok_->firmalar_dizini() + "/YOK"));
    }

    // The corrected workbook: learned from, kept in a safety zip exactly as corrected, then
    // regenerated; without a workbook, with the workbook held open, or with a failing safety
    // zip nothing is regenerated.
    void duzeltilmis_kitap() {
        firma();
        Adimlar adimlar;
        const auto kaydet = [&](int y, const QString& m) { adimlar.append({y, m}); };
        QString m = yakala([&] { ogrenme::ogren_ve_uret("ORNEK", {}, kaydet); });
        QVERIFY2(m.startsWith(QStringLiteral("HATA: aktarım dosyası yok: ")), qPrintable(m));
        QCOMPARE(adimlar, Adimlar({{5, QStringLiteral("Elle düzeltmeler okunuyor (XLSX)…")}}));
        QVERIFY(!QFileInfo::exists(fis()));

        Adimlar kendi;
        banka_akis::aktarim_yap("ORNEK", [&](int y, const QString& s) { kendi.append({y, s}); });
        QString hata;
        const QString betik = QStringLiteral(
            "import sys, openpyxl\n"
            "wb = openpyxl.load_workbook(sys.argv[1])\n"
            "ws = wb.active\n"
            "n = 0\n"
            "for r in range(2, ws.max_row + 1):\n"
            "    if ws.cell(r, 4).value == '320.99' and 'BILINMEYEN' in str(ws.cell(r, 7).value):\n"
            "        ws.cell(r, 4).value = '120.01.001'\n"
            "        ws.cell(r, 7).value = str(ws.cell(r, 7).value) + ' ELLE DUZELTILDI'\n"
            "        n += 1\n"
            "wb.save(sys.argv[1])\n"
            "print(n)\n");
        QCOMPARE(destek::python_calistir(betik, {fis()}, &hata).trimmed(), QByteArray("2"));
        const QByteArray duzeltilmis = oku(fis());

        // Held open by another program: the held-file sentence, nothing learned or rewritten.
        altyapi::tutulan_yol_kancasi(fis());
        const QStringList acik = yakala([] { ogrenme::ogren_ve_uret("ORNEK"); }).split(u'\n');
        altyapi::tutulan_yol_kancasi({});
        QCOMPARE(acik.size(), 4);
        QCOMPARE(acik[0], QStringLiteral("Dosya başka bir programda açık, okunamadı:"));
        QCOMPARE(acik[3], QStringLiteral("Excel'de açık olan aktarım dosyasını kapatıp tekrar deneyin."));
        QVERIFY(!QFileInfo::exists(hafiza()));
        QCOMPARE(oku(fis()), duzeltilmis);

        // The safety folder cannot be made: learned, but the workbook is not overwritten.
        const QString silinen = temizlik::SILINEN_DIZINI();
        QVERIFY(QDir().mkpath(QFileInfo(silinen).absolutePath()));
        {
            QFile engel(silinen);
            QVERIFY(engel.open(QIODevice::WriteOnly));
        }
        m = yakala([] { ogrenme::ogren_ve_uret("ORNEK"); });
        QVERIFY2(m.startsWith(QStringLiteral("Elle düzeltilmiş aktarım dosyasının güvenlik kopyası alınamadı")),
                 qPrintable(m));
        QCOMPARE(oku(fis()), duzeltilmis);
        QCOMPARE(kayit(pi(BILINMEYEN)).value("kaynak", ""), std::string("excel"));
        QVERIFY(QFile::remove(silinen));
        QVERIFY(QFile::remove(hafiza()));

        adimlar.clear();
        const auto S = ogrenme::ogren_ve_uret("ORNEK", {}, kaydet);
        QCOMPARE(S.ogrenilen_satirlar.size(), 1);
        QVERIFY2(S.ogrenilen_satirlar[0].startsWith(QStringLiteral("ÖĞRENİLDİ (yeni): BILINMEYEN TAHSILAT")),
                 qPrintable(S.ogrenilen_satirlar[0]));
        QVERIFY(S.gunluk.contains(S.ogrenilen_satirlar[0]));
        for (const QString& s : S.gunluk) QVERIFY(!s.trimmed().isEmpty());
        QVERIFY(S.aktarim.has_value());
        QCOMPARE(S.durum_metni(), QStringLiteral("1 eşleştirme öğrenildi, aktarım yeniden üretildi — ") +
                                      S.aktarim->durum_metni());
        QVERIFY(S.aktarim->bekleyenler.size() == 1);
        QCOMPARE(kayit(pi(BILINMEYEN)).value("hesap", ""), std::string("120.01.001"));
        QVERIFY(oku(fis()) != duzeltilmis);

        Adimlar beklenen{{5, QStringLiteral("Elle düzeltmeler okunuyor (XLSX)…")}};
        for (const auto& [y, s] : kendi) beklenen.append({10 + (9 * y) / 10, s});
        esit_adimlar(adimlar, beklenen);

        const QStringList zipler = QDir(silinen).entryList({"ORNEK_elle_duzeltme_*.zip"}, QDir::Files);
        QCOMPARE(zipler.size(), 1);
        auto z = altyapi::ZipOkuyucu::ac(silinen + u'/' + zipler[0]);
        QVERIFY(z);
        const auto icerik = (*z)->oku(QStringLiteral("Fis_Raporu/ORNEK_banka_aktarim_2026-04.xlsx"));
        QVERIFY(icerik);
        QCOMPARE(*icerik, duzeltilmis);
        QVERIFY(S.gunluk.last().contains(zipler[0]));
    }
};

QTEST_GUILESS_MAIN(TstOgrenme)
#include "tst_ogrenme.moc"
