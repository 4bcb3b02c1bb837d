// The Z voucher production, its production record, the saved summary of the last voucher and
// the Z history: archiving, ids within one second, records left for the next voucher, failed
// history writes, restoring, and records whose history row is gone.
#include "Cekirdek/belge/z_uretim.h"

#include "Altyapi/para.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/havuz.h"
#include "Z_Raporu_Aktarim/fis_fikstur.h"
#include "destek/json_esit.h"
#include "gecici_kok.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryFile>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace cekirdek;
using altyapi::Json;
namespace z = cekirdek::z_akis;

namespace {

const QString F = QStringLiteral("F");

QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Ortam {
    GeciciKok kok;
    std::unique_ptr<test_destek::FirmaKurucu> f;
    QString satis;

    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<test_destek::FirmaKurucu>(kok.veri_koku(), F);
        satis = fis_fikstur::serbest_kod({QStringLiteral("600.01"), QStringLiteral("649.01")});
        f->plan_yaz({{"100.01", "Merkez Kasa"}, {"108.01", "POS Alacakları"}, {"108.99", "Z Köprü"}, {satis, "Satışlar"},
                     {satis + ".001", "Satış %20"}, {satis + ".010", "Satış %10"}, {"391.01.020", "KDV %20"}, {"391.01.010", "KDV %10"}});
        z::z_kural_yaz(F, {{20, {satis + ".001", "Satış %20"}, {"391.01.020", "KDV %20"}}, {10, {satis + ".010", "Satış %10"}, {"391.01.010", "KDV %10"}}},
                       {{"nakit", {"100.01", "Merkez Kasa"}}, {"pos", {"108.01", "POS Alacakları"}}}, {"108.99", "Z Köprü"});
    }
    QString dizin() const { return f->dizin(); }
    QString havuz() const { return z::_havuz_yolu(dizin()); }
    QString gecmis() const { return z::_gecmis_yolu(dizin()); }
    void havuz_yaz(const Json& kayitlar) const {
        f->json_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"), Json{{"kayitlar", kayitlar}, {"_sema", 1}});
    }
    Json kayit(int no) const {
        for (const Json& k : z::kayitlar(F))
            if (k.value("no", 0) == no) return k;
        return Json();
    }
};

// An approved daily record at 20 %, with its collections.
Json gun(int no, const char* tarih, double brut, const Json& tahsilat = Json::array(), const char* durum = "onayli") {
    return Json{{"no", no}, {"tur", "gunluk"}, {"tarih", tarih}, {"durum", durum},
                {"kdv", Json::array({Json{{"oran", 20}, {"brut", brut}}})}, {"tahsilat", tahsilat}};
}

QString hata(const std::function<void()>& f) {
    try {
        f();
    } catch (const MotorHatasi& e) {
        return e.cumle();
    }
    return {};
}

// Runs `f` with the process's standard output sent to a file; what was written there.
QByteArray standart_cikti(const std::function<void()>& f) {
    std::fflush(stdout);
    QTemporaryFile gecici;
    if (!gecici.open()) return "?";
    const int eski = ::dup(1);
    ::dup2(gecici.handle(), 1);
    try {
        f();
    } catch (...) {
    }
    std::fflush(stdout);
    ::dup2(eski, 1);
    ::close(eski);
    gecici.seek(0);
    return gecici.readAll();
}

} // namespace

class TstZUretim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void uretim() {
        Ortam o;
        o.havuz_yaz(Json::array({gun(1, "2026-08-03", 120, Json::array({Json{{"tur", "nakit"}, {"tutar", 60}}, Json{{"tur", "pos"}, {"tutar", 60}}})),
                                 gun(2, "2026-08-15", 1000), gun(3, "2026-08-16", 5, Json::array(), "taslak")}));
        // An archive mark of the outputs panel that the new file must drop.
        QVERIFY(gecmis_deposu::arsivle(F, QStringLiteral("z_raporu"), QStringLiteral("F_z_raporu_2026-08.xlsx"), QStringLiteral("Z")));

