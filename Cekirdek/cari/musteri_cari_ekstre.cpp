// The yearly current-account statement: carry-over, one debit row per accrued monthly fee and
// one credit row per collection, with a running balance; as rich text and as a workbook.
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/cari/musteri_cari_ic.h"

#include "Altyapi/para.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/beyanname/beyanname_takip_ic.h"

#include <algorithm>

namespace cekirdek::musteri_cari {

using namespace ic;

namespace {

// Shared by the rich-text and workbook writers below, so the heading reads the same in both.
const QString BASLIK = QStringLiteral("CARİ HESAP EKSTRESİ");
const QString DEVIR = QStringLiteral("Önceki dönemden devir");
// %2 occurs twice on purpose: one year argument fills both ends of the period, so 2024 gives
// 01.01.2024 – 31.12.2024.
const QString DONEM = QStringLiteral("VKN/TCKN: %1 · Dönem: 01.01.%2 – 31.12.%2");

// Names, notes and office titles are free text; unescaped, a "<" or "&" in them would be read as
// markup and break the page.
QString kacis(const QString& s) { return s.toHtmlEscaped(); }

// Blank for anything under half a kuruş, so a fee row shows an empty credit cell instead of 0,00.
// The cut-off looks at the magnitude, so a negative amount of 0.005 or more is still printed.
QString tutar_hucresi(double x) { return std::abs(x) < 0.005 ? QString() : altyapi::para(x); }

} // namespace

// Gathers the rows in three passes (carry-over, fees, collections), sorts them, and fills in the
// running balance last, because a balance means something only in the final order. Until then each
// row carries 0.0 as its balance.
QList<EkstreSatiri> ekstre_satirlari(const Json& f, int yil, const QDate& simdi) {
    // A row with its rank among rows of the same date; the rank serves the sort and is dropped
    // from the result.
    struct Sirali {
        EkstreSatiri s;
        int tur = 0;  // 0 carry-over, 1 fee, 2 collection
    };
    QList<Sirali> l;
    // Padded to four digits because the dates are compared as text further down, which follows the
    // calendar only at a fixed width.
    const QString y = QStringLiteral("%1").arg(yil, 4, 10, QChar(u'0'));
    const double d = devir(f, yil, simdi);
    // The sign picks the column: a carry-over of -150 becomes a credit of 150, so neither column
    // ever holds a negative carry-over. One that is practically zero gets no row.
    if (std::abs(d) > 0.004)
        l << Sirali{EkstreSatiri{y + QStringLiteral("-01-01"), DEVIR, d > 0 ? d : 0.0, d < 0 ? -d : 0.0, 0.0}, 0};
    const std::array<double, 12> ucret = ay_ucretleri(f, yil);
    // Months that have not accrued yet get no row. The array has 12 entries, so this relies on
    // islemis_ay returning at most 12.
    for (int ay = 1; ay <= islemis_ay(yil, simdi); ++ay) {
        if (ucret[ay - 1] <= 0.004) continue;
        // The fee falls on the first of its month: month 3 of 2024 gives "2024-03-01". The
        // footnote of the rich-text version tells the reader so.
        const QString tarih = QStringLiteral("%1-%2-01").arg(y).arg(ay, 2, 10, QChar(u'0'));
        const QString aciklama = QStringLiteral("%1 %2 muhasebe ücreti").arg(beyanname_takip::ay_adi(ay), QString::number(yil));
        l << Sirali{EkstreSatiri{tarih, aciklama, altyapi::yuvarla2(ucret[ay - 1]), 0.0, 0.0}, 1};
    }
    for (const Json& t : tahsilatlar(f, yil)) {
        const QString tur = metin(t, "tur");
        // A kind with no entry in the table is shown by its stored key, so the row still says
        // something.
        const auto it = TUR_ADI().find(tur);
        QString aciklama = QStringLiteral("Tahsilat — %1").arg(it == TUR_ADI().end() ? tur : it->second);
        if (const QString not_ = metin(t, "aciklama"); !not_.isEmpty()) aciklama += QStringLiteral(" · ") + not_;
        l << Sirali{EkstreSatiri{metin(t, "tarih"), aciklama, 0.0, altyapi::yuvarla2(tutar(json_al(t, "tutar"))), 0.0}, 2};
    }
    // ISO dates sort correctly as text. On one day the carry-over comes first, then the fee, then
    // collections, so on 1 January a payment is set against a debt already listed. The stable sort
    // leaves collections of the same day in the order tahsilatlar gave them.
    std::stable_sort(l.begin(), l.end(), [](const Sirali& a, const Sirali& b) {
        if (a.s.tarih != b.s.tarih) return a.s.tarih < b.s.tarih;
        return a.tur < b.tur;
    });
    QList<EkstreSatiri> sonuc;
    double bakiye = 0.0;
    for (Sirali& x : l) {
        // Rounded at each row so binary fractions do not pile up. Carry-over 100, fee 500 and
        // collection 300 give 100, 600, 300.
        bakiye = altyapi::yuvarla2(bakiye + x.s.borc - x.s.alacak);
        x.s.bakiye = bakiye;
        sonuc << x.s;
    }
    return sonuc;
}

// Lays out rows already computed by ekstre_satirlari; it neither sorts nor recalculates balances,
// only totals the two columns. `buro` may be empty, and `tarih` is the issue date printed at the
// top right.
QString ekstre_html(const QString& ad, const QString& kimlik, int yil, const QList<EkstreSatiri>& satirlar,
                    const QString& buro, const QString& tarih) {
    altyapi::KurusToplami borc, alacak;
    for (const EkstreSatiri& s : satirlar) {
        borc += s.borc;
        alacak += s.alacak;
    }
    // The carry-over is itself a row, so debit minus credit already includes it: 1100 against 300
    // closes at 800.
    altyapi::KurusToplami fark = borc;
    fark -= alacak.tl();
    const double kapanis = fark.tl();
    // The wording carries the sign, which is why the amount in the closing line is printed as an
    // absolute value.
    const QString durum = kapanis > 0.004    ? QStringLiteral("Borç bakiyesi")
                          : kapanis < -0.004 ? QStringLiteral("Alacak bakiyesi")
                                             : QStringLiteral("Bakiye");
    const QString hucre = QStringLiteral("border-bottom:1px solid #c8d1da; padding:5px 6px;");
    QString h;
    h += QStringLiteral("<html><body style=\"font-family:'Segoe UI',Arial; font-size:10pt; color:#1f2933;\">");
    // The texts go into one arg call, which substitutes them in a single pass; a "%2" inside an
    // office name is therefore not taken for a placeholder. Without an office name the left side
    // shows a general title and the right side stays blank.
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>"
                        "<div style=\"font-size:15pt; font-weight:bold;\">%1</div>"
                        "<div style=\"color:#5c7080;\">%2</div></td>"
                        "<td align=\"right\" style=\"color:#5c7080;\">%3<br/>Düzenleme: %4</td></tr></table>")
             .arg(BASLIK, kacis(buro.isEmpty() ? QStringLiteral("Muhasebe Bürosu") : buro), kacis(buro),
                  kacis(_tr_tarih(tarih)));
    h += QStringLiteral("<p style=\"margin-top:14px;\"><b>%1</b><br/>%2</p>")
             .arg(kacis(ad), kacis(DONEM.arg(kimlik, QString::number(yil))));
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" style=\"border-collapse:collapse;\">");
    const QString bas = QStringLiteral("background-color:#eef2f6; padding:6px;");
    h += QStringLiteral("<tr><th align=\"left\" style=\"%1\">Tarih</th><th align=\"left\" style=\"%1\">Açıklama</th>"
                        "<th align=\"right\" style=\"%1\">Borç</th><th align=\"right\" style=\"%1\">Alacak</th>"
                        "<th align=\"right\" style=\"%1\">Bakiye</th></tr>")
             .arg(bas);
    // The totals row still follows, with zeros.
    if (satirlar.isEmpty())
        h += QStringLiteral("<tr><td colspan=\"5\" style=\"%1\">Bu yıl için hareket yok.</td></tr>").arg(hucre);
    // Debit and credit go through tutar_hucresi and may be blank; the balance is printed even at
    // zero, since a settled account is information.
    for (const EkstreSatiri& s : satirlar)
        h += QStringLiteral("<tr><td style=\"%1\">%2</td><td style=\"%1\">%3</td><td align=\"right\" style=\"%1\">%4</td>"
                            "<td align=\"right\" style=\"%1\">%5</td><td align=\"right\" style=\"%1\">%6</td></tr>")
                 .arg(hucre, kacis(_tr_tarih(s.tarih)), kacis(s.aciklama), tutar_hucresi(s.borc), tutar_hucresi(s.alacak),
                      altyapi::para(s.bakiye));
    // The balance cell stays empty here, as the closing figure has its own line under the table.
    h += QStringLiteral("<tr><td style=\"%1\"></td><td style=\"%1\"><b>TOPLAM</b></td>"
                        "<td align=\"right\" style=\"%1\"><b>%2</b></td><td align=\"right\" style=\"%1\"><b>%3</b></td>"
                        "<td style=\"%1\"></td></tr></table>")
             .arg(bas, altyapi::para_tl(borc.tl()), altyapi::para_tl(alacak.tl()));
    h += QStringLiteral("<p style=\"margin-top:14px; font-size:12pt; font-weight:bold;\">%1: %2</p>")
             .arg(durum, altyapi::para_tl(std::abs(kapanis)));
    h += QStringLiteral("<p style=\"color:#5c7080; font-size:8pt;\">Tutarlar TL'dir. Ücret, ait olduğu ayın ilk günü "
                        "borç yazılmıştır.</p></body></html>");
    return h;
}

