/*
 * Turns bank statement rows into ledger lines and lays such lines out as a workbook, row by row
 * with running totals. The two functions share no state: a test can hand the result of
 * velon_satirlari to muavin_xlsx_yaz or give it lines of its own.
 */
#include "destek/mutabakat_kurucu.h"

#include "Altyapi/xlsx_yazici.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace test_destek {

using altyapi::HucreDegeri;

// Creates the parent folders first; the result is an empty string when saving fails.
QString muavin_xlsx_yaz(const QString& yol, const QString& baslik_hesap, const QList<MuavinFikstur>& satirlar,
                        double devir, const QString& aralik) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    altyapi::XlsxYazici k;
    const int s = k.sayfa_ekle(QStringLiteral("Muavin Defter"));
    k.yaz(s, 1, 1, HucreDegeri::metin(QStringLiteral("MUAVİN DEFTER")));
    k.yaz(s, 2, 1, HucreDegeri::metin(baslik_hesap));
    k.yaz(s, 3, 1, HucreDegeri::metin(QStringLiteral("TARİH ARALIĞI")));
    k.yaz(s, 3, 3, HucreDegeri::metin(aralik));
    k.satir_yaz(s, 5, {HucreDegeri::metin("TARİH"), HucreDegeri::metin("TİP"), HucreDegeri::metin("FİŞ NO"),
                       HucreDegeri::metin("AÇIKLAMA"), HucreDegeri::metin("BORÇ"), HucreDegeri::metin("ALACAK")});
    int r = 6;
    // The sign of `devir` picks the column: -250 is written as debit 0, credit 250.
    k.satir_yaz(s, r++, {HucreDegeri(), HucreDegeri(), HucreDegeri(), HucreDegeri::metin("Nakli Yekün:"),
                         HucreDegeri::sayi(devir > 0 ? devir : 0.0), HucreDegeri::sayi(devir < 0 ? -devir : 0.0)});
    // These sums leave the carried-forward amount out; only the last row adds it. With `devir`
    // 1000 and lines totalling 100 debit and 40 credit, the footer shows 100 / 40, then 1100 / 40.
    double tb = 0, ta = 0;
    for (const MuavinFikstur& m : satirlar) {
        k.satir_yaz(s, r++, {HucreDegeri::tarih(m.tarih), HucreDegeri::metin("Mahsup"), HucreDegeri::metin(m.fis_no),
                             HucreDegeri::metin(m.aciklama), HucreDegeri::sayi(m.borc), HucreDegeri::sayi(m.alacak)});
        tb += m.borc;
        ta += m.alacak;
    }
    k.satir_yaz(s, r++, {HucreDegeri::metin("Nakli Yekün Hariç:"), HucreDegeri(), HucreDegeri(), HucreDegeri(),
                         HucreDegeri::sayi(tb), HucreDegeri::sayi(ta)});
    k.satir_yaz(s, r++, {HucreDegeri::metin("Genel Toplam:"), HucreDegeri(), HucreDegeri(), HucreDegeri(),
                         HucreDegeri::sayi(tb + (devir > 0 ? devir : 0)), HucreDegeri::sayi(ta + (devir < 0 ? -devir : 0))});
    const altyapi::Durum d = k.kaydet(yol);
    return d ? yol : QString();
}

QList<MuavinFikstur> velon_satirlari(const QList<EkstreSatiri>& ekstre) {
    QList<MuavinFikstur> l;
    QMap<QDate, int> sira;
    for (const EkstreSatiri& e : ekstre) {
        // Skipped before the counter moves, so a zero row uses up no sequence number.
        if (e.tutar == 0) continue;
        // Numbers run per date in statement order, from 1, since a date not yet in the map starts
        // at 0.
        const int n = ++sira[e.tarih];
        const QDate ay_sonu(e.tarih.year(), e.tarih.month(), e.tarih.daysInMonth());
        // The second counted row of 5 April 2026 gives "05/04/2026-20260405-0002-" and its text,
        // with 30 April as voucher date and "30042026" as voucher number.
        const QString aciklama = e.tarih.toString("dd/MM/yyyy") + u'-' + e.tarih.toString("yyyyMMdd") + u'-' +
                                 QStringLiteral("%1").arg(n, 4, 10, QChar(u'0')) + u'-' + e.aciklama;
        l.append(MuavinFikstur{ay_sonu, aciklama, e.tutar > 0 ? e.tutar : 0.0, e.tutar < 0 ? -e.tutar : 0.0,
                               ay_sonu.toString("ddMMyyyy")});
    }
    return l;
}

} // namespace test_destek
