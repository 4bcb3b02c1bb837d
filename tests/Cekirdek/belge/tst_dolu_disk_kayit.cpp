// A 16 KB data root filled to the last byte: the Z and free-voucher record adds and the
// invoice-list import each give the full-disk sentence up to their caller, and the stores
// written before stay byte for byte. Freed again, the same add goes through. A production
// with only a few pages free is either whole (voucher, report, production record; the
// quick-voucher CSV of the business ledger's Z input and of its expenses) or fails with the
// disk's sentence and leaves no output a tab would show as saved; archiving such a CSV leaves
// either its history row with its records marked, or no row and the records in the work area.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/cp1254.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/belge/serbest_tanim.h"
#include "Cekirdek/belge/z_uretim.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/cumle.h"
#include "destek/dolu_disk.h"
#include "destek/gecici_kok.h"
#include "destek/isletme_fikstur.h"
#include "destek/serbest_fikstur.h"
#include "destek/z_ay_fikstur.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace cekirdek;
using altyapi::Json;

namespace {

const QString F = QStringLiteral("ORNEK");
const QString DOLU = QStringLiteral("Diskte yer kalmadı — yer açıp yeniden deneyin.");

QByteArray baytlar(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The disk filled, then `sayfa` pages of it freed again.
bool sayfa_birak(DoluDisk& disk, int sayfa) {
    if (!disk.doldur()) return false;
    QFile f(QDir(disk.yol()).filePath(QStringLiteral(".dolgu")));
    return f.resize(std::max<qint64>(0, f.size() - qint64(sayfa) * 4096)) && disk.bos() >= qint64(sayfa) * 4096;
}

// The vouchers (.xlsx), reports (.md) and quick-voucher CSVs in the company's output folder,
// with any temporary file a write left there.
QStringList ciktilar(const QString& dizin) {
    return QDir(QDir(dizin).filePath(QStringLiteral("Fis_Raporu")))
        .entryList({QStringLiteral("*.xlsx"), QStringLiteral("*.md"), QStringLiteral("*.csv"), QStringLiteral("*.tmp*")}, QDir::Files);
}

// A business-ledger company with one approved daily Z record (20 % on 120,00) and its
// definition, or with one ready expense document (120,00 with 20,00 VAT) whose seller the
// learned Velon vouchers know.
void isletme_kur(test_destek::FirmaKurucu& f, bool gider) {
    QVERIFY(defter::yaz(f.dizin(), defter::ISLETME));
    if (!gider) {
        QCOMPARE(isletme_z::tanim_yaz(F, QStringLiteral("Mal Satışı"), QStringLiteral("962101")), QString());
        QVERIFY(z_akis::kayit_ekle(F, test_destek::J(R"({"tur": "gunluk", "tarih": "2026-08-02", "z_no": "12",
            "kdv": [{"oran": 20, "brut": 120}], "tahsilat": [], "durum": "onayli"})")) > 0);
        return;
    }
    test_destek::ogrenilenleri_yaz(f, {test_destek::gider_fisi(QStringLiteral("ABC GIDA LTD"), QStringLiteral("Gider"), QStringLiteral("4-97"),
                                                             QStringLiteral("2026-07-01"), QStringLiteral("A-1"))});
    QVERIFY(isletme_gider::kayit_ekle(F, test_destek::J(R"({"satici": "ABC GIDA LTD", "belge_no": "A-7", "tarih": "2026-08-02",
        "brut": 120, "kdv": [{"oran": 20, "kdv": 20}], "durum": "hazir", "tur": "fatura"})")) > 0);
}

} // namespace

class TstDoluDiskKayit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kayit_eklemeleri() {
        GeciciKok kok;
        DOLU_DISK(disk, kok.veri_koku(), 16 * 1024);
        const QString dizin = QDir(kok.firmalar_dizini()).filePath(F);
        QVERIFY(QDir().mkpath(QDir(dizin).filePath(QStringLiteral("Fis_Raporu"))));
        QVERIFY(QDir().mkpath(QDir(dizin).filePath(QStringLiteral("Firma_Ozel_Kurallar"))));
        ayarlar::uygula();
        // One record each while there is room.
        QVERIFY(z_akis::kayit_ekle(F, Json{{"tarih", "2026-08-01"}}) > 0);
        QVERIFY(serbest_akis::kayit_ekle(F, Json{{"tarih", "2026-08-01"}}) > 0);
        const QString z_havuz = z_akis::_havuz_yolu(dizin);
        const QString s_havuz = QDir(dizin).filePath(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"));
        const QByteArray z_once = baytlar(z_havuz), s_once = baytlar(s_havuz);
        QVERIFY(!z_once.isEmpty() && !s_once.isEmpty());

        // The invoice list lies outside the small disk.
        const QString liste = kok.yol(QStringLiteral("girdi/liste.xlsx"));
        QVERIFY(QDir().mkpath(QFileInfo(liste).absolutePath()));
        altyapi::XlsxYazici x;
        const int s = x.sayfa_ekle(QStringLiteral("Faturalar"));
        const QStringList satirlar[] = {{"Fatura No", "Fatura Tarihi", "Ünvan", "VKN", "KDV %20", "Ödenecek Tutar"},
                                        {"A-1", "21.08.2026", "ALFA LTD", "1111111111", "200,00", "1.200,00"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < satirlar[r].size(); ++c) x.yaz(s, r + 1, c + 1, altyapi::HucreDegeri::metin(satirlar[r][c]));
        QVERIFY(x.kaydet(liste));
        fatura_akis::Onizleme o = fatura_akis::liste_onizle(F, liste, {}, false);
        o.yon = QStringLiteral("alis");

        QVERIFY(disk.doldur());
        QString neden;
        QCOMPARE(z_akis::kayit_ekle(F, Json{{"tarih", "2026-08-02"}}, &neden), 0);
        QCOMPARE(neden, DOLU);
        neden.clear();
        QCOMPARE(serbest_akis::kayit_ekle(F, Json{{"tarih", "2026-08-02"}}, &neden), 0);
        QCOMPARE(neden, DOLU);
        const fatura_akis::IceAlmaSonucu r = fatura_akis::liste_al(o);
        QCOMPARE(r.eklenen, 0);
        QVERIFY2(r.hata.endsWith(DOLU), qPrintable(r.hata));
        QVERIFY2(!r.hata.contains(QStringLiteral("başka bir programda")), qPrintable(r.hata));
        QCOMPARE(baytlar(z_havuz), z_once);
        QCOMPARE(baytlar(s_havuz), s_once);

        disk.bosalt();
        QVERIFY(z_akis::kayit_ekle(F, Json{{"tarih", "2026-08-02"}}) > 0);
        QVERIFY(serbest_akis::kayit_ekle(F, Json{{"tarih", "2026-08-02"}}) > 0);
    }

    // A Z and a free-voucher production with 0 to 24 pages free on the disk: each one either
    // stands whole — its voucher, its report and the production record that names the voucher
    // — or fails with the disk's sentence (no machine path in it) and leaves no voucher or
    // report behind, so nothing shows as the saved result.
    void az_yerde_uretim_data() {
        QTest::addColumn<QString>("havuz");
        QTest::newRow("Z raporu") << QStringLiteral("z");
        QTest::newRow("serbest fiş") << QStringLiteral("serbest");
        QTest::newRow("işletme Z CSV") << QStringLiteral("isletme_z");
        QTest::newRow("gider CSV") << QStringLiteral("gider");
    }
    void az_yerde_uretim() {
        QFETCH(QString, havuz);
        int tamam = 0, basarisiz = 0, arsiv_tamam = 0, arsiv_basarisiz = 0;
        for (int sayfa = 0; sayfa <= 24; ++sayfa) {
            GeciciKok kok;
            DOLU_DISK(disk, kok.veri_koku(), 2 * 1024 * 1024);
            ayarlar::uygula();
            test_destek::FirmaKurucu f(kok.veri_koku(), F);
            if (havuz == u"z") {
                test_destek::z_ayi_kur(f);
            } else if (havuz == u"isletme_z" || havuz == u"gider") {
                isletme_kur(f, havuz == u"gider");
                if (QTest::currentTestFailed()) return;
            } else {
                f.plan_yaz({{"100.01", "Merkez Kasa"}, {"191.20", "KDV %20"}, {"770.01", "Mutfak"}});
                fatura_akis::kdv_tanim_yaz(F, {test_destek::J(R"({"oran": 20, "tur": "yurtici", "hesap": {"kod": "191.20"}})")});
                serbest_tanim::genel_hucre_yaz(F, "gider", "*", "matrah", "770.01");
                serbest_tanim::genel_hucre_yaz(F, "gider", "*", "karsi", "100.01");
                f.json_yaz(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"),
                           Json{{"kayitlar", Json::array({test_destek::serbest_fis(1, 600, test_destek::J(R"([{"oran": 20, "kdv": 100}])"))})},
                                {"_sema", 1}});
            }
            QVERIFY2(sayfa_birak(disk, sayfa), qPrintable(QString::number(sayfa)));
            QString xlsx, cumle;
            int csv_satiri = 0;
            std::optional<isletme_z::HizliFisSonucu> z_csv;
            std::optional<isletme_gider::GiderSonucu> gider_csv;
            try {
                if (havuz == u"z") {
                    xlsx = z_akis::z_aktarim_yap(F).xlsx_yolu;
                } else if (havuz == u"serbest") {
                    xlsx = serbest_akis::serbest_aktarim_yap(F).xlsx_yolu;
                } else if (havuz == u"isletme_z") {
                    z_csv = isletme_z::hizli_fis_uret(F);
                    xlsx = z_csv->yol;
                    csv_satiri = z_csv->satir_sayisi();
                } else {
                    gider_csv = isletme_gider::hizli_fis_uret(F);
                    xlsx = gider_csv->yol;
                    csv_satiri = gider_csv->satir_sayisi();
                }
            } catch (const altyapi::MotorDurdu& e) {
                cumle = e.cumle();
            }
            disk.bosalt();
            const QString ne = QStringLiteral("%1 sayfa boş: %2").arg(QString::number(sayfa), cumle);
            if (csv_satiri || havuz == u"isletme_z" || havuz == u"gider") {
                // The CSV stands whole, as the tab finds it again; or there is none at all.
                const QString kalan = havuz == u"gider" ? isletme_gider::bekleyen_cikti(F) : isletme_z::kayitli_ozet(F).yol;
                if (cumle.isEmpty()) {
                    ++tamam;
                    QCOMPARE(csv_satiri, 1);
                    QVERIFY2(ciktilar(f.dizin()) == QStringList{QFileInfo(xlsx).fileName()}, qPrintable(ne + ciktilar(f.dizin()).join(u',')));
                    QVERIFY2(QFileInfo(kalan) == QFileInfo(xlsx), qPrintable(ne + kalan));
                    QFile csv(xlsx);
                    QVERIFY(csv.open(QIODevice::ReadOnly));
                    const QStringList satirlar = altyapi::cp1254::coz(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
                    QCOMPARE(satirlar.size(), 2);
                    QVERIFY2(satirlar[1].contains(QStringLiteral(";120,00")), qPrintable(ne + satirlar[1]));

                    // Archived with one page fewer free: the history row and the record's mark
                    // both stand, or no row does, the record stays in the work area and the
                    // sentence is the disk's.
                    QVERIFY(sayfa_birak(disk, std::max(0, sayfa - 1)));
                    const QString arsiv = test_destek::durus([&] {
                        if (gider_csv) isletme_gider::gecmise_kaydet(F, &*gider_csv);
                        else isletme_z::gecmise_kaydet(F, &*z_csv);
                    });
                    disk.bosalt();
                    const QString ane = QStringLiteral("%1 sayfa boş, arşiv: %2").arg(QString::number(std::max(0, sayfa - 1)), arsiv);
                    const qsizetype gecmiste = gider_csv ? isletme_gider::gecmis_listesi(F).size() : isletme_z::gecmis_listesi(F).size();
                    const qsizetype aktif = gider_csv ? isletme_gider::aktif_kayitlar(F).size() : z_akis::aktif_kayitlar(F).size();
                    if (arsiv.isEmpty()) {
                        ++arsiv_tamam;
                        QVERIFY2(gecmiste == 1 && aktif == 0, qPrintable(ane + QStringLiteral(" geçmişte %1, aktif %2").arg(gecmiste).arg(aktif)));
                    } else {
                        ++arsiv_basarisiz;
                        QVERIFY2(arsiv.contains(DOLU), qPrintable(ane));
                        QVERIFY2(!arsiv.contains(kok.veri_koku()), qPrintable(ane));
                        QVERIFY2(gecmiste == 0 && aktif == 1, qPrintable(ane + QStringLiteral(" geçmişte %1, aktif %2").arg(gecmiste).arg(aktif)));
                    }
                } else {
                    ++basarisiz;
                    QVERIFY2(cumle.contains(DOLU), qPrintable(ne));
                    QVERIFY2(cumle.contains(QStringLiteral("Fis_Raporu/")), qPrintable(ne));
                    QVERIFY2(!cumle.contains(kok.veri_koku()), qPrintable(ne));
                    QVERIFY2(ciktilar(f.dizin()).isEmpty(), qPrintable(ne + ciktilar(f.dizin()).join(u',')));
                    QVERIFY2(kalan.isEmpty(), qPrintable(ne + kalan));
                }
                continue;
            }
            const Json son = havuz == u"z" ? z_akis::uretim_bekliyor(F) : serbest_akis::uretim_bekliyor(F);
            if (cumle.isEmpty()) {
                ++tamam;
                QVERIFY2(QFileInfo(xlsx).isFile(), qPrintable(ne));
                QVERIFY2(ciktilar(f.dizin()).size() == 2, qPrintable(ne + ciktilar(f.dizin()).join(u',')));
                QVERIFY2(son.is_object() && son.value("xlsx", std::string()) == QFileInfo(xlsx).fileName().toStdString(),
                         qPrintable(ne + QString::fromStdString(son.dump())));
            } else {
                ++basarisiz;
                QVERIFY2(cumle.contains(DOLU), qPrintable(ne));
                QVERIFY2(!cumle.contains(kok.veri_koku()), qPrintable(ne));
                QVERIFY2(ciktilar(f.dizin()).isEmpty(), qPrintable(ne + ciktilar(f.dizin()).join(u',')));
                QVERIFY2(son.empty(), qPrintable(ne + QString::fromStdString(son.dump())));
                if (havuz == u"z") QVERIFY2(!z_akis::z_kayitli_ozet(F), qPrintable(ne));
            }
        }
        // Both ends were reached: the small disk refused some and let the last through.
        QVERIFY2(tamam > 0 && basarisiz > 0, qPrintable(QStringLiteral("%1 tamam, %2 başarısız").arg(tamam).arg(basarisiz)));
        if (havuz == u"isletme_z" || havuz == u"gider")
            QVERIFY2(arsiv_tamam > 0 && arsiv_basarisiz > 0,
                     qPrintable(QStringLiteral("arşiv: %1 tamam, %2 başarısız").arg(arsiv_tamam).arg(arsiv_basarisiz)));
    }

    // The history file refusing the row after the records were marked for it (another program
    // holds it): no row, the records back in the work area, and the next archiving, with the
    // file free, marks them for its own row.
    void arsiv_gecmis_yazilamazsa_data() {
        QTest::addColumn<bool>("gider");
        QTest::newRow("işletme Z CSV") << false;
        QTest::newRow("gider CSV") << true;
    }
    void arsiv_gecmis_yazilamazsa() {
        QFETCH(bool, gider);
        GeciciKok kok;
        ayarlar::uygula();
        test_destek::FirmaKurucu f(kok.veri_koku(), F);
        isletme_kur(f, gider);
        if (QTest::currentTestFailed()) return;
        std::optional<isletme_z::HizliFisSonucu> z_csv;
        std::optional<isletme_gider::GiderSonucu> gider_csv;
        if (gider) gider_csv = isletme_gider::hizli_fis_uret(F);
        else z_csv = isletme_z::hizli_fis_uret(F);
        const auto arsivle = [&] {
            return test_destek::durus([&] {
                if (gider_csv) isletme_gider::gecmise_kaydet(F, &*gider_csv);
                else isletme_z::gecmise_kaydet(F, &*z_csv);
            });
        };
        const auto gecmiste = [&] { return gider ? isletme_gider::gecmis_listesi(F).size() : isletme_z::gecmis_listesi(F).size(); };
        const auto aktif = [&] { return gider ? isletme_gider::aktif_kayitlar(F).size() : z_akis::aktif_kayitlar(F).size(); };
        altyapi::tutulan_yol_kancasi(gecmis_deposu::yol(F));
        const QString cumle = arsivle();
        altyapi::tutulan_yol_kancasi({});
        QCOMPARE(cumle, QStringLiteral("Geçmiş dosyası yazılamadı — kayıtlar çalışma alanında bırakıldı."));
        QCOMPARE(gecmiste(), 0);
        QCOMPARE(aktif(), 1);
        QCOMPARE(arsivle(), QString());
        QCOMPARE(gecmiste(), 1);
        QCOMPARE(aktif(), 0);
    }
};

QTEST_GUILESS_MAIN(TstDoluDiskKayit)
#include "tst_dolu_disk_kayit.moc"