// Writes the same rows as ekstre_html into one sheet, saves it at `yol` and hands that path back.
// Here the closing balance sits in the totals row, with its sign.
QString ekstre_excel(const QString& ad, const QString& kimlik, int yil, const QList<EkstreSatiri>& satirlar,
                     const QString& yol, const QString& buro) {
    using altyapi::HucreDegeri;
    using altyapi::HucreStili;
    altyapi::XlsxYazici x;
    const int s = x.sayfa_ekle(QStringLiteral("Cari Ekstre %1").arg(yil));
    // Empty text without a style writes no cell at all, while empty text with a style writes a
    // blank cell so fill and format still show. The style is taken by value, so the change made
    // below stays with this one cell.
    auto metin_yaz = [&](int satir, int sutun, const QString& m, HucreStili st = {}) {
        if (m.isEmpty()) {
            if (!st.bos_mu()) x.yaz(s, satir, sutun, HucreDegeri(), st);
            return;
        }
        // Text beginning with "=" is marked with the quote prefix so that a spreadsheet keeps it
        // as text and does not read it as a formula.
        if (m.startsWith(u'=')) st.tirnak_oneki = true;
        x.yaz(s, satir, sutun, HucreDegeri::metin(m), st);
    };
    HucreStili kalin;
    kalin.kalin = true;
    HucreStili baslik = kalin;
    baslik.boyut = 14;
    // The next row to write. The table has no fixed position: with an office name the column
    // headings land on row 6, without one on row 5.
    int r = 1;
    metin_yaz(r++, 1, BASLIK, baslik);
    if (!buro.isEmpty()) metin_yaz(r++, 1, buro);
    metin_yaz(r++, 1, ad, kalin);
    metin_yaz(r++, 1, DONEM.arg(kimlik, QString::number(yil)));
    ++r;
    HucreStili dolgulu = kalin;
    dolgulu.dolgu = QStringLiteral("EEF2F6");
    const QStringList basliklar{QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Borç"),
                                QStringLiteral("Alacak"), QStringLiteral("Bakiye")};
    for (int i = 0; i < basliklar.size(); ++i) metin_yaz(r, i + 1, basliklar[i], dolgulu);
    // Kept because the frozen pane at the end depends on where the headings landed.
    const int baslik_satiri = r++;
    HucreStili tarih_stili;
    tarih_stili.sayi_bicimi = QStringLiteral("DD.MM.YYYY");
    HucreStili tutar_stili;
    tutar_stili.sayi_bicimi = QStringLiteral("#,##0.00");
    tutar_stili.yatay = altyapi::YatayHizalama::Sag;
    // Lays the number format and right alignment over the style passed in, so the totals row keeps
    // its bold face and fill. With `bos_ise_yok` a zero becomes a blank cell.
    auto tutar_yaz = [&](int satir, int sutun, double t, bool bos_ise_yok, HucreStili st) {
        st.sayi_bicimi = tutar_stili.sayi_bicimi;
        st.yatay = tutar_stili.yatay;
        if (bos_ise_yok && std::abs(t) < 0.005) x.yaz(s, satir, sutun, HucreDegeri(), st);
        else x.yaz(s, satir, sutun, HucreDegeri::sayi(t), st);
    };
    altyapi::KurusToplami borc, alacak;
    for (const EkstreSatiri& e : satirlar) {
        // Written as a real date so the column can be sorted and filtered; a text that does not
        // parse leaves a blank cell in the date format.
        const QDate d = QDate::fromString(e.tarih, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) x.yaz(s, r, 1, HucreDegeri::tarih(d), tarih_stili);
        else x.yaz(s, r, 1, HucreDegeri(), tarih_stili);
        metin_yaz(r, 2, e.aciklama);
        tutar_yaz(r, 3, e.borc, true, {});
        tutar_yaz(r, 4, e.alacak, true, {});
        tutar_yaz(r, 5, e.bakiye, false, {});
        borc += e.borc;
        alacak += e.alacak;
        ++r;
    }
    HucreStili toplam = dolgulu;
    HucreStili toplam_tarih = toplam;
    toplam_tarih.sayi_bicimi = tarih_stili.sayi_bicimi;
    x.yaz(s, r, 1, HucreDegeri(), toplam_tarih);
    metin_yaz(r, 2, QStringLiteral("TOPLAM"), toplam);
    altyapi::KurusToplami fark = borc;
    fark -= alacak.tl();
    tutar_yaz(r, 3, borc.tl(), false, toplam);
    tutar_yaz(r, 4, alacak.tl(), false, toplam);
    tutar_yaz(r, 5, fark.tl(), false, toplam);
    const double genislik[] = {12, 48, 15, 15, 15};
    for (int i = 0; i < 5; ++i) x.sutun_genisligi(s, i + 1, genislik[i]);
    // The pane starts at the first data row, so everything above it stays in view: headings on row
    // 6 give "A7".
    x.donmus_bolme(s, QStringLiteral("A%1").arg(baslik_satiri + 1));
    beyanname_takip::ic::kitap_kaydet(x, yol);
    return yol;
}

} // namespace cekirdek::musteri_cari
