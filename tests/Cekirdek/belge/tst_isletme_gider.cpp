// The business-ledger expense pool and the reading of expense documents through the loopback
// fake AI service: tax numbers repaired only on proof, e-document numbers split, unreadable
// documents kept as drafts, duplicates over the whole pool, documents Velon already holds,
// the AI's pattern choice only for records without evidence.
#include "Cekirdek/belge/isletme_gider.h"

#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "destek/firma_kurucu.h"
#include "destek/havuz_tutucu.h"
#include "destek/yz_ortami.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <memory>

using namespace cekirdek;
namespace ig = cekirdek::isletme_gider;
namespace io = cekirdek::isletme_ogren;
using altyapi::HucreDegeri;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("ORNEK");
const QString GECERLI = QStringLiteral("12345678950");  // a valid identity number
const QString EKSIK = QStringLiteral("1234568950");     // the same with its 7 missing

QString sor(const std::function<void()>& f) {
    try {
        f();
    } catch (const CumleliHata& e) {
        return e.cumle();
    }
    return {};
}

QStringList metinler(const Json& l) {
    QStringList s;
    if (l.is_array())
        for (const Json& m : l) s << QString::fromStdString(m.get<std::string>());
    return s;
}

QString m(const Json& k, const char* a) { return k.contains(a) && k[a].is_string() ? QString::fromStdString(k[a].get<std::string>()) : QString(); }

QJsonObject fis(const char* satici, const char* vkn, const char* no, const char* tarih, double toplam) {
    return QJsonObject{{"tur", "fatura"},  {"tarih", tarih},   {"belge_no", no}, {"satici", satici},
                       {"vkn", vkn},       {"toplam", toplam}, {"kalemler", "Un"},
                       {"kdv", QJsonArray{QJsonObject{{"oran", 20}, {"kdv", toplam / 6}}}}};
}

io::Fis gecmis(const QString& unvan, const QString& vkn, const QString& tarih, const QString& no, const QString& alt) {
    io::Fis f;
    f.islem = io::GIDER;
    f.unvan = unvan;
    f.vkn = vkn;
    f.tarih = tarih;
    f.evrak_no = no;
    f.kategori = QStringLiteral("Gider");
    f.belge_turu_db = QStringLiteral("Fatura");
    f.kayit_alt_turu = alt;
    io::Satir s;
    s.toplam = 50;
    f.satirlar << s;
    return f;
}

} // namespace

class TstIsletmeGider : public QObject {
    Q_OBJECT

    std::unique_ptr<YzOrtami> o_;
    std::unique_ptr<FirmaKurucu> f_;

    QString png(const QString& ad) {
        QImage i(8, 8, QImage::Format_RGB32);
        i.fill(Qt::white);
        const QString y = o_->kok.yol(ad);
        return i.save(y, "PNG") ? y : QString();
    }
    static SahteYzSunucu::Yanit belgeler(const QJsonArray& l) { return SahteYzSunucu::json_mesaj(QJsonObject{{"belgeler", l}}); }
    void hafiza_yaz(const QList<io::Fis>& fisler) {
        Json l = Json::array();
        for (const io::Fis& f : fisler) l.push_back(f.json());
        f_->json_yaz("Firma_Ozel_Kurallar/isletme_ogrenilen.json", Json{{"_sema", 1}, {"fisler", l}});
    }
    Json kayit(int no) const {
        for (const Json& k : ig::kayitlar(F))
            if (k.value("no", 0) == no) return k;
        return Json();
    }

private Q_SLOTS:
    void init() {
        o_ = std::make_unique<YzOrtami>();
        QVERIFY(o_->baslat());
        ayarlar::uygula();
        f_ = std::make_unique<FirmaKurucu>(o_->kok.veri_koku(), F);
        QVERIFY(defter::yaz(f_->dizin(), defter::ISLETME));
        yapay_zeka::anahtar_kaydet(QStringLiteral("sk-ant-test-anahtar-123"));
    }
    void cleanup() {
        f_.reset();
        o_.reset();
    }

