// The invoice pool and the road of an Excel list into it: directions, the duplicate rule,
// the preview (with the loopback fake AI service and without it) and the import, moving and
// deleting records, deleting lists with their copies, the history store's archive, the copy
// names, and a pool written by a newer program that is never replaced.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/sema.h"
#include "destek/firma_kurucu.h"
#include "destek/gunluk_toplayici.h"
#include "destek/yz_ortami.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace yz = cekirdek::yapay_zeka;

namespace {

const QString F = QStringLiteral("DEMO");
const QString ANAHTAR = QStringLiteral("sk-ant-test-anahtar-123");
const QStringList BASLIK{"Fatura No", "Fatura Tarihi", "Ünvan", "VKN", "Fatura Tipi", "KDV %20", "Toplam"};
const QString YAZILAMADI =
    QStringLiteral("Kayıt dosyası yazılamadı — liste eklenmedi. Dosya başka bir programda açık olabilir.");

QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Json dosya(const QString& yol) { return Json::parse(oku(yol).toStdString()); }

QStringList anahtarlar(const Json& j) {
    QStringList l;
    for (const auto& [k, v] : j.items()) l << altyapi::qs(k);
    return l;
}

QString qs(const Json& j) { return fis_ortak::json_metin(j); }

// A list of text cells written by our writer; the first row holds the titles.
QString liste_yaz(const QString& yol, const QList<QStringList>& satirlar, const QString& sayfa = "Faturalar") {
    altyapi::XlsxYazici x;
    const int s = x.sayfa_ekle(sayfa);
    for (int r = 0; r < int(satirlar.size()); ++r)
        for (int c = 0; c < int(satirlar[r].size()); ++c)
            if (!satirlar[r][c].isEmpty()) x.yaz(s, r + 1, c + 1, altyapi::HucreDegeri::metin(satirlar[r][c]));
    QDir().mkpath(QFileInfo(yol).absolutePath());
    if (!x.kaydet(yol)) return {};
    return yol;
}

QStringList fatura(const QString& no, const QString& vkn, const QString& unvan = "ALFA LTD",
                   const QString& tarih = "21.08.2026") {
    return {no, tarih, unvan, vkn, "SATIS", "200,00", "1.200,00"};
}

struct Ortam {
    YzOrtami yz;
    std::unique_ptr<test_destek::FirmaKurucu> f;
    int yazma = 0;  // replaces of the pool file
    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<test_destek::FirmaKurucu>(yz.kok.veri_koku(), F);
        const QString havuz = havuz_yolu();
        sema::yer_degistirici_ayarla([this, havuz](const QString& gecici, const QString& hedef) {
            if (QFileInfo(hedef).absoluteFilePath() == QFileInfo(havuz).absoluteFilePath()) ++yazma;
            return sema::YerDegistirmeSonucu{altyapi::yerine_koy(gecici, hedef), false};
        });
    }
    ~Ortam() { sema::yer_degistirici_ayarla({}); }
    QString dizin() const { return f->dizin(); }
    QString havuz_yolu() const { return fa::kayit_yolu(f->dizin()); }
    QString yol(const QString& ad) const { return yz.kok.yol("girdi/" + ad); }
    QStringList kopyalar() const { return QDir(QDir(dizin()).filePath("Fatura")).entryList(QDir::Files); }

    fa::IceAlmaSonucu al(const QString& yol, const QString& yon = "alis") {
        fa::Onizleme o = fa::liste_onizle(F, yol, {}, false);
        o.yon = yon;
        return fa::liste_al(o);
    }
    QString standart(const QString& ad = "liste.xlsx") {
        return liste_yaz(yol(ad), {BASLIK, fatura("A-1", "1111111111"), fatura("A-2", "2222222222", "BETA AŞ"),
                                   fatura("A-3", "", "GAMA")});
    }
};

void zaman_koy(const QString& yol, const QDateTime& z) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(z, QFileDevice::FileModificationTime));
}

} // namespace