        QList<int> yuzdeler;
        z::ZSonucu S;
        const QByteArray cikti = standart_cikti([&] { S = z::z_aktarim_yap(F, [&](int y, const QString&) { yuzdeler << y; }); });
        QCOMPARE(cikti, QByteArray());
        QCOMPARE(yuzdeler, (QList<int>{10, 70, 85, 100}));
        QCOMPARE(QFileInfo(S.xlsx_yolu).fileName(), QStringLiteral("F_z_raporu_2026-08.xlsx"));
        QCOMPARE(S.fisler.size(), 1);
        QCOMPARE(S.fisler[0].tutar, 1120.0);
        QCOMPARE(S.fisler[0].satir, 7);
        QCOMPARE(S.fisler[0].tarih, QStringLiteral("2026-08-15"));
        QCOMPARE(S.kayit_nolar, (QList<int>{1, 2}));
        QCOMPARE(S.kayit_sayisi, 2);
        QCOMPARE(S.taslak_sayisi, 1);
        QCOMPARE(S.toplam_brut, 1120.0);
        QCOMPARE(S.toplam_kdv, 186.67);
        QCOMPARE(S.toplam_kopru, 1000.0);
        QCOMPARE(S.tahsilat_dagilim.at(QStringLiteral("kopru")), 1000.0);
        QCOMPARE(S.kdv_dagilim.at(20.0).brut, 1120.0);
        QCOMPARE(S.kip, QStringLiteral("aylik"));
        QVERIFY(QFileInfo(S.rapor_yolu).isFile());
        QVERIFY(!S.gunluk.isEmpty());
        QVERIFY(!S.uyarilar.isEmpty());  // the draft left out
        for (const QString& u : S.uyarilar) QVERIFY2(!u.startsWith(u' ') && !u.contains(QStringLiteral("UYARI:")), qPrintable(u));
        QCOMPARE(S.durum_metni(), QStringLiteral("1 fiş · 1.120,00 TL brüt hasılat — %1 uyarı var.").arg(S.uyarilar.size()));
        QVERIFY(!S.yayin_durumu.isEmpty());

        // The production record, the voucher not older than the pool, the archive mark gone.
        const Json u = z::_son_uretim_oku(o.dizin());
        JSON_ESIT(u["nolar"], Json::array({1, 2}));
        QCOMPARE(u["xlsx"].get<std::string>(), std::string("F_z_raporu_2026-08.xlsx"));
        QCOMPARE(u["fis_sayisi"].get<int>(), 1);
        QVERIFY(u["kdv_dagilim"].contains("20"));
        QVERIFY(QFileInfo(S.xlsx_yolu).lastModified() >= QFileInfo(o.havuz()).lastModified());
        QCOMPARE(firma::cikti_tazeligi(F, S.xlsx_yolu, S.kural_yolu).durum, firma::TAZE);
        QVERIFY(gecmis_deposu::arsivli_anahtarlar(F, QStringLiteral("z_raporu")).isEmpty());
        QCOMPARE(z::uretim_bekliyor(F)["xlsx"], u["xlsx"]);