    void evrak_bol_data() {
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("seri");
        QTest::addColumn<QString>("sira");
        QTest::newRow("e-belge") << "GIB2026000000123" << "GIB" << "2026000000123";
        QTest::newRow("boşluk ve küçük harf") << " gıb 2026 000000 123" << "GIB" << "2026000000123";
        QTest::newRow("küçük harf") << "ab1 2026000000123" << "AB1" << "2026000000123";
        QTest::newRow("üç rakam") << "1232026000000123" << "" << "1232026000000123";
        QTest::newRow("15 karakter") << "ABC202600000012" << "" << "ABC202600000012";
        QTest::newRow("uzun") << QString(50, u'9') << "" << QString(40, u'9');
    }
    void evrak_bol() {
        QFETCH(QString, no);
        QFETCH(QString, seri);
        QFETCH(QString, sira);
        QCOMPARE(ig::evrak_bol(no), (QPair<QString, QString>{seri, sira}));
    }

    void kapi_ve_durum() {
        FirmaKurucu b(o_->kok.veri_koku(), "BILANCO");
        QCOMPARE(sor([&] { ig::belge_oku("BILANCO", {png("a.png")}); }),
                 QStringLiteral("GİDERLER yalnız İŞLETME DEFTERİ firmalarında çalışır."));
        QCOMPARE(sor([&] { ig::belge_oku(F, {"", " "}); }), QStringLiteral("Okunacak belge seçilmedi."));
        QCOMPARE(sor([&] { ig::belge_oku(F, {png("a.png"), o_->kok.yol("not.txt")}); }),
                 QStringLiteral("Desteklenmeyen dosya türü: not.txt (görsel, PDF ya da Excel listesi eklenebilir)."));
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        QVERIFY(ig::kayitlar(F).isEmpty());
        ig::OkumaSonucu S;
        S.dosya_sayisi = 3;
        S.eklenen = {1, 2};
        S.arsiv_notlari = {{"a.zip", "1 dosya alındı, 1 dosya türü uygun olmadığı için atlandı."}};
        S.vkn_duzeltilen = 1;
        S.mukerrer = 1;
        S.velon_var = 1;
        S.sorunlu = 1;
        S.hatalar = {{"c.png", "x"}};
        QCOMPARE(S.durum_metni(), QStringLiteral("3 dosya işlendi, 2 gider kaydı düştü · a.zip: 1 dosya alındı, 1 dosya türü uygun "
                                                 "olmadığı için atlandı. · 1 belgede yanlış okunan VKN/TCKN satıcının geçmiş "
                                                 "girişlerinden düzeltildi · 1 belge zaten kayıtlıydı (mükerrer) · 1 belge Velon'da "
                                                 "ZATEN girilmiş · 1 kayıtta sorun var · c.png okunamadı: x"));
        // A failure whose document got a blank record says so; one lost to the disk names it.
        S.bos_acilan = {0};
        S.kaybolan = 1;
        S.kayip_nedeni = QStringLiteral("Diskte yer kalmadı — yer açıp yeniden deneyin.");
        QVERIFY2(S.durum_metni().endsWith(QStringLiteral(" · 1 dosya okunamadı (boş kayıt açıldı) · 1 kayıt kaydedilemedi, "
                                                         "açılmadı: Diskte yer kalmadı — yer açıp yeniden deneyin.")),
                 qPrintable(S.durum_metni()));
        QCOMPARE(ig::_db_ipucu("okc_fisi"), QStringLiteral("OKC"));
        QCOMPARE(ig::_db_ipucu("fatura"), QStringLiteral("FATURA"));
        QCOMPARE(ig::_db_ipucu("dekont"), QString());
    }

