#include "Arayuz/cari/odeme_bildirimi.h"
#include "Altyapi/para.h"

#include "Arayuz/cari/cari_cikti.h"
#include "Arayuz/ortak/bicim.h"

#include <QStringList>

#include <optional>

namespace arayuz::cari {

namespace mc = cekirdek::musteri_cari;

namespace {

// The document's colours.
constexpr char KOYU[] = "#0c2740";
constexpr char ACIK[] = "#eef3f8";
constexpr char CIZGI[] = "#d5dde6";
constexpr char SOLUK[] = "#5c7080";
constexpr char VADE[] = "#9a6700";
constexpr char BASLIK_SOLUK[] = "#b9c7d6";
constexpr char GOVDE[] = "#1f2933";

const QString NBSP3 = QStringLiteral("&nbsp;&nbsp;&nbsp;");

QString e(const QString& s) { return s.toHtmlEscaped(); }

// A section's heading with its total; without one (`tutar` empty) the amount cell stays blank.
QString bolum_basligi(const QString& ad, std::optional<double> tutar) {
    const QString stil = QStringLiteral("padding:12px 10px 6px 10px; border-bottom:2px solid %1; font-size:11pt; "
                                        "font-weight:bold; color:%1;").arg(QLatin1String(KOYU));
    return QStringLiteral("<tr><td colspan=\"2\" style=\"%1\">%2</td><td align=\"right\" valign=\"bottom\" style=\"%1 white-space:nowrap;\">%3</td></tr>")
        .arg(stil, e(ad), tutar ? altyapi::para_tl(*tutar) : QStringLiteral("&nbsp;"));
}

QString kalem(const QString& ad, const QString& vade_iso, double tutar) {
    const QString alt = QStringLiteral("border-bottom:1px solid %1;").arg(QLatin1String(CIZGI));
    return QStringLiteral("<tr><td style=\"padding:7px 10px; %1\">%2%3</td>"
                          "<td align=\"center\" style=\"padding:7px 6px; color:%4; %1\">%5</td>"
                          "<td align=\"right\" style=\"padding:7px 10px; white-space:nowrap; %1\">%6</td></tr>")
        .arg(alt, NBSP3, e(ad), QLatin1String(SOLUK), e(mc::_tr_tarih(vade_iso)), altyapi::para_tl(tutar));
}

// An accrual whose amount is not known yet: its sentence across the row, no amount.
QString belirsiz_satir(const QString& metin) {
    return QStringLiteral("<tr><td colspan=\"3\" style=\"padding:7px 10px; color:%1; border-bottom:1px solid %2;\">%3%4</td></tr>")
        .arg(QLatin1String(VADE), QLatin1String(CIZGI), NBSP3, e(metin));
}

QString bilgi_satiri(const QString& bilgi) {
    return QStringLiteral("<tr><td colspan=\"3\" style=\"padding:8px 10px; font-size:9pt; color:%1;\">%2: "
                          "<span style=\"font-weight:bold; color:%3;\">%4</span></td></tr>")
        .arg(QLatin1String(SOLUK), e(mc::ODEME_BILGISI_ETIKET), QLatin1String(KOYU), e(bilgi));
}

QString duz_satir(const QString& metin, const QString& dolgu) {
    return QStringLiteral("<tr><td colspan=\"3\" style=\"padding:%1; color:%2;\">%3</td></tr>")
        .arg(dolgu, QLatin1String(SOLUK), metin);
}

void en_erken(QString& ilk, const mc::OdemeKarti& k) {
    for (const mc::VergiSatiri& s : mc::basilan_vergiler(k))
        if (!s.vade.isEmpty() && (ilk.isEmpty() || s.vade < ilk)) ilk = s.vade;
}

} // namespace

QString _kisa(const QString& ad) { return ad.simplified().split(QLatin1Char(' ')).mid(0, 2).join(QLatin1Char(' ')); }

QString odeme_belge_adi(const mc::OdemeKarti& kart, const altyapi::Json& veri, const QString& kimlik, const QString& ad) {
    if (!kart.grup) {
        const QString b = mc::belge_adi(veri, kimlik);
        return b.isEmpty() ? ad : b;
    }
    if (!kart.grup->grup_ad.trimmed().isEmpty()) return kart.grup->grup_ad.trimmed();
    QStringList l;
    for (const auto& [bolum, kk] : mc::odeme_bolumleri(ad, kart)) l << _kisa(bolum);
    return l.join(QStringLiteral(" · "));
}

QString odeme_dosya_adi(const QString& belge_adi, bool grup, int yil, int ay, const QString& uzanti) {
    return QStringLiteral("%1_%2_%3-%4.%5")
        .arg(_guvenli(belge_adi).left(40), grup ? QStringLiteral("Grup_Odeme") : QStringLiteral("Odeme"),
             QStringLiteral("%1").arg(yil, 4, 10, QLatin1Char('0')), QStringLiteral("%1").arg(ay, 2, 10, QLatin1Char('0')),
             uzanti);
}

namespace {

// The items of a single company's card, by section; the earliest due date into `ilk_vade`.
QString tek_firma_kalemleri(const mc::OdemeKarti& k, const BildirimGirdisi& g, QString& ilk_vade) {
    QString govde;
    en_erken(ilk_vade, k);
    bool bir_sey = false;
    const QList<mc::VergiSatiri> vergiler = mc::basilan_vergiler(k);
    const QStringList belirsiz = mc::belirsiz_tutar_satirlari(k);
    if (!vergiler.isEmpty() || !belirsiz.isEmpty()) {
        bir_sey = true;
        govde += bolum_basligi(mc::toplam_etiketi(QStringLiteral("Vergi ve SGK Ödemeleri"), !belirsiz.isEmpty()),
                               vergiler.isEmpty() ? std::nullopt : std::optional(k.vergi_toplam));
        for (const mc::VergiSatiri& s : vergiler) govde += kalem(s.ad, s.vade, s.tutar);
        for (const QString& b : belirsiz) govde += belirsiz_satir(b);
    }
    if (!k.diger.isEmpty()) {
        bir_sey = true;
        govde += bolum_basligi(QStringLiteral("Diğer Ödemeler"), k.diger_toplam);
        for (const mc::DigerOdeme& d : k.diger) govde += kalem(d.ad, {}, d.tutar);
    }
    const auto ucret = mc::muhasebe_satirlari(k);
    if (!ucret.isEmpty()) {
        bir_sey = true;
        govde += bolum_basligi(QStringLiteral("Muhasebe Ücreti"), k.muhasebe_toplam);
        for (const auto& [ad, t] : ucret) govde += kalem(ad, {}, t);
        if (!g.odeme_bilgisi.isEmpty()) govde += bilgi_satiri(g.odeme_bilgisi);
    }
    if (!bir_sey) govde += duz_satir(QStringLiteral("Ödenecek kalem yok."), QStringLiteral("8px 10px"));
    return govde;
}

// The items of a group card: one section per company, then the fee when it is paid together.
QString grup_kalemleri(const mc::OdemeKarti& k, const BildirimGirdisi& g, QString& ilk_vade) {
    QString govde;
    const mc::GrupKarti& gk = *k.grup;
    const bool toplu = mc::grup_toplu_mu(k);
    for (const auto& [bolum, kk] : mc::odeme_bolumleri(g.ad, k)) {
        en_erken(ilk_vade, kk);
        const auto [kalemler, t] = mc::grup_firma_kalemleri(kk, toplu);
        govde += bolum_basligi(mc::toplam_etiketi(bolum, mc::toplam_kismi(kk)), t);
        for (const mc::Kalem& x : kalemler) govde += x.tutarsiz ? belirsiz_satir(x.ad) : kalem(x.ad, x.vade, x.tutar);
        if (kalemler.isEmpty()) govde += duz_satir(NBSP3 + QStringLiteral("Ödeme yok."), QStringLiteral("6px 10px"));
    }
    if (toplu) {
        const auto [satirlar, t] = mc::grup_muhasebe(g.ad, k, true);
        govde += bolum_basligi(QStringLiteral("Muhasebe Ücreti"), t);
        for (const auto& [ad, tt] : satirlar) govde += kalem(ad, {}, tt);
    }
    if (qAbs(gk.grup_muhasebe) > 0.004 && !g.odeme_bilgisi.isEmpty()) govde += bilgi_satiri(g.odeme_bilgisi);
    return govde;
}

} // namespace

QString odeme_bildirimi_html(const mc::OdemeKarti& k, const BildirimGirdisi& g) {
    QString ilk_vade;
    const QString govde = k.grup ? grup_kalemleri(k, g, ilk_vade) : tek_firma_kalemleri(k, g, ilk_vade);
    const double toplam = k.grup ? k.grup->grup_genel : k.genel;
    const bool kismi = mc::toplam_kismi(k);

    const QString kimlik_etiketi = k.grup ? QString() : mc::kimlik_etiketi(g.kimlik);
    QString h;
    h += QStringLiteral("<html><body style=\"font-family:'Segoe UI', Arial; font-size:10pt; color:%1;\">").arg(QLatin1String(GOVDE));
    // Header band.
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" bgcolor=\"%1\" style=\"border-collapse:collapse;\"><tr>"
                        "<td bgcolor=\"%1\" style=\"padding:12px 14px;\"><span style=\"font-size:8.5pt; color:%2;\">%3</span><br>"
                        "<span style=\"font-size:15pt; font-weight:bold; color:#ffffff;\">ÖDEME BİLDİRİMİ</span></td>"
                        "<td align=\"right\" bgcolor=\"%1\" style=\"padding:12px 14px;\"><span style=\"font-size:8.5pt; color:%2;\">Düzenleme tarihi</span><br>"
                        "<span style=\"font-size:10pt; font-weight:bold; color:#ffffff;\">%4</span></td></tr></table>")
             .arg(QLatin1String(KOYU), QLatin1String(BASLIK_SOLUK), g.buro.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : e(g.buro),
                  g.bugun.toString(QStringLiteral("dd.MM.yyyy")));
    // Addressee.
    h += QStringLiteral("<p style=\"margin-top:14px; margin-left:2px; margin-right:2px; margin-bottom:4px;\">"
                        "<span style=\"font-size:8.5pt; color:%1;\">%2</span><br>"
                        "<span style=\"font-size:13pt; font-weight:bold;\">%3</span>%4</p>")
             .arg(QLatin1String(SOLUK), k.grup ? QStringLiteral("Grup şirketleri") : QStringLiteral("Mükellef"), e(g.belge_adi),
                  kimlik_etiketi.isEmpty()
                      ? QString()
                      : QStringLiteral("<br><span style=\"font-size:8.5pt; color:%1;\">%2</span>").arg(QLatin1String(SOLUK), e(kimlik_etiketi)));
    // Total band.
    QString vade_hucresi;
    if (!ilk_vade.isEmpty())
        vade_hucresi = QStringLiteral("<td align=\"right\" bgcolor=\"%4\" style=\"padding:12px 14px;\"><span style=\"font-size:9pt; color:%1;\">İLK SON ÖDEME TARİHİ</span><br>"
                                      "<span style=\"font-size:13pt; font-weight:bold; color:%2;\">%3</span></td>")
                           .arg(QLatin1String(SOLUK), QLatin1String(VADE), mc::_tr_tarih(ilk_vade), QLatin1String(ACIK));
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" bgcolor=\"%1\" style=\"margin-top:8px; border-collapse:collapse;\"><tr>"
                        "<td bgcolor=\"%1\" style=\"padding:12px 14px;\"><span style=\"font-size:9pt; color:%2;\">%6</span><br>"
                        "<span style=\"font-size:20pt; font-weight:bold; color:%3;\">%4</span></td>%5</tr></table>")
             .arg(QLatin1String(ACIK), QLatin1String(SOLUK), QLatin1String(KOYU), altyapi::para_tl(toplam), vade_hucresi,
                  mc::toplam_etiketi(QStringLiteral("ÖDENECEK TOPLAM TUTAR"), kismi));
    // Items.
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin-top:14px; border-collapse:collapse;\">"
                        "<tr style=\"font-size:8.5pt; color:%1;\"><td width=\"50%\" style=\"padding:4px 10px;\">ÖDEME KALEMİ</td>"
                        "<td align=\"center\" style=\"padding:4px 6px;\">SON ÖDEME</td><td align=\"right\" style=\"padding:4px 10px;\">TUTAR</td></tr>")
             .arg(QLatin1String(SOLUK));
    h += govde;
    h += QStringLiteral("<tr><td colspan=\"3\" style=\"font-size:3pt; padding:0px;\" height=\"4\">&nbsp;</td></tr>");
    h += QStringLiteral("<tr><td colspan=\"2\" bgcolor=\"%1\" style=\"padding:14px 12px; color:#ffffff; font-size:13pt; font-weight:bold;\">%3</td>"
                        "<td align=\"right\" bgcolor=\"%1\" style=\"padding:14px 12px; color:#ffffff; font-size:16pt; font-weight:bold; white-space:nowrap;\">%2</td></tr></table>")
             .arg(QLatin1String(KOYU), altyapi::para_tl(toplam), mc::toplam_etiketi(QStringLiteral("GENEL TOPLAM"), kismi));
    // Footer.
    h += QStringLiteral("<p style=\"margin-top:12px; font-size:8pt; color:%1;\">Vergi ve SGK tutarlarını son ödeme tarihine kadar bankanız ya da "
                        "internet bankacılığı üzerinden ödeyebilirsiniz; süresinde ödenmeyen tutarlara gecikme zammı uygulanır. "
                        "Muhasebe ücreti büromuza ödenir. Sorularınız için bize ulaşabilirsiniz.</p>")
             .arg(QLatin1String(SOLUK));
    h += QStringLiteral("</body></html>");
    return h;
}

} // namespace arayuz::cari