        // The three forms of the status text.
        z::ZSonucu s2;
        s2.fisler = {z::ZFisi{}};
        s2.toplam_brut = 1234567.891;
        QCOMPARE(s2.durum_metni(), QStringLiteral("1 fiş · 1.234.567,89 TL brüt hasılat — uyarı yok."));
        s2.kayittan = true;
        QCOMPARE(s2.durum_metni(), QStringLiteral("KAYITTAN (?) — 1 fiş · 1.234.567,89 TL hasılat. Yenilemek için 'Z Fişini Üret'."));
    }

    // Each record's gross is split into net and VAT on its own and the VATs are added up: over
    // 26 days of gross-only records the voucher's VAT differs by kuruş from splitting the
    // month's gross per rate, and the production, its distribution per rate and the VAT lines of
    // the voucher (read back by the saved summary) all carry the sum of the records' own VAT.
    void kdv_kayit_kayit_data() {
        QTest::addColumn<QList<int>>("oranlar");  // the rates of each day's lines
        QTest::newRow("26 gün, %20") << QList<int>{20};
        QTest::newRow("26 gün, %20 ve %10") << QList<int>{20, 10};
    }
    void kdv_kayit_kayit() {
        QFETCH(QList<int>, oranlar);
        Ortam o;
        Json kayitlar = Json::array();
        altyapi::KurusToplami kayitlarin;
        std::map<int, altyapi::KurusToplami> oran_brut, oran_kdv;
        for (int i = 0; i < 26; ++i) {
            Json kdv = Json::array();
            for (const int oran : oranlar) {
                const double brut = altyapi::yuvarla2(oran == 20 ? 1234.56 + 17.03 * i : 345.67 + 3.11 * i);
                kdv.push_back(Json{{"oran", oran}, {"brut", brut}});
                const double vergi = fis_ortak::kdv_ayristir(brut, oran).second;
                kayitlarin += vergi;
                oran_kdv[oran] += vergi;
                oran_brut[oran] += brut;
            }
            kayitlar.push_back(Json{{"no", i + 1},
                                    {"tur", "gunluk"},
                                    {"tarih", QDate(2026, 8, 1).addDays(i).toString(Qt::ISODate).toStdString()},
                                    {"z_no", std::to_string(100 + i)},
                                    {"durum", "onayli"},
                                    {"kdv", kdv},
                                    {"tahsilat", Json::array()}});
        }
        o.havuz_yaz(kayitlar);
        altyapi::KurusToplami ayin;
        for (const auto& [oran, brut] : oran_brut) ayin += fis_ortak::kdv_ayristir(brut.tl(), oran).second;
        QVERIFY2(ayin.kurus() != kayitlarin.kurus(), "the fixture must tell the two sums apart");

        const z::ZSonucu S = z::z_aktarim_yap(F);
        QCOMPARE(S.kayit_sayisi, 26);
        QCOMPARE(S.toplam_kdv, kayitlarin.tl());
        for (const int oran : oranlar) QCOMPARE(S.kdv_dagilim.at(double(oran)).kdv, oran_kdv[oran].tl());
        const std::optional<z::ZSonucu> K = z::z_kayitli_ozet(F);
        z::onbellek_dus();  // the process-wide cache holds nothing of this test afterwards
        QVERIFY(K);
        QCOMPARE(K->toplam_kdv, kayitlarin.tl());
        for (const int oran : oranlar) QCOMPARE(K->kdv_dagilim.at(double(oran)).kdv, oran_kdv[oran].tl());
    }

    void uretim_hatasi() {
        Ortam o;
        o.f->json_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"),
                      Json{{"kayitlar", Json::array({gun(1, "2026-08-03", 10, Json::array(), "taslak")})},
                           {"son_uretim", {{"nolar", {7}}, {"xlsx", "eski.xlsx"}}},
                           {"_sema", 1}});
        const QByteArray once = oku(o.havuz());
        const QString c = hata([&] { z::z_aktarim_yap(F); });
        QVERIFY2(c.startsWith(QStringLiteral("HATA: Fişe girecek onaylı Z kaydı yok")), qPrintable(c));
        QCOMPARE(oku(o.havuz()), once);
        QVERIFY(!QFile::exists(QDir(o.dizin()).filePath(QStringLiteral("Fis_Raporu/son_islem.json"))));
        QVERIFY(hata([&] { z::z_aktarim_yap(QStringLiteral("YOK")); }).startsWith(QStringLiteral("Firma klasörü yok: ")));
    }

    void kayitli_ozet() {
        Ortam o;
        o.havuz_yaz(Json::array({gun(1, "2026-08-03", 1200)}));
        QVERIFY(!z::z_kayitli_ozet(F));
        const z::ZSonucu S = z::z_aktarim_yap(F);
        const auto k = z::z_kayitli_ozet(F);
        QVERIFY(k);
        QVERIFY(k->kayittan);
        QCOMPARE(k->fisler.size(), 1);
        QCOMPARE(k->satir_sayisi, 3);
        QCOMPARE(k->kdv_dagilim.at(20.0).net, 1000.0);
        QCOMPARE(k->kdv_dagilim.at(20.0).kdv, 200.0);
        QCOMPARE(k->kdv_dagilim.at(20.0).brut, 1200.0);
        QCOMPARE(k->toplam_kdv, 200.0);
        QCOMPARE(k->toplam_brut, 1200.0);
        QCOMPARE(k->toplam_kopru, 1200.0);
        QCOMPARE(k->tahsilat_dagilim.at(QStringLiteral("kopru")), 1200.0);
        QCOMPARE(k->xlsx_yolu, S.xlsx_yolu);
        QCOMPARE(k->rapor_yolu, S.rapor_yolu);
        QVERIFY(k->durum_metni().startsWith(QStringLiteral("KAYITTAN (")));
        QCOMPARE(z::onbellek_dus(), 1);
        QCOMPARE(z::onbellek_dus(), 0);
        QVERIFY(z::z_kayitli_ozet(F));

        // A production record naming another file: nothing.
        QList<Json> l = z::kayitlar(F);
        Json u = z::_son_uretim_oku(o.dizin());
        u["xlsx"] = "F_z_raporu_2026-07.xlsx";
        QVERIFY(z::_havuz_yaz(o.dizin(), l, std::nullopt, u));
        QVERIFY(!z::z_kayitli_ozet(F));
        u["xlsx"] = QFileInfo(S.xlsx_yolu).fileName().toStdString();
        QVERIFY(z::_havuz_yaz(o.dizin(), l, std::nullopt, u));
        QVERIFY(z::z_kayitli_ozet(F));
        // Archived into the Z history and not produced since: nothing.
        z::gecmise_kaydet(F, &S);
        QVERIFY(!z::z_kayitli_ozet(F));
        QCOMPARE(z::onbellek_dus(F), 1);
    }

    // Two rates booked on one VAT account, one sales account or both: the summary rebuilt from
    // the file splits every rate as the production did.
    void kayitli_ozet_ortak_hesap_data() {
        QTest::addColumn<bool>("ortak_kdv");
        QTest::addColumn<bool>("ortak_satis");
        QTest::newRow("bir KDV hesabı") << true << false;
        QTest::newRow("bir satış hesabı") << false << true;
        QTest::newRow("ikisi de ortak") << true << true;
    }
    void kayitli_ozet_ortak_hesap() {
        QFETCH(bool, ortak_kdv);
        QFETCH(bool, ortak_satis);
        Ortam o;
        const z::Hesap satis20{o.satis + ".001", "Satış %20"}, kdv20{"391.01.020", "KDV %20"};
        const z::Hesap satis10 = ortak_satis ? satis20 : z::Hesap{o.satis + ".010", "Satış %10"};
        const z::Hesap kdv10 = ortak_kdv ? kdv20 : z::Hesap{"391.01.010", "KDV %10"};
        z::z_kural_yaz(F, {{20, satis20, kdv20}, {10, satis10, kdv10}, {0, {o.satis + ".010", "Satış %10"}, {}}},
                       {{"nakit", {"100.01", "Merkez Kasa"}}}, {"108.99", "Z Köprü"});
        const auto kirilim = [](std::initializer_list<std::pair<double, double>> l) {
            Json j = Json::array();
            for (const auto& [oran, brut] : l) j.push_back(Json{{"oran", oran}, {"brut", brut}});
            return j;
        };
        o.havuz_yaz(Json::array({Json{{"no", 1}, {"tur", "gunluk"}, {"tarih", "2026-08-03"}, {"durum", "onayli"},
                                      {"kdv", kirilim({{10, 1320}, {20, 12000}})}},
                                 Json{{"no", 2}, {"tur", "gunluk"}, {"tarih", "2026-08-04"}, {"durum", "onayli"},
                                      {"kdv", kirilim({{20, 60}, {0, 7}, {10, 11}})},
                                      {"tahsilat", Json::array({Json{{"tur", "nakit"}, {"tutar", 78}}})}}}));
        const z::ZSonucu S = z::z_aktarim_yap(F);
        QCOMPARE(S.kdv_dagilim.size(), size_t(3));
        QCOMPARE(S.kdv_dagilim.at(10.0).kdv, 121.0);
        const auto k = z::z_kayitli_ozet(F);
        QVERIFY(k);
        QCOMPARE(k->kdv_dagilim.size(), S.kdv_dagilim.size());
        for (const auto& [oran, d] : S.kdv_dagilim) {
            QVERIFY2(k->kdv_dagilim.count(oran), qPrintable(QString::number(oran)));
            const auto& o2 = k->kdv_dagilim.at(oran);
            QCOMPARE(o2.net, d.net);
            QCOMPARE(o2.kdv, d.kdv);
            QCOMPARE(o2.brut, d.brut);
        }
        QCOMPARE(k->toplam_kdv, S.toplam_kdv);
        QCOMPARE(k->toplam_brut, S.toplam_brut);
    }

    void arsiv() {
        Ortam o;
        o.havuz_yaz(Json::array({gun(1, "2026-08-03", 120), gun(2, "2026-08-04", 240),
                                 Json{{"no", 3}, {"tarih", "2026-08-05"}, {"durum", "onayli"}, {"kdv", Json::array({Json{{"oran", 8}, {"brut", 50}}})}},
                                 gun(4, "2026-08-06", 10, Json::array(), "taslak")}));
        QVERIFY(hata([&] { z::gecmise_kaydet(F); }).startsWith(QStringLiteral("Önce 'Z Fişini Üret'")));
        const z::ZSonucu S = z::z_aktarim_yap(F);
        QCOMPARE(S.atlananlar.size(), 1);  // the 8 % record has no pair
        // Approved after production: stays for the next voucher.
        QVERIFY(z::kayit_guncelle(F, 4, Json{{"durum", "onayli"}}));

        // Ids of the current second and the next two are taken: the new one gets "_2".
        const QDateTime simdi = QDateTime::currentDateTime();
        Json dolu = Json::array();
        for (int s = 0; s < 3; ++s) dolu.push_back(Json{{"id", simdi.addSecs(s).toString(QStringLiteral("yyyyMMdd_HHmmss")).toStdString()}});
        o.f->json_yaz(QStringLiteral("Fis_Raporu/z_raporu_gecmis.json"), Json{{"raporlar", dolu}, {"_sema", 1}});

        // After a restart the production record is enough.
        const Json g = z::gecmise_kaydet(F);
        const QString id = QString::fromStdString(g["id"].get<std::string>());
        QVERIFY2(id.endsWith(QStringLiteral("_2")), qPrintable(id));
        JSON_ESIT(g["kayit_nolar"], Json::array({1, 2}));
        QCOMPARE(g["kayit_sayisi"].get<int>(), 2);
        QCOMPARE(g["kalan"].get<int>(), 1);
        QCOMPARE(g["fis_sayisi"].get<int>(), 1);
        QCOMPARE(g["toplam_brut"].get<double>(), 360.0);
        QCOMPARE(g["xlsx"].get<std::string>(), std::string("F_z_raporu_2026-08.xlsx"));
        QCOMPARE(QString::fromStdString(o.kayit(1)["rapor_id"].get<std::string>()), id);
        QVERIFY(!o.kayit(3).contains("rapor_id"));
        QVERIFY(!o.kayit(4).contains("rapor_id"));
        QVERIFY(z::_son_uretim_oku(o.dizin()).empty());
        QVERIFY(z::uretim_bekliyor(F).empty());
        QCOMPARE(z::gecmis_listesi(F).first()["id"], g["id"]);
        QCOMPARE(z::gecmis_kayitlari(F, id).size(), 2);
        const auto [xlsx, rapor] = z::gecmis_dosya_yollari(F, g);
        QCOMPARE(xlsx, S.xlsx_yolu);
        QCOMPARE(rapor, S.rapor_yolu);
        QCOMPARE(firma::cikti_tazeligi(F, S.xlsx_yolu, S.kural_yolu).durum, firma::TAZE);
        QCOMPARE(hata([&] { z::gecmise_kaydet(F, &S); }),
                 QStringLiteral("Fişe giren kayıtlar zaten Geçmiş'te ya da silinmiş — çalışma alanındaki kayıtlar için 'Z Fişini Üret' deyin."));

        // Restoring: the records come back as they were, the entry goes, the voucher stays.
        QCOMPARE(z::gecmis_geri_al(F, id), 2);
        QVERIFY(!o.kayit(1).contains("rapor_id"));
        QCOMPARE(o.kayit(1)["durum"].get<std::string>(), std::string("onayli"));
        QCOMPARE(z::gecmis_listesi(F).size(), 3);
        QVERIFY(QFile::exists(S.xlsx_yolu));
        QCOMPARE(z::gecmis_geri_al(F, id), 0);

        // A business-ledger id: marks removed, the Z history untouched.
        QVERIFY(z::kayit_guncelle(F, 2, Json{{"rapor_id", "isletme_z_20260901_101010"}}));
        const QByteArray gecmis = oku(o.gecmis());
        QCOMPARE(z::gecmis_geri_al(F, QStringLiteral("isletme_z_20260901_101010")), 1);
        QCOMPARE(oku(o.gecmis()), gecmis);
    }

    void gecmis_yazilamazsa() {
        Ortam o;
        o.havuz_yaz(Json::array({gun(1, "2026-08-03", 120)}));
        const z::ZSonucu S = z::z_aktarim_yap(F);
        const Json uretim = z::_son_uretim_oku(o.dizin());
        QVERIFY(QDir().mkpath(o.gecmis()));  // a folder where the history file should be
        QCOMPARE(hata([&] { z::gecmise_kaydet(F, &S); }), QStringLiteral("Geçmiş dosyası yazılamadı — kayıtlar çalışma alanında bırakıldı."));
        QVERIFY(z::aktif_mi(o.kayit(1)));
        // The production record is back: the voucher can still be archived.
        JSON_ESIT(z::_son_uretim_oku(o.dizin()), uretim);
        QCOMPARE(z::uretim_bekliyor(F)["xlsx"], uretim["xlsx"]);
        QVERIFY(QDir().rmdir(o.gecmis()));
        QVERIFY(!z::gecmise_kaydet(F).empty());
    }

    void bozuk_gecmis_kopyalanir() {
        Ortam o;
        o.havuz_yaz(Json::array({gun(1, "2026-08-03", 120)}));
        o.f->dosya_yaz(QStringLiteral("Fis_Raporu/z_raporu_gecmis.json"), "{\"raporlar\": [");
        z::z_aktarim_yap(F);
        QVERIFY(z::gecmis_listesi(F).isEmpty());
        z::gecmise_kaydet(F);
        QCOMPARE(z::gecmis_listesi(F).size(), 1);
        bool kopya = false;
        QDirIterator it(o.dizin(), QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (oku(it.next()) == "{\"raporlar\": [") kopya = true;
        QVERIFY(kopya);
    }

    void uretim_bekliyor_bos() {
        Ortam o;
        o.havuz_yaz(Json::array({gun(1, "2026-08-03", 120), gun(2, "2026-08-04", 120)}));
        const z::ZSonucu S = z::z_aktarim_yap(F);
        QVERIFY(!z::uretim_bekliyor(F).empty());
        QCOMPARE(z::kayitlari_sil(F, {1}), 1);
        QVERIFY(!z::uretim_bekliyor(F).empty());
        QCOMPARE(z::kayitlari_sil(F, {2}), 1);
        QVERIFY(z::uretim_bekliyor(F).empty());

        z::kayit_ekle(F, gun(0, "2026-08-05", 50));
        z::z_aktarim_yap(F);
        QVERIFY(!z::uretim_bekliyor(F).empty());
        Json u = z::_son_uretim_oku(o.dizin());
        u["nolar"] = Json::array();
        QVERIFY(z::_havuz_yaz(o.dizin(), z::kayitlar(F), std::nullopt, u));
        QVERIFY(z::uretim_bekliyor(F).empty());
        u["nolar"] = Json::array({3});
        QVERIFY(z::_havuz_yaz(o.dizin(), z::kayitlar(F), std::nullopt, u));
        QVERIFY(!z::uretim_bekliyor(F).empty());
        QVERIFY(QFile::remove(S.xlsx_yolu));
        QVERIFY(z::uretim_bekliyor(F).empty());
    }

    // A record whose history row is gone counts as back in the work area, and the next
    // production books it.
    void yetim_arsiv_isareti() {
        Ortam o;
        Json k = gun(1, "2026-08-03", 120);
        k["rapor_id"] = "20260101_000000";
        Json i = gun(2, "2026-08-04", 60);
        i["rapor_id"] = "isletme_z_20260101_000000";
        o.havuz_yaz(Json::array({k, i}));
        QCOMPARE(z::aktif_kayitlar(F).size(), 2);
        const z::ZSonucu S = z::z_aktarim_yap(F);
        QCOMPARE(S.kayit_nolar, (QList<int>{1, 2}));
        QVERIFY(z::aktif_mi(o.kayit(1)));

        // With an unreadable history the mark is kept.
        Json a = gun(3, "2026-08-05", 10);
        a["rapor_id"] = "20260202_000000";
        o.havuz_yaz(Json::array({a}));
        o.f->dosya_yaz(QStringLiteral("Fis_Raporu/z_raporu_gecmis.json"), "bozuk");
        QVERIFY(z::aktif_kayitlar(F).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstZUretim)
#include "tst_z_uretim.moc"