    void okuma() {
        QVERIFY(!vergi_kimlik::gecerli(EKSIK));
        // Velon holds three invoices of ABC GIDA (pattern G1 by evidence) and the document F-9.
        hafiza_yaz({gecmis("ABC GIDA LTD", GECERLI, "2026-07-01", "A-1", "4-97"), gecmis("ABC GIDA LTD", GECERLI, "2026-07-02", "A-2", "4-97"),
                    gecmis("ABC GIDA LTD", GECERLI, "2026-07-03", "A-3", "4-97"), gecmis("KARA MARKET", "", "2026-08-01", "F-9", "4-98")});
        o_->sunucu.ekle(belgeler({fis("ABC GIDA LTD", qPrintable(EKSIK), "B-1", "02.08.2026", 120)}));
        o_->sunucu.ekle(belgeler({fis("KARA MARKET", "", "F-9", "01.08.2026", 60)}));
        o_->sunucu.ekle(belgeler({fis("YENI KIRTASIYE", "", "C-1", "03.08.2026", 30)}));
        o_->sunucu.ekle(SahteYzSunucu::json_mesaj(
            QJsonObject{{"secimler", QJsonArray{QJsonObject{{"no", 3}, {"kalip", "G1"}, {"guven", "orta"}, {"gerekce", "kırtasiye gideri"}}}}}));
        const ig::OkumaSonucu S = ig::belge_oku(F, {png("a.png"), png("b.png"), png("c.png")});
        QCOMPARE(o_->sunucu.istek_sayisi(), 4);  // three documents, one pattern choice
        QCOMPARE(S.eklenen, (QList<int>{1, 2, 3}));
        QCOMPARE(S.vkn_duzeltilen, 1);
        QCOMPARE(S.velon_var, 1);
        const Json a = kayit(1);
        QCOMPARE(m(a, "vkn"), GECERLI);
        QCOMPARE(m(a, "vkn_notu"), QStringLiteral("Fişte %1 okundu (kontrol hanesi tutmuyor); aynı satıcının geçmiş girişlerinden %2 "
                                                  "alındı.").arg(EKSIK, GECERLI));
        QCOMPARE(m(a, "durum"), QStringLiteral("hazir"));
        QCOMPARE(m(a, "kalemler"), QStringLiteral("Un"));
        QVERIFY(QFile::exists(f_->dizin() + "/" + m(a, "belge")));
        QVERIFY(m(a, "belge").startsWith("Isletme_Gider/a "));
        QCOMPARE(kayit(2)["velon_kayitli"], Json(true));
        QCOMPARE(S.kalip.value(1), QStringLiteral("VKN geçmişi (3 fiş)"));
        QCOMPARE(S.kalip.value(2), QStringLiteral("satıcı geçmişi (1 fiş)"));
        QCOMPARE(S.kalip.value(3), QStringLiteral("yapay zekâ: kırtasiye gideri"));
        const Json c = kayit(3);
        QCOMPARE(m(c, "kalip_id"), QStringLiteral("G1"));
        QCOMPARE(m(c, "kalip_gerekce"), QStringLiteral("kırtasiye gideri"));
        QCOMPARE(c["kalip_anahtari"][0], Json("Gider"));
        QCOMPARE(c["kalip_anahtari"][6], Json("4-97"));
        QVERIFY(!kayit(1).contains("kalip_id"));  // evidence is found again at production
        const QJsonObject istem = o_->sunucu.istekler().last().json();
        QVERIFY(QJsonDocument(istem).toJson().contains("YENI KIRTASIYE"));
        QVERIFY(!QJsonDocument(istem).toJson().contains("B-1"));

        // The same receipt again, also once archived: a duplicate, and no pattern request.
        const auto satir = gecmis_deposu::arsivle(F, ig::MODUL, "ORNEK_isletme_gider_hizli_fis_2026-08.csv", "Gider");
        QVERIFY(satir);
        QVERIFY(ig::kayit_guncelle(F, 1, Json{{"rapor_id", satir->id.toStdString()}}));
        QCOMPARE(ig::aktif_kayitlar(F).size(), 2);
        o_->sunucu.ekle(belgeler({fis("ABC GIDA LTD", qPrintable(GECERLI), "B-1", "02.08.2026", 120)}));
        const ig::OkumaSonucu T = ig::belge_oku(F, {png("a2.png")});
        QCOMPARE(T.mukerrer, 1);
        QVERIFY(T.eklenen.isEmpty());
        QCOMPARE(o_->sunucu.istek_sayisi(), 5);

        // A stamp that names no history row (its restore could not write the pool) is in the
        // work area, and the next pool write clears it.
        QVERIFY(ig::kayit_guncelle(F, 2, Json{{"rapor_id", "isletme_gider_20260101_000000"}}));
        QCOMPARE(ig::aktif_kayitlar(F).size(), 2);
        QVERIFY(!kayit(2).contains("rapor_id"));
        QVERIFY(kayit(1).contains("rapor_id"));
    }

