// A 16 KB data root filled to the last byte: the Z and free-voucher record adds and the
// invoice-list import each give the full-disk sentence up to their caller, and the stores
// written before stay byte for byte. Freed again, the same add goes through.
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/dolu_disk.h"
#include "destek/gecici_kok.h"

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
};

QTEST_GUILESS_MAIN(TstDoluDiskKayit)
#include "tst_dolu_disk_kayit.moc"
