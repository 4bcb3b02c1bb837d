// The document stores of a company (Z records and definitions, free vouchers, expenses, invoice
// lists and rules, the book type and title) stay inside their company: a file path stored in a
// record that leads outside is never deleted or opened, a company folder replaced by a link to
// outside is never written through, a deleted company never comes back through one of its stores
// (not even through a write that meets the deletion), a write holds the deletion back, and the
// copies they keep of chosen files get names every system can hold.
#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/yol_korumasi.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/belge/serbest_akis_ic.h"
#include "Cekirdek/belge/z_oku.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_akis_ic.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/fatura_dosyalari.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/komut.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"
#include "destek/baglanti.h"
#include "destek/firma_kurucu.h"
#include "destek/gunluk_toplayici.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <memory>
#include <optional>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("F");
// A writer that answers only with 0 or false; its sentence goes to the log.
const QString YAZILMADI = QStringLiteral("(yazılmadı)");

struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        // The engines' lock file is there already, so taking the run lock adds nothing.
        f->dosya_yaz(fis_ortak::FIRMA_KILIT_ADI, {});
    }
    QString dizin() const { return f->dizin(); }
    QString yol(const QString& g) const { return QDir(dizin()).filePath(g); }
    // A folder outside the data root's companies, with a file in it.
    QString disari() const {
        const QString d = kok.yol(QStringLiteral("disari"));
        QDir().mkpath(d);
        QFile g(QDir(d).filePath(QStringLiteral("gizli_foto.jpg")));
        if (!g.exists() && g.open(QIODevice::WriteOnly)) g.write("gizli");
        return d;
    }
    // A chosen file outside the company.
    QString secilen(const QString& ad) const {
        const QString d = kok.yol(QStringLiteral("secilen"));
        QDir().mkpath(d);
        const QString y = QDir(d).filePath(ad);
        QFile s(y);
        if (s.open(QIODevice::WriteOnly)) s.write("belge " + ad.toUtf8());
        return y;
    }
};

// An invoice list as its preview hands it to the import: one invoice.
fatura_akis::Onizleme onizleme(const QString& yol) {
    fatura_akis::Onizleme o;
    o.firma = F;
    o.yol = yol;
    o.sayfa = QStringLiteral("Sayfa1");
    o.kayitlar = {Json{{"fatura_no", "ABC2026000000001"}, {"tarih", "2026-04-03"}, {"unvan", "Satıcı"}}};
    return o;
}

// Runs one store writer on F: its refusal sentence, YAZILMADI for a writer that only says it
// wrote nothing, or empty when it wrote.
QString yaz(const QString& yazici, const QString& kaynak) {
    try {
        if (yazici == QStringLiteral("z kaydı")) return z_akis::kayit_ekle(F, Json::object()) ? QString() : YAZILMADI;
        if (yazici == QStringLiteral("z fotoğrafı")) return z_akis::foto_kaydet(F, kaynak).isEmpty() ? YAZILMADI : QString();
        if (yazici == QStringLiteral("serbest kaydı"))
            return serbest_akis::kayit_ekle(F, Json::object()) ? QString() : YAZILMADI;
        if (yazici == QStringLiteral("serbest belgesi"))
            return serbest_akis::belge_kaydet(F, kaynak).isEmpty() ? YAZILMADI : QString();
        if (yazici == QStringLiteral("fatura listesi")) return fatura_akis::liste_al(onizleme(kaynak)).hata;
        if (yazici == QStringLiteral("fatura kuralları")) return fatura_akis::velon_getir_yaz(F, true).isEmpty() ? YAZILMADI : QString();
        if (yazici == QStringLiteral("gider kaydı")) return isletme_gider::kayit_ekle(F, Json::object()) ? QString() : YAZILMADI;
        if (yazici == QStringLiteral("z tanımı"))
            return isletme_z::tanim_yaz(F, isletme_z::ALT_TURLER.first(), QStringLiteral("962101"));
        if (yazici == QStringLiteral("defter türü"))
            return defter::yaz(firma::firma_dizini(F), defter::ISLETME) ? QString() : YAZILMADI;
        if (yazici == QStringLiteral("unvan")) return defter::unvan_yaz(firma::firma_dizini(F), QStringLiteral("F A.Ş.")) ? QString() : YAZILMADI;
    } catch (const altyapi::MotorDurdu& e) {
        return e.cumle();
    } catch (const serbest_akis::KopyaHatasi& e) {
        return e.neden();
    }
    qFatal("bilinmeyen yazıcı");
    return {};
}