    // A paid reading while another program holds the pool: kept as a draft beside it with the
    // sentence, stored by the next reading once the pool is free.
    void havuz_tutulurken() {
        o_->sunucu.ekle(belgeler({fis("KARA MARKET", "", "F-9", "01.08.2026", 60)}));
        const QString bekleme = QDir(f_->dizin()).filePath("Fis_Raporu/" + ig::BEKLEYEN_OKUMALAR);
        {
            HavuzTutucu tutucu(ig::_havuz_yolu(f_->dizin()));
            QVERIFY(tutucu.tutuyor());
            const ig::OkumaSonucu S = ig::belge_oku(F, {png("a.png")});
            QCOMPARE(o_->sunucu.istek_sayisi(), 1);
            QVERIFY(S.eklenen.isEmpty());
            QCOMPARE(S.bekleyen, 1);
            QVERIFY2(S.durum_metni().startsWith("1 dosya işlendi · " + cekirdek::serbest_akis::HAVUZ_YAZILAMADI +
                                                " Okunan 1 kayıt taslak olarak bekliyor"),
                     qPrintable(S.durum_metni()));
            QVERIFY(ig::kayitlar(F).isEmpty());
            QVERIFY(QFileInfo::exists(bekleme));
        }
        o_->sunucu.ekle(belgeler({fis("YENI KIRTASIYE", "", "C-1", "03.08.2026", 30)}));
        const ig::OkumaSonucu T = ig::belge_oku(F, {png("b.png")});
        QCOMPARE(T.bekleyen, 0);
        QStringList nolar;
        for (const Json& k : ig::kayitlar(F)) nolar << m(k, "belge_no");
        QCOMPARE(nolar, (QStringList{"F-9", "C-1"}));
        QVERIFY(!QFileInfo::exists(bekleme));
    }

    void tek_aday() {
        // Two valid numbers one digit away from the misread one: nothing is changed.
        const QString iki = QStringLiteral("2345678950");
        QVERIFY(!vergi_kimlik::gecerli(iki));
        ig::kayit_ekle(F, Json{{"satici", "ABC GIDA LTD"}, {"vkn", "12345678950"}});
        ig::kayit_ekle(F, Json{{"satici", "Abc Gıda Şubesi"}, {"vkn", "23456789510"}});
        hafiza_yaz({});
        Json k{{"satici", "ABC GIDA"}, {"vkn", iki.toStdString()}};
        QVERIFY(!ig::vkn_duzelt(F, k));
        QCOMPARE(m(k, "vkn"), iki);
        QVERIFY(!k.contains("vkn_notu"));
        QVERIFY(ig::kayit_sorunlari(k).last().contains("geçersiz (kontrol hanesi tutmuyor, yanlış okunmuş)"));
        // With one of them only, the pool's own history proves the number.
        QCOMPARE(ig::kayitlari_sil(F, {2}), 1);
        QVERIFY(ig::vkn_duzelt(F, k));
        QCOMPARE(m(k, "vkn"), QStringLiteral("12345678950"));
        Json bos{{"satici", ""}, {"vkn", iki.toStdString()}};
        QVERIFY(!ig::vkn_duzelt(F, bos));
    }