class TstFaturaAkis : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Directions and the duplicate rule --------------------------------------------------

    void yonler_data() {
        QTest::addColumn<QString>("islev");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("tahmin özet") << "tahmin" << "alis_satis_ozet.xlsx" << "";
        QTest::newRow("tahmin yok") << "tahmin" << "Faturalar.xlsx" << "";
        QTest::newRow("tahmin gelen") << "tahmin" << "GelenFatura_Excel.xlsx" << "alis";
        QTest::newRow("tahmin giden") << "tahmin" << "Giden Faturalar.xlsx" << "satis";
        QTest::newRow("tahmin klasör yok sayılır") << "tahmin" << "C:\\Satis\\Gelen.xlsx" << "alis";
        QTest::newRow("normal Alım") << "normal" << "Alım" << "alis";
        QTest::newRow("normal GİDEN") << "normal" << " GİDEN " << "satis";
        QTest::newRow("normal IADE") << "normal" << "IADE" << "";
        QTest::newRow("normal boş") << "normal" << "" << "";
        QTest::newRow("ad satis") << "ad" << "satış" << "Satış Faturaları";
        QTest::newRow("ad bilinmez") << "ad" << "TEVKIFAT" << "Yönü belirtilmemiş";
        QTest::newRow("kaynak tablo") << "kaynak" << "gib_efatura_alis" << "alis";
        QTest::newRow("kaynak gelir") << "kaynak" << "nettecap_gelir" << "satis";
        QTest::newRow("kaynak müstahsil") << "kaynak" << "turmob_mustahsil_makbuzu" << "alis";
        QTest::newRow("kaynak belge_app") << "kaynak" << "belge_app" << "alis";
        QTest::newRow("kaynak efix") << "kaynak" << "efix" << "satis";
        QTest::newRow("kaynak bilinmez") << "kaynak" << "baska" << "";
    }
    void yonler() {
        QFETCH(QString, islev);
        QFETCH(QString, girdi);
        QFETCH(QString, sonuc);
        QString r;
        if (islev == "tahmin") r = fa::yon_tahmin(girdi);
        else if (islev == "normal") r = fa::yon_normal(girdi);
        else if (islev == "ad") r = fa::yon_adi(girdi);
        else r = fa::kaynak_yonu(girdi);
        QCOMPARE(r, sonuc);
    }
    void yon_tablolari() {
        QCOMPARE(fa::YON_KODLARI(), (QStringList{"alis", "satis"}));
        QCOMPARE(fa::YON_KISA().value("satis"), QString("SATIŞ"));
        QCOMPARE(fa::YONLER().first().second, QString("Alım Faturaları"));
        QCOMPARE(fa::kayit_yonu(Json{{"no", 1}}), QString());
        QCOMPARE(fa::kayit_yonu(Json{{"yon", "GELEN"}}), QString("alis"));
        const QList<Json> l{Json{{"no", 1}, {"yon", "alis"}}, Json{{"no", 2}}, Json{{"no", 3}, {"yon", "x"}}};
        QCOMPARE(fa::yone_gore(l, "alis").size(), 1);
        QCOMPARE(fa::yone_gore(l, "").size(), 2);
    }

    // One invoice is one seller's: with a tax number missing on one side the number alone
    // proves nothing (every seller on the e-archive portal numbers its first invoice alike),
    // the folded title and the date must agree too.
    void ayni_fatura_data() {
        QTest::addColumn<QString>("no1");
        QTest::addColumn<QString>("vkn1");
        QTest::addColumn<QString>("unvan1");
        QTest::addColumn<QString>("no2");
        QTest::addColumn<QString>("vkn2");
        QTest::addColumn<QString>("unvan2");
        QTest::addColumn<QString>("tarih2");
        QTest::addColumn<bool>("ayni");
        const QString A = "ALFA LTD", T = "2026-03-05";
        QTest::newRow("indirgenmiş numara") << "ABC-2026/001" << "" << A << "abc2026001" << "" << A << T << true;
        QTest::newRow("iki farklı vkn") << "A1" << "1111111111" << A << "A1" << "2222222222" << A << T << false;
        QTest::newRow("aynı vkn, yazımı farklı") << "A1" << "111 111 1111" << A << "a-1" << "1111111111" << "BAŞKA" << "2026-04-01" << true;
        QTest::newRow("bir vkn boş") << "A1" << "1111111111" << A << "A1" << "" << A << T << true;
        QTest::newRow("bir vkn boş, unvan yazımı farklı")
            << "A1" << "1111111111" << "ZETA LİMİTED ŞİRKETİ" << "A1" << "" << "Zeta Ltd." << T << true;
        QTest::newRow("bir vkn boş, başka satıcı") << "GIB2026000000001" << "1111111111" << A << "GIB2026000000001" << "" << "BETA AŞ" << T << false;
        QTest::newRow("vkn yok, başka satıcı") << "GIB2026000000001" << "" << A << "GIB2026000000001" << "" << "BETA AŞ" << T << false;
        QTest::newRow("vkn yok, başka tarih") << "A1" << "" << A << "A1" << "" << A << "2026-03-06" << false;
        QTest::newRow("vkn yok, unvan yok") << "A1" << "" << "" << "A1" << "" << "" << T << false;
        QTest::newRow("numaralar boş") << "" << "1" << A << "" << "1" << A << T << false;
        QTest::newRow("yalnız işaret") << "--" << "" << A << "/" << "" << A << T << false;
        QTest::newRow("ı ve i") << "fıi1" << "" << A << "FII1" << "" << A << T << true;
        QTest::newRow("İ kalır") << "İ1" << "" << A << "I1" << "" << A << T << false;
        QTest::newRow("farklı numara") << "A1" << "" << A << "A2" << "" << A << T << false;
    }
    void ayni_fatura() {
        QFETCH(QString, no1);
        QFETCH(QString, vkn1);
        QFETCH(QString, unvan1);
        QFETCH(QString, no2);
        QFETCH(QString, vkn2);
        QFETCH(QString, unvan2);
        QFETCH(QString, tarih2);
        QFETCH(bool, ayni);
        const Json a{{"fatura_no", altyapi::ss(no1)}, {"vkn", altyapi::ss(vkn1)}, {"unvan", altyapi::ss(unvan1)}, {"tarih", "2026-03-05"}};
        // A centre row carries its date as tarih_iso beside the shown one.
        const Json b{{"fatura_no", altyapi::ss(no2)}, {"vkn", altyapi::ss(vkn2)}, {"unvan", altyapi::ss(unvan2)},
                     {"tarih", "x"}, {"tarih_iso", altyapi::ss(tarih2)}};
        QCOMPARE(fa::ayni_fatura(a, b), ayni);
        QCOMPARE(fa::ayni_fatura(b, a), ayni);
    }

    // ---- Import and the pool ------------------------------------------------------------------

    // A list into the purchase ledger: the preview, the pool's layout, the kept copy; the same
    // list again is all duplicates, also once archived, and nothing is written or copied.
    void ice_alma() {
        Ortam o;
        const QString yol = liste_yaz(o.yol("GelenFatura_Agustos.xlsx"),
                                      {{"AĞUSTOS FATURALARI"}, {}, BASLIK, fatura("A-1", "1111111111"),
                                       fatura("A-2", "2222222222", "BETA AŞ"), fatura("A-3", "", "GAMA"),
                                       {"TOPLAM", "", "", "", "", "600,00", "3.600,00"}});
        const QDateTime eski(QDate(2025, 1, 2), QTime(3, 4, 5));
        zaman_koy(yol, eski);
        QList<int> adimlar;
        QString son;
        fa::Onizleme p = fa::liste_onizle(F, yol, {}, false, [&](int y, const QString& m) {
            adimlar << y;
            son = m;
        });
        QCOMPARE(adimlar, (QList<int>{5, 25, 75, 100}));
        QCOMPARE(son, p.durum_metni());
        QCOMPARE(p.durum_metni(), QString("3 satır okundu · 1 satır fatura değil (toplam/boş)"));
        QCOMPARE(p.sayfa, QString("Faturalar"));
        QCOMPARE(p.yon_ipucu, QString("alis"));
        QVERIFY(p.yz_notu.isEmpty());
        QCOMPARE(p.alinacak(), 3);
        QVERIFY(!QFile::exists(o.havuz_yolu()));
        p.yon = p.yon_ipucu;
        const fa::IceAlmaSonucu r = fa::liste_al(p);
        QCOMPARE(r.durum_metni(), QString("3 fatura ALIM listesine eklendi · 1 satır fatura değildi"));
        QCOMPARE(r.eklenen, 3);
        QCOMPARE(o.yazma, 1);
        QVERIFY(r.kopya.startsWith(QDir::toNativeSeparators("Fatura/GelenFatura_Agustos ")));
        const QFileInfo kopya(QDir(o.dizin()).filePath(QDir::fromNativeSeparators(r.kopya)));
        QVERIFY(kopya.isFile());
        QCOMPARE(kopya.lastModified(), eski);

        const Json h = dosya(o.havuz_yolu());
        QCOMPARE(anahtarlar(h), (QStringList{"aciklama", "kayitlar", "listeler", "_sema"}));
        QCOMPARE(qs(h["aciklama"]), fa::ACIKLAMA);
        const Json& k = h["kayitlar"][0];
        QCOMPARE(anahtarlar(k), (QStringList{"no", "unvan", "vkn", "fatura_tipi", "tarih", "fatura_no", "yon", "alanlar",
                                             "sorunlar", "kaynak", "liste_id", "eklenme"}));
        QCOMPARE(k["no"], Json(1));
        QCOMPARE(k["tarih"], Json("2026-08-21"));
        QCOMPARE(k["yon"], Json("alis"));
        QCOMPARE(k["alanlar"].dump(), std::string(R"({"KDV %20":200.0,"Toplam":1200.0})"));
        QCOMPARE(h["kayitlar"][2]["no"], Json(3));
        const Json& l = h["listeler"][0];
        QCOMPARE(anahtarlar(l), (QStringList{"id", "dosya", "kopya", "sayfa", "eklenme", "kayit", "mukerrer", "yon",
                                             "sutunlar", "esleme_kaynagi"}));
        QCOMPARE(qs(l["id"]), r.liste_id);
        QCOMPARE(l["dosya"], Json("GelenFatura_Agustos.xlsx"));
        QCOMPARE(l["sutunlar"].dump(), std::string(R"(["KDV %20","Toplam"])"));
        QCOMPARE(l["esleme_kaynagi"], Json("tahmin"));
        QCOMPARE(qs(k["liste_id"]), r.liste_id);

        // The same invoices again, into the other ledger: all duplicates.
        const QByteArray once = oku(o.havuz_yolu());
        fa::Onizleme t = fa::liste_onizle(F, yol, {}, false);
        QCOMPARE(t.mukerrer, (QList<int>{0, 1, 2}));
        QCOMPARE(t.durum_metni(),
                 QString("3 satır okundu · 3 tanesi havuzda ZATEN VAR (atlanacak) · 1 satır fatura değil (toplam/boş)"));
        t.yon = "satis";
        QCOMPARE(fa::liste_al(t).durum_metni(),
                 QString("Bu listedeki 3 faturanın hepsi havuzda zaten var — hiçbir kayıt eklenmedi."));
        QCOMPARE(oku(o.havuz_yolu()), once);
        QCOMPARE(o.kopyalar().size(), 1);
        QCOMPARE(o.yazma, 1);

        // Archived: out of the working set, still blocking a second import, columns still listed.
        QVERIFY(gecmis_deposu::arsivle(F, fa::MODUL, r.liste_id, "Ağustos"));
        QCOMPARE(fa::arsivli_liste_idler(F), QSet<QString>{r.liste_id});
        QVERIFY(fa::aktif_kayitlar(F).isEmpty());
        QCOMPARE(fa::kayitlar(F).size(), 3);
        QCOMPARE(fa::sutun_basliklari(F, fa::aktif_kayitlar(F)), (QStringList{"KDV %20", "Toplam"}));
        QCOMPARE(fa::liste_onizle(F, yol, {}, false).alinacak(), 0);
        QCOMPARE(oku(o.havuz_yolu()), once);
    }

    // One invoice twice in a file (not in the pool: both kept, the second named as a double
    // row, never "havuzda ZATEN VAR"), a record without number, the empty ledger; numbers go on
    // from the highest; two imports within one second get "_2".
    void mukerrer_ve_yonsuz() {
        Ortam o;
        o.standart();
        QCOMPARE(o.al(o.yol("liste.xlsx")).eklenen, 3);
        const QString yol = liste_yaz(o.yol("ikinci.xlsx"), {BASLIK, fatura("B-1", "5555555555"), fatura("b1", ""),
                                                             fatura("", "", "NUMARASIZ"), fatura("A-2", "9999999999")});
        fa::Onizleme p = fa::liste_onizle(F, yol, {}, false);
        QVERIFY(p.mukerrer.isEmpty());
        QCOMPARE(p.cift_satir, QList<int>{1});
        QCOMPARE(p.durum_metni(),
                 QString("4 satır okundu · 1 satır listede İKİ KEZ (fişe girmeden bekletilecek) · 1 satırda eksik alan işaretli"));
        const fa::IceAlmaSonucu r = fa::liste_al(p);
        QCOMPARE(r.durum_metni(), QString("4 fatura listeye eklendi · 1 çift satır fişe girmeden bekletildi · 1 kayıtta eksik "
                                          "alan var — turuncu işaretli"));
        const QList<Json> k = fa::kayitlar(F);
        QCOMPARE(k.size(), 7);
        QCOMPARE(k[3]["no"], Json(4));
        QCOMPARE(k[3]["yon"], Json(""));
        QCOMPARE(k[4]["fatura_no"], Json("b1"));
        QCOMPARE(k[5]["sorunlar"].dump(), std::string(R"(["fatura numarası boş"])"));
        QCOMPARE(k[6]["fatura_no"], Json("A-2"));
        const QList<Json> l = fa::listeler(F);
        QCOMPARE(l[1]["mukerrer"], Json(0));
        QCOMPARE(l[1]["kayit"], Json(4));
        QVERIFY(qs(l[1]["id"]) != qs(l[0]["id"]));
        QCOMPARE(fa::_yeni_liste_id(l, QDateTime(QDate(2026, 8, 21), QTime(10, 30))), QString("20260821_103000"));
        const QList<Json> tutulan{Json{{"id", "20260821_103000"}}, Json{{"id", "20260821_103000_2"}}};
        QCOMPARE(fa::_yeni_liste_id(tutulan, QDateTime(QDate(2026, 8, 21), QTime(10, 30))),
                 QString("20260821_103000_3"));
    }

    // Moving between the ledgers and deleting records: one write per call, none when nothing
    // changes; keys the pool does not know and the order of `alanlar` survive.
    void yon_ata_ve_kayit_sil() {
        Ortam o;
        o.standart();
        const fa::IceAlmaSonucu r = o.al(o.yol("liste.xlsx"));
        // A key of another program and a reordered `alanlar` in record 2.
        Json h = dosya(o.havuz_yolu());
        h["kayitlar"][1]["alanlar"] = Json::parse(R"({"Toplam":1200.0,"KDV %20":200.0})");
        h["kayitlar"][1]["ozel"] = "x";
        QVERIFY(sema::yaz(o.havuz_yolu(), h, 1));
        o.yazma = 0;

        QCOMPARE(fa::yon_ata(F, {1, 2}, "satis"), 2);
        QCOMPARE(o.yazma, 1);
        const QList<Json> k = fa::kayitlar(F);
        QCOMPARE(k[1]["yon"], Json("satis"));
        QCOMPARE(anahtarlar(k[1]).last(), QString("guncelleme"));
        QCOMPARE(k[1]["ozel"], Json("x"));
        QCOMPARE(k[1]["alanlar"].dump(), std::string(R"({"Toplam":1200.0,"KDV %20":200.0})"));
        QVERIFY(!k[2].contains("guncelleme"));
        QCOMPARE(fa::yon_ata(F, {1, 2}, "SATIŞ"), 0);
        QCOMPARE(fa::yon_ata(F, {}, "alis"), 0);
        QCOMPARE(o.yazma, 1);
        // The list is split between both ledgers.
        QCOMPARE(fa::yon_listeleri(F, "alis").size(), 1);
        QCOMPARE(fa::yon_listeleri(F, "satis").size(), 1);
        QCOMPARE(fa::yon_listeleri(F, "").size(), 0);
        QCOMPARE(fa::yon_listeleri(F, "satis", fa::kayitlar(F), QList<Json>{}).size(), 0);
        QCOMPARE(fa::yon_ata(F, {3}, "iade"), 1);
        QCOMPARE(fa::kayitlar(F)[2]["yon"], Json(""));
        QCOMPARE(fa::aktif_kayitlar(F, "satis").size(), 2);
        QCOMPARE(fa::aktif_kayitlar(F).size(), 3);

        o.yazma = 0;
        QCOMPARE(fa::kayitlari_sil(F, {1, 3, 99}), 2);
        QCOMPARE(o.yazma, 1);
        QCOMPARE(fa::kayitlari_sil(F, {99}), 0);
        QCOMPARE(o.yazma, 1);
        QCOMPARE(fa::kayitlar(F).size(), 1);
        QCOMPARE(fa::listeler(F).size(), 1);
        QVERIFY(QFile::exists(QDir(o.dizin()).filePath(QDir::fromNativeSeparators(r.kopya))));
        // The freed highest number is given again.
        QCOMPARE(o.al(o.yol("liste.xlsx")).eklenen, 2);
        QCOMPARE(fa::kayitlar(F)[1]["no"], Json(3));
        QCOMPARE(fa::kayitlar(F).last()["no"], Json(4));
    }

    // A file picked from the company's `Fatura/` folder is not copied; two lists pointing at
    // it keep it until the last goes. A copy path leading out of that folder is never deleted.
    void liste_sil() {
        Ortam o;
        const QString yol = liste_yaz(QDir(o.dizin()).filePath("Fatura/Fatura_liste.xlsx"),
                                      {BASLIK, fatura("A-1", "1"), fatura("A-2", "2")});
        const fa::IceAlmaSonucu a = o.al(yol);
        QCOMPARE(a.kopya, QDir::toNativeSeparators("Fatura/Fatura_liste.xlsx"));
        QCOMPARE(o.kopyalar(), QStringList{"Fatura_liste.xlsx"});
        QCOMPARE(fa::kayitlari_sil(F, {1, 2}), 2);
        const fa::IceAlmaSonucu b = o.al(yol, "satis");
        QCOMPARE(b.kopya, a.kopya);
        QVERIFY(gecmis_deposu::arsivle(F, fa::MODUL, b.liste_id, "B"));
        QCOMPARE(fa::liste_sil(F, a.liste_id), std::make_pair(0, false));
        QVERIFY(QFile::exists(yol));
        QCOMPARE(fa::liste_sil(F, b.liste_id), std::make_pair(2, true));
        QVERIFY(!QFile::exists(yol));
        QVERIFY(fa::listeler(F).isEmpty());
        QVERIFY(!gecmis_deposu::anahtarla_bul(F, fa::MODUL, b.liste_id));
        QCOMPARE(fa::liste_sil(F, "yok"), std::make_pair(0, false));

        // A copy kept elsewhere by the pool file is left alone.
        const QString disari = o.yz.kok.yol("disari.xlsx");
        QVERIFY(!liste_yaz(disari, {{"x"}}).isEmpty());
        Json h = dosya(o.havuz_yolu());
        h["listeler"] = Json::array({Json{{"id", "L1"}, {"kopya", "../../../disari.xlsx"}}});
        h["kayitlar"] = Json::array({Json{{"no", 1}, {"liste_id", "L1"}, {"fatura_no", "Z"}}});
        QVERIFY(sema::yaz(o.havuz_yolu(), h, 1));
        test_destek::GunlukToplayici g;
        QCOMPARE(fa::liste_sil(F, "L1"), std::make_pair(1, false));
        QVERIFY(QFile::exists(disari));
        QCOMPARE(g.say("Fatura listesi kopyası silinemedi: "), 1);
    }

    // Copy names: the first 60 characters of the stem, the time, the extension in lower case,
    // "_2" for a second copy within the same second; the source's modification time.
    void kopya_adlari() {
        Ortam o;
        const QString govde = QString(58, u'x') + QStringLiteral("ŞİÇ_uzun_ad");
        const QString yol = liste_yaz(o.yol(govde + ".XLSX"), {{"a"}});
        const QDateTime eski(QDate(2024, 5, 6), QTime(7, 8, 9));
        zaman_koy(yol, eski);
        const QDateTime z(QDate(2026, 8, 21), QTime(10, 30, 0));
        const QString ad = QString(58, u'x') + QStringLiteral("Şİ 20260821_103000");
        QCOMPARE(fa::_dosya_kaydet(o.dizin(), yol, z), QDir::toNativeSeparators("Fatura/" + ad + ".xlsx"));
        QCOMPARE(fa::_dosya_kaydet(o.dizin(), yol, z), QDir::toNativeSeparators("Fatura/" + ad + "_2.xlsx"));
        QCOMPARE(QFileInfo(QDir(o.dizin()).filePath("Fatura/" + ad + "_2.xlsx")).lastModified(), eski);
        QCOMPARE(o.kopyalar().size(), 2);
    }

    // A pool of a newer schema is read but never replaced: every write refuses, an import
    // makes no copy.
    void yeni_sema() {
        Ortam o;
        o.standart();
        QDir().mkpath(QFileInfo(o.havuz_yolu()).absolutePath());
        QFile f(o.havuz_yolu());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"kayitlar":[{"no":7,"fatura_no":"X","liste_id":"L"}],"listeler":[{"id":"L"}],"_sema":2})");
        f.close();
        const QByteArray once = oku(o.havuz_yolu());
        QCOMPARE(fa::kayitlar(F).size(), 1);
        QCOMPARE(fa::yon_ata(F, {7}, "satis"), 0);
        QCOMPARE(fa::kayitlari_sil(F, {7}), 0);
        QCOMPARE(fa::liste_sil(F, "L"), std::make_pair(0, false));
        const fa::IceAlmaSonucu r = o.al(o.yol("liste.xlsx"));
        QCOMPARE(r.hata, sema::YENI_SURUM_CUMLESI + QStringLiteral(" Liste eklenmedi."));
        QCOMPARE(r.eklenen, 0);
        QVERIFY(o.kopyalar().isEmpty());
        QCOMPARE(oku(o.havuz_yolu()), once);
    }

    // A damaged pool whose copy cannot be kept (its `.Eski` is a link): the import is refused
    // with its sentence and the pool stays byte for byte, nothing lands where the link points.
    void bozuk_havuz_yedeksiz() {
        Ortam o;
        o.standart();
        const QString klasor = QFileInfo(o.havuz_yolu()).absolutePath();
        QVERIFY(QDir().mkpath(klasor));
        const QString dis = o.yz.kok.yol("dis");
        QVERIFY(QDir().mkpath(dis));
        QVERIFY(QFile::link(dis, QDir(klasor).filePath(".Eski")));
        QFile f(o.havuz_yolu());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"kayitlar":[{"no":7,"fatura_no":"X")");
        f.close();
        const QByteArray once = oku(o.havuz_yolu());
        const fa::IceAlmaSonucu r = o.al(o.yol("liste.xlsx"));
        QCOMPARE(r.hata, sema::YEDEKSIZ_CUMLESI + QStringLiteral(" Liste eklenmedi."));
        QCOMPARE(r.eklenen, 0);
        QVERIFY(o.kopyalar().isEmpty());
        QCOMPARE(oku(o.havuz_yolu()), once);
        QVERIFY(QDir(dis).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    // No rows, a sheet the workbook lacks, a mapping without records.
    void bos_ve_sayfa() {
        Ortam o;
        altyapi::XlsxYazici x;
        x.sayfa_ekle("Bos");
        QVERIFY(x.kaydet(o.yol("bos.xlsx")));
        try {
            fa::liste_onizle(F, o.yol("bos.xlsx"), {}, false);
            QFAIL("hata bekleniyordu");
        } catch (const fa::FaturaExcelHatasi& e) {
            QCOMPARE(e.cumle(), QString("Dosya boş görünüyor: bos.xlsx"));
        }
        QVERIFY_THROWS_EXCEPTION(MotorHatasi, fa::liste_onizle(F, o.yol("yok.xlsx")));
        o.standart();
        fa::Onizleme p = fa::liste_onizle(F, o.yol("liste.xlsx"), "Olmayan", false);
        QCOMPARE(p.sayfa, QString("Faturalar"));
        QCOMPARE(p.sayfalar, QStringList{"Faturalar"});
        p.esleme = fatura_excel::esleme_kur(p.satirlar, 40, p.sayfa, {});
        fa::yeniden_coz(p);
        QVERIFY(p.kayitlar.isEmpty());
        QCOMPARE(fa::liste_al(p).durum_metni(), QString("İçe alınacak satır yok."));
        QVERIFY(!QFile::exists(o.havuz_yolu()));
        QVERIFY(o.kopyalar().isEmpty());
    }

    // The limit counts documents, not sheet rows: a list of exactly 20,000 invoices keeps them all
    // whatever title line stands above its header and total line below them, and a longer one
    // keeps its first 20,000 and says so.
    void satir_siniri_data() {
        QTest::addColumn<int>("belge");
        QTest::addColumn<bool>("cerceve");  // a title line above the header and a total line below
        QTest::addColumn<bool>("kesik");
        QTest::newRow("tam 20.000 belge") << fatura_excel::AZAMI_SATIR << false << false;
        QTest::newRow("20.000 belge, başlık ve toplam satırıyla") << fatura_excel::AZAMI_SATIR << true << false;
        QTest::newRow("20.005 belge") << fatura_excel::AZAMI_SATIR + 5 << false << true;
    }
    void satir_siniri() {
        QFETCH(int, belge);
        QFETCH(bool, cerceve);
        QFETCH(bool, kesik);
        Ortam o;
        altyapi::XlsxYazici x;
        const int s = x.sayfa_ekle("Uzun");
        int r = 1;
        if (cerceve) x.yaz(s, r++, 1, altyapi::HucreDegeri::metin(QStringLiteral("Mart 2026 alış faturaları")));
        x.baslik_yaz(s, r++, {"Fatura No", "Ünvan", "Tutar"});
        for (int i = 1; i <= belge; ++i, ++r) {
            x.yaz(s, r, 1, altyapi::HucreDegeri::metin(QStringLiteral("F%1").arg(i)));
            x.yaz(s, r, 2, altyapi::HucreDegeri::metin(QStringLiteral("ALFA")));
            x.yaz(s, r, 3, altyapi::HucreDegeri::sayi(10));
        }
        if (cerceve) {
            x.yaz(s, r, 1, altyapi::HucreDegeri::metin(QStringLiteral("TOPLAM")));
            x.yaz(s, r, 3, altyapi::HucreDegeri::sayi(10.0 * belge));
        }
        QVERIFY(x.kaydet(o.yol("uzun.xlsx")));
        const fa::Onizleme p = fa::liste_onizle(F, o.yol("uzun.xlsx"), {}, false);
        QCOMPARE(p.kesik, kesik);
        QCOMPARE(p.kayitlar.size(), fatura_excel::AZAMI_SATIR);
        QCOMPARE(altyapi::qs(p.kayitlar.last()["fatura_no"].get<std::string>()), QStringLiteral("F%1").arg(fatura_excel::AZAMI_SATIR));
        QCOMPARE(p.esleme->notlar.contains(fatura_excel::kesik_notu()), kesik);
    }

    // ---- The AI mapping ---------------------------------------------------------------------

    // The AI's mapping passes the filter and is used with its note; one request per file, none
    // when the preview derives again; the list records who mapped it.
    void yz_eslemesi() {
        Ortam o;
        QVERIFY(o.yz.baslat());
        yz::anahtar_kaydet(ANAHTAR);
        o.standart();
        o.yz.sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{
            {"baslik_satiri", 0},
            {"sabit", QJsonObject{{"unvan", 2}, {"vkn", 3}, {"fatura_tipi", 4}, {"tarih", 1}, {"fatura_no", 0}}},
            {"dinamik", QJsonArray{}},
            {"notu", "  Başlık ilk satırda.  "}}));
        QList<int> adimlar;
        fa::Onizleme p = fa::liste_onizle(F, o.yol("liste.xlsx"), {}, true, [&](int y, const QString&) { adimlar << y; });
        QCOMPARE(adimlar, (QList<int>{5, 25, 40, 75, 100}));
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 1);
        QCOMPARE(p.esleme->kaynak, QString("yz"));
        QVERIFY(p.esleme->notlar.isEmpty());
        QCOMPARE(p.yz_notu, QString("Başlık ilk satırda."));
        QCOMPARE(p.kayitlar.size(), 3);
        const Json istek = altyapi::json_coz(o.yz.sunucu.istekler()[0].govde).value();
        QVERIFY(altyapi::qs(istek.dump()).contains("KDV %20"));
        fa::yeniden_coz(p);
        p.yon = "satis";
        const fa::IceAlmaSonucu r = fa::liste_al(p);
        QCOMPARE(r.durum_metni(), QString("3 fatura SATIŞ listesine eklendi"));
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 1);
        QCOMPARE(fa::listeler(F)[0]["esleme_kaynagi"], Json("yz"));
    }

    // Whatever keeps the AI's mapping out, the preview goes on with the mapping read from the
    // file and says why.
    void yz_kullanilmaz_data() {
        QTest::addColumn<int>("tur");  // 0 refusal, 1 not JSON, 2 header unreadable, 3 header invalid
        QTest::addColumn<bool>("basliksiz");
        QTest::addColumn<QString>("not_");
        QTest::addColumn<QString>("kaynak");
        QTest::newRow("ret") << 0 << false
                             << "Yapay zekâ okuması yapılamadı (Model bu listeyi okumayı reddetti — sütunları önizleme "
                                "penceresinden elle eşleyin.) — sütunlar dosya başlıklarından çıkarıldı, önizlemede kontrol edin."
                             << "tahmin";
        QTest::newRow("JSON değil") << 1 << false
                                    << "Yapay zekâ okuması yapılamadı (Model beklenen biçimde cevap vermedi — sütun eşlemesi "
                                       "alınamadı.) — sütunlar dosya başlıklarından çıkarıldı, önizlemede kontrol edin."
                                    << "tahmin";
        QTest::newRow("beklenmeyen") << 2 << false
                                     << "Yapay zekâ okuması yapılamadı — sütunlar dosya başlıklarından çıkarıldı."
                                     << "tahmin";
        QTest::newRow("başlık geçersiz, dosyada var") << 3 << false << "Başlık." << "yz";
        QTest::newRow("başlık geçersiz, dosyada yok")
            << 3 << true << "Yapay zekâ tablo başlığını bulamadı — dosyadan çıkarılan düzen kullanıldı." << "tahmin";
    }
    void yz_kullanilmaz() {
        QFETCH(int, tur);
        QFETCH(bool, basliksiz);
        QFETCH(QString, not_);
        QFETCH(QString, kaynak);
        Ortam o;
        QVERIFY(o.yz.baslat());
        yz::anahtar_kaydet(ANAHTAR);
        const QString yol = basliksiz ? liste_yaz(o.yol("l.xlsx"), {{"tek"}, {"", "iki"}, {"üç"}}) : o.standart();
        const QJsonObject sabit{{"unvan", 2}, {"vkn", 3}, {"fatura_tipi", 4}, {"tarih", 1}, {"fatura_no", 0}};
        if (tur == 0) o.yz.sunucu.ekle(SahteYzSunucu::mesaj("", "refusal"));
        if (tur == 1) o.yz.sunucu.ekle(SahteYzSunucu::mesaj("bu bir JSON değil"));
        if (tur == 2)
            o.yz.sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{{"baslik_satiri", "abc"}, {"sabit", sabit}, {"dinamik", QJsonArray{}}, {"notu", "x"}}));
        if (tur == 3)
            o.yz.sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{{"baslik_satiri", basliksiz ? 0 : 9}, {"sabit", sabit}, {"dinamik", QJsonArray{}}, {"notu", "Başlık."}}));
        test_destek::GunlukToplayici g;
        const fa::Onizleme p = fa::liste_onizle(F, yol);
        QCOMPARE(p.yz_notu, not_);
        QCOMPARE(p.esleme->kaynak, kaynak);
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 1);
        if (tur < 2) QCOMPARE(g.say("Fatura sütun eşlemesi YZ'siz sürdü: "), 1);
        if (tur == 2) QCOMPARE(g.say("Fatura YZ eşlemesi beklenmeyen hata: "), 1);
        if (tur == 3 && !basliksiz) {
            QCOMPARE(p.esleme->baslik_satiri, 0);
            QCOMPARE(p.esleme->notlar.first(),
                     QString("Yapay zekânın verdiği başlık satırı geçersizdi (9) — dosyadan bulundu."));
        }
    }

    // Without a key the note says so and nothing is asked; with the AI off there is no note.
    void yz_anahtarsiz() {
        Ortam o;
        QVERIFY(o.yz.baslat());
        yz::anahtar_sil();
        o.standart();
        const fa::Onizleme p = fa::liste_onizle(F, o.yol("liste.xlsx"));
        QCOMPARE(p.yz_notu,
                 QString("Yapay zekâ anahtarı tanımlı değil — sütunlar dosya başlıklarından çıkarıldı (Ayarlar › Yapay Zekâ)."));
        QCOMPARE(p.esleme->kaynak, QString("tahmin"));
        yz::anahtar_kaydet(ANAHTAR);
        QVERIFY(fa::liste_onizle(F, o.yol("liste.xlsx"), {}, false).yz_notu.isEmpty());
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 0);
    }
};

QTEST_GUILESS_MAIN(TstFaturaAkis)
#include "tst_fatura_akis.moc"