const QStringList& YAZICILAR() {
    static const QStringList l{QStringLiteral("z kaydı"),        QStringLiteral("z fotoğrafı"),
                               QStringLiteral("serbest kaydı"),  QStringLiteral("serbest belgesi"),
                               QStringLiteral("fatura listesi"), QStringLiteral("fatura kuralları"),
                               QStringLiteral("gider kaydı"),     QStringLiteral("z tanımı"),
                               QStringLiteral("defter türü"),     QStringLiteral("unvan")};
    return l;
}

// The records of a pool file (a missing file reads as none).
QList<Json> pool_kayitlari(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const Json j = Json::parse(f.readAll().toStdString(), nullptr, false);
    QList<Json> l;
    if (j.is_object() && j.contains("kayitlar") && j["kayitlar"].is_array())
        for (const Json& k : j["kayitlar"]) l.append(k);
    return l;
}

} // namespace

class TstBelgeDepolari : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { depo_beklemesi_ayarla(0); }

    // A record whose stored file is an absolute path elsewhere, a path that climbs out of the
    // company, or a path through a folder of the company that is a link to outside: deleting the
    // record removes the record and nothing outside, and the file is never handed out to be
    // opened. A copy inside the company goes with its record.
    void kayitli_yol_data() {
        QTest::addColumn<QString>("depo");
        QTest::addColumn<QString>("bicim");
        for (const char* depo : {"z", "serbest", "gider", "fatura"})
            for (const char* bicim : {"mutlak", "tirmanan", "baglanti", "iceride"})
                QTest::addRow("%s · %s", depo, bicim) << QString(depo) << QString(bicim);
    }
    void kayitli_yol() {
        QFETCH(QString, depo);
        QFETCH(QString, bicim);
        Ortam o;
        const QString dis = o.disari();
        const QString gizli = QDir(dis).filePath(QStringLiteral("gizli_foto.jpg"));
        const QString klasor = depo == QStringLiteral("z")         ? z_raporu_aktarim::GIRDI_KLASORU
                               : depo == QStringLiteral("serbest") ? serbest_fis_aktarim::GIRDI_KLASORU
                               : depo == QStringLiteral("gider")   ? isletme_gider::GIRDI_KLASORU
                                                                  : fatura_akis::GIRDI_KLASORU;
        QString alan;
        if (bicim == QStringLiteral("mutlak")) {
            alan = gizli;
        } else if (bicim == QStringLiteral("tirmanan")) {
            alan = klasor + u'/' + QDir(o.yol(klasor)).relativeFilePath(gizli);
            QVERIFY(alan.contains(QStringLiteral("../")));
        } else if (bicim == QStringLiteral("baglanti")) {
            QVERIFY(QFile::link(dis, o.yol(klasor)));
            alan = klasor + QStringLiteral("/gizli_foto.jpg");
        } else {
            alan = klasor + QStringLiteral("/foto.jpg");
            o.f->dosya_yaz(alan, "kendi kopyası");
        }
        const auto dis_once = test_destek::agac_ozeti(dis);

        QString havuz;
        if (depo == QStringLiteral("z")) {
            const int no = z_akis::kayit_ekle(F, Json{{"gorsel", alan.toStdString()}});
            QVERIFY(no > 0);
            const bool okunur = !z_akis::gorsel_yolu(F, z_akis::kayitlar(F).first()).isEmpty();
            QCOMPARE(okunur, bicim == QStringLiteral("iceride"));
            QVERIFY(z_akis::kayit_sil(F, no));
            havuz = z_akis::_havuz_yolu(o.dizin());
        } else if (depo == QStringLiteral("serbest")) {
            const int no = serbest_akis::kayit_ekle(F, Json{{"belge", alan.toStdString()}});
            QVERIFY(no > 0);
            const bool okunur = !serbest_akis::belge_yolu(F, serbest_akis::kayitlar(F).first()).isEmpty();
            QCOMPARE(okunur, bicim == QStringLiteral("iceride"));
            QCOMPARE(serbest_akis::kayitlari_sil(F, {no}), 1);
            havuz = serbest_akis::_havuz_yolu(o.dizin());
        } else if (depo == QStringLiteral("gider")) {
            QVERIFY(defter::yaz(o.dizin(), defter::ISLETME));
            const int no = isletme_gider::kayit_ekle(F, Json{{"belge", alan.toStdString()}});
            QVERIFY(no > 0);
            QCOMPARE(isletme_gider::kayitlari_sil(F, {no}), 1);
            havuz = isletme_gider::_havuz_yolu(o.dizin());
        } else {
            const Json kayit{{"no", 1}, {"fatura_no", "A1"}, {"liste_id", "L1"}};
            const Json liste{{"id", "L1"}, {"dosya", "liste.xlsx"}, {"kopya", alan.toStdString()}};
            QVERIFY(fatura_akis::_havuz_yaz(o.dizin(), {kayit}, {liste}));
            const auto [silinen, kopya_silindi] = fatura_akis::liste_sil(F, QStringLiteral("L1"));
            QCOMPARE(silinen, 1);
            QCOMPARE(kopya_silindi, bicim == QStringLiteral("iceride"));
            havuz = fatura_akis::kayit_yolu(o.dizin());
            QVERIFY(fatura_akis::listeler(F).isEmpty());
        }
        QVERIFY(pool_kayitlari(havuz).isEmpty());
        QCOMPARE(test_destek::agac_ozeti(dis), dis_once);
        QVERIFY(QFileInfo::exists(gizli));
        if (bicim == QStringLiteral("iceride")) QVERIFY(!QFileInfo::exists(o.yol(alan)));
    }

    // A folder of the company that a store writes into, or the company folder itself, replaced
    // by a link to a folder outside: the writer refuses with the sentence naming the link, and
    // nothing outside or in the data root changes (the pool, its lock file, the copied input).
    void baglanti_data() {
        QTest::addColumn<QString>("yazici");
        QTest::addColumn<QString>("konum");  // relative to the company folder; "." the folder itself
        const QList<std::pair<const char*, const char*>> satirlar{
            {"z kaydı", "Fis_Raporu"},
            {"z fotoğrafı", "Z_Raporu"},
            {"serbest kaydı", "Fis_Raporu"},
            {"serbest belgesi", "Serbest_Fis"},
            {"fatura listesi", "Fatura"},
            {"fatura listesi", "Fis_Raporu"},
            {"fatura kuralları", "Firma_Ozel_Kurallar"},
            {"gider kaydı", "Fis_Raporu"},
            {"z tanımı", "Firma_Ozel_Kurallar"},
            {"defter türü", "Firma_Ozel_Kurallar"},
            {"unvan", "Firma_Ozel_Kurallar"},
        };
        for (const auto& [yazici, konum] : satirlar) QTest::addRow("%s · %s", yazici, konum) << QString(yazici) << QString(konum);
        for (const QString& y : YAZICILAR()) QTest::addRow("%s · .", qPrintable(y)) << y << QStringLiteral(".");
    }
    void baglanti() {
        QFETCH(QString, yazici);
        QFETCH(QString, konum);
        Ortam o;
        const QString kaynak = o.secilen(QStringLiteral("belge.pdf"));
        // The stores are there already, so a write through the link would change them.
        QCOMPARE(yaz(QStringLiteral("z kaydı"), kaynak), QString());
        QCOMPARE(yaz(QStringLiteral("serbest kaydı"), kaynak), QString());
        QCOMPARE(yaz(QStringLiteral("fatura kuralları"), kaynak), QString());
        const QString bag = konum == QStringLiteral(".") ? o.dizin() : o.yol(konum);
        const QString dis = o.kok.yol(QStringLiteral("baglanti_hedefi"));
        QVERIFY(test_destek::baglantiya_cevir(QFileInfo(bag).absolutePath(), QFileInfo(bag).fileName(),
                                              QDir(dis).filePath(QFileInfo(bag).fileName())));
        const auto dis_once = test_destek::agac_ozeti(dis);
        const auto veri_once = test_destek::agac_ozeti(o.kok.veri_koku());

        test_destek::GunlukToplayici gunluk;
        const QString cumle = yaz(yazici, kaynak);
        const QString ret = temizlik::DISARI_UZANIYOR.arg(QDir::toNativeSeparators(bag));
        if (cumle == YAZILMADI) QVERIFY2(gunluk.say(QStringLiteral("firma klasörünün dışına uzanıyor")) > 0, qPrintable(yazici));
        else QCOMPARE(cumle, ret);
        QCOMPARE(test_destek::agac_ozeti(dis), dis_once);
        QCOMPARE(test_destek::agac_ozeti(o.kok.veri_koku()), veri_once);
    }

    // A company deleted before one of its stores is written: the writer refuses with
    // "Firma bulunamadı: F", no folder of the company comes back, and the company list does not
    // show it again.
    void silinen_firma_data() {
        QTest::addColumn<QString>("yazici");
        for (const QString& y : YAZICILAR()) QTest::newRow(qPrintable(y)) << y;
    }
    void silinen_firma() {
        QFETCH(QString, yazici);
        Ortam o;
        const QString kaynak = o.secilen(QStringLiteral("belge.pdf"));
        QVERIFY(QDir(o.dizin()).removeRecursively());

        test_destek::GunlukToplayici gunluk;
        const QString cumle = yaz(yazici, kaynak);
        const QString ret = firma::firma_bulunamadi_cumlesi(F);
        QCOMPARE(ret, QStringLiteral("Firma bulunamadı: F"));
        if (cumle == YAZILMADI) QVERIFY2(gunluk.say(ret) > 0, qPrintable(yazici));
        else QCOMPARE(cumle, ret);
        QVERIFY(!altyapi::girdi_turu(o.dizin()));
        firma::onbellekleri_dus(F);
        for (const firma::Firma& b : firma::firmalari_listele()) QVERIFY(b.ad != F);
    }

    // A company being deleted is held from its safety copy to the folder's removal: a store
    // writer that comes meanwhile waits, then finds the company gone and refuses with
    // "Firma bulunamadı: F"; the folder does not come back.
    void silinirken_yazilmaz_data() { silinen_firma_data(); }
    void silinirken_yazilmaz() {
        QFETCH(QString, yazici);
        Ortam o;
        const QString kaynak = o.secilen(QStringLiteral("belge.pdf"));
        test_destek::GunlukToplayici gunluk;
        std::optional<firma::FirmaSilimi> silim(std::in_place, o.dizin());
        QString cumle;
        QThread* is = QThread::create([&] { cumle = yaz(yazici, kaynak); });
        is->start();
        const bool bekledi = !is->wait(300);
        QVERIFY(QDir(o.dizin()).removeRecursively());
        silim.reset();
        QVERIFY(is->wait(60000));
        delete is;
        QVERIFY2(bekledi, qPrintable(yazici));
        const QString ret = firma::firma_bulunamadi_cumlesi(F);
        if (cumle == YAZILMADI) QVERIFY2(gunluk.say(ret) > 0, qPrintable(yazici));
        else QCOMPARE(cumle, ret);
        QVERIFY(!altyapi::girdi_turu(o.dizin()));
    }

    // A store being written holds the company's deletion back: beyond the wait the deletion is
    // refused with its sentence, and nothing is deleted or copied; once the write is over the
    // deletion goes through.
    void yazilirken_silinmez() {
        Ortam o;
        QVERIFY(z_akis::kayit_ekle(F, Json::object()) > 0);
        const auto zipler = [] { return QDir(temizlik::SILINEN_DIZINI()).entryList(QDir::Files); };
        const QStringList zip_once = zipler();
        const auto once = test_destek::agac_ozeti(o.kok.veri_koku());
        depo_beklemesi_ayarla(50);
        QSemaphore tutuldu, birak;
        QThread* is = QThread::create([&] {
            const firma::FirmaYazimi yazim(o.dizin());
            tutuldu.release();
            birak.acquire();
        });
        is->start();
        tutuldu.acquire();
        QString cumle;
        try {
            firma::firma_sil(F);
        } catch (const DegerHatasi& e) {
            cumle = e.cumle();
        }
        const auto sonra = test_destek::agac_ozeti(o.kok.veri_koku());
        const QStringList zip_sonra = zipler();
        birak.release();
        QVERIFY(is->wait(60000));
        delete is;
        QCOMPARE(cumle, firma::FIRMAYA_YAZILIYOR.arg(1));
        QCOMPARE(sonra, once);
        QCOMPARE(zip_sonra, zip_once);

        QVERIFY(!firma::firma_sil(F).isEmpty());
        QVERIFY(!altyapi::girdi_turu(o.dizin()));
    }

    // The copy of a chosen file takes a name every system can hold and shows as it is: the
    // characters Windows refuses and the control and direction characters become "-", and the
    // name never begins with a dot (hidden). The copy holds the chosen file's bytes.
    void kopya_adi_data() {
        QTest::addColumn<QString>("yazici");
        QTest::addColumn<QString>("ad");
        const QStringList adlar{QStringLiteral("x:y*?.xlsx"), QStringLiteral("\u202Exslx.exe"), QStringLiteral("a\nb.pdf"),
                                QStringLiteral(".gizli.xlsx")};
        for (const char* yazici : {"fatura listesi", "serbest belgesi", "z fotoğrafı"})
            for (const QString& ad : adlar)
                QTest::addRow("%s · %s", yazici, qPrintable(altyapi::gorunur_ad(ad))) << QString(yazici) << ad;
    }
    void kopya_adi() {
        QFETCH(QString, yazici);
        QFETCH(QString, ad);
        Ortam o;
        const QString kaynak = o.secilen(ad);
        QVERIFY(QFileInfo::exists(kaynak));
        QCOMPARE(yaz(yazici, kaynak), QString());
        const QString klasor = yazici == QStringLiteral("fatura listesi")    ? fatura_akis::GIRDI_KLASORU
                               : yazici == QStringLiteral("serbest belgesi") ? serbest_fis_aktarim::GIRDI_KLASORU
                                                                            : z_raporu_aktarim::GIRDI_KLASORU;
        const QStringList kopyalar = QDir(o.yol(klasor)).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(kopyalar.size(), 1);
        const QString kopya = kopyalar.first();
        QVERIFY2(!kopya.startsWith(u'.'), qPrintable(kopya));
        for (const QChar c : kopya) {
            QVERIFY2(!firma::_GECERSIZ_KARAKTER.contains(c), qPrintable(altyapi::gorunur_ad(kopya)));
            QVERIFY2(!altyapi::yasak_karakter_mi(c), qPrintable(altyapi::gorunur_ad(kopya)));
        }
        QFile k(o.yol(klasor + u'/' + kopya));
        QVERIFY(k.open(QIODevice::ReadOnly));
        QCOMPARE(k.readAll(), QByteArray("belge ") + ad.toUtf8());
    }
};

QTEST_MAIN(TstBelgeDepolari)
#include "tst_belge_depolari.moc"