    void okunamayanlar() {
        yapay_zeka::anahtar_sil();
        const QString x = o_->kok.yol("liste.xlsx");
        {
            altyapi::XlsxYazici y;
            const int s = y.sayfa_ekle("Liste");
            y.yaz(s, 1, 1, HucreDegeri::metin("Market alışverişi"));
            y.yaz(s, 2, 1, HucreDegeri::metin("Şok Market"));
            y.yaz(s, 2, 2, HucreDegeri::sayi(1234.5));
            QVERIFY(y.kaydet(x));
        }
        const ig::OkumaSonucu S = ig::belge_oku(F, {png("a.png"), x});
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        QCOMPARE(S.eklenen.size(), 2);
        QCOMPARE(S.sorunlu, 2);
        QCOMPARE(S.hatalar.size(), 2);
        const Json a = kayit(S.eklenen[0]);
        QCOMPARE(metinler(a["sorunlar"]),
                 QStringList{"OKUNAMADI: Yapay zekâ anahtarı kayıtlı değil — belge okunamadı, kaydı elle doldurun."});
        QCOMPARE(m(a, "durum"), QStringLiteral("taslak"));
        const Json l = kayit(S.eklenen[1]);
        QVERIFY2(m(l, "okuma_notu").startsWith("Excel listesinde başlık satırı bulunamadı."), qPrintable(m(l, "okuma_notu")));
        // Recomputing keeps the unreadable note in front.
        QVERIFY(ig::kayit_guncelle(F, S.eklenen[1], Json{{"notu", "elle"}}));
        QVERIFY(metinler(kayit(S.eklenen[1])["sorunlar"]).first().startsWith("OKUNAMADI: Excel listesinde"));

        // With a key the same list goes to the AI as text.
        yapay_zeka::anahtar_kaydet(QStringLiteral("sk-ant-test-anahtar-123"));
        o_->sunucu.ekle(belgeler({fis("ŞOK MARKET", "", "", "04.08.2026", 1234.5)}));
        const ig::OkumaSonucu T = ig::belge_oku(F, {x});
        QCOMPARE(o_->sunucu.istek_sayisi(), 1);
        QCOMPARE(T.eklenen.size(), 1);
        QVERIFY(o_->sunucu.istekler().first().govde.contains("1234.5"));
        QCOMPARE(ig::excel_metni(x), QStringLiteral("Market alışverişi\nŞok Market\t1234.5"));
    }

    void silme() {
        QCOMPARE(ig::kayit_ekle(F, Json{{"belge", "Isletme_Gider/ortak.png"}}), 1);
        QCOMPARE(ig::kayit_ekle(F, Json{{"belge", "Isletme_Gider/ortak.png"}}), 2);
        QCOMPARE(ig::kayit_ekle(F, Json{{"belge", "Isletme_Gider/tek.png"}}), 3);
        f_->dosya_yaz("Isletme_Gider/ortak.png", "x");
        f_->dosya_yaz("Isletme_Gider/tek.png", "x");
        QCOMPARE(ig::kayitlari_sil(F, {1, 3}), 2);
        QVERIFY(QFile::exists(f_->dizin() + "/Isletme_Gider/ortak.png"));  // record 2 still uses it
        QVERIFY(!QFile::exists(f_->dizin() + "/Isletme_Gider/tek.png"));
        QCOMPARE(ig::kayitlari_sil(F, {2}), 1);
        QVERIFY(!QFile::exists(f_->dizin() + "/Isletme_Gider/ortak.png"));
        QCOMPARE(ig::kayitlari_sil(F, {9}), 0);
        QCOMPARE(ig::kayit_ekle(F, {}), 1);  // numbers restart in an empty pool
        QVERIFY(!ig::kayit_guncelle(F, 7, Json{{"durum", "hazir"}}));
        QCOMPARE(m(kayit(1), "durum"), QStringLiteral("taslak"));
    }
};

QTEST_GUILESS_MAIN(TstIsletmeGider)
#include "tst_isletme_gider.moc"
