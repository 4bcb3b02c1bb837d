// The expenses tab's rules that need no widget: the correction window's fields, the check of
// a text typed into a CSV line's cell, and the state and result lines with the button states.
#include "Arayuz/belge/sekme_isletme.h"

#include "Altyapi/para.h"
#include "Altyapi/xlsx_hucre.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/belge/isletme_ogren.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/fatura/fatura_excel.h"

#include <QRegularExpression>

namespace arayuz::sekme_isletme {

namespace fe = cekirdek::fatura_excel;

namespace {

// A typed total that is no amount is named as typed, never as 0,00.
const QString TUTAR_OKUNAMADI = QStringLiteral("Tutar okunamadı (%1) — belge toplamını girin.");

const QString KDV_SATIRI_ANLASILAMADI = QStringLiteral("KDV satırı anlaşılamadı: %1 — oran=KDV tutarı yazın (ör. 20=150,00).");

// A typed VAT rate: a number from 0 to 100 with at most two decimals after "," or ".", with or
// without "%" before or after it ("20", "%20", "1,5").
std::optional<double> yazilan_oran(const QString& metin) {
    static const QRegularExpression kalip(QStringLiteral("^%?\\s*([0-9]{1,3})(?:[.,]([0-9]{1,2}))?\\s*%?$"));
    const QRegularExpressionMatch m = kalip.match(metin.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const double d = QString(m.captured(1) + u'.' + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2))).toDouble();
    if (d > 100) return std::nullopt;
    return d;
}

std::optional<double> tr_sayi(const QString& metin) {
    return fe::sayi_coz(altyapi::HucreDegeri::metin(metin.trimmed()), QStringLiteral("tr"));
}

} // namespace

std::variant<Json, QString> gider_duzeltme_alanlari(const GiderDuzeltmeGirdisi& g, QString* alan) {
    const auto red = [&](const char* hangi, const QString& cumle) -> std::variant<Json, QString> {
        if (alan) *alan = QString::fromLatin1(hangi);
        return cumle;
    };
    if (alan) alan->clear();
    double brut = 0;
    if (const QString t = g.toplam.trimmed(); !t.isEmpty()) {
        // Typed by a person: read strictly, so that "1.2.3" is refused and never stored as 123,00.
        const std::optional<double> d = altyapi::yazilan_tutar(t);
        if (!d) return red("toplam", TUTAR_OKUNAMADI.arg(t.size() > 40 ? t.left(39) + QChar(0x2026) : t));
        if (*d < 0)
            return red("toplam", QStringLiteral("Toplam eksi olamaz (%1) — belgenin KDV dahil toplamını işaretsiz yazın.").arg(t));
        brut = altyapi::yuvarla2(*d);
    }
    Json kdv = Json::array();
    for (const QString& ham : g.kirilim.split(QLatin1Char(';'))) {
        const QString parca = ham.trimmed();
        if (parca.isEmpty()) continue;
        // Every pair is a rate, "=" and an amount; a pair that does not read refuses the save, so
        // that a typed VAT is never dropped and the expense stored as VAT-free.
        const qsizetype esit = parca.indexOf(QLatin1Char('='));
        const std::optional<double> oran = esit < 0 ? std::nullopt : yazilan_oran(parca.left(esit));
        const std::optional<double> tutar = esit < 0 ? std::nullopt : altyapi::yazilan_tutar(parca.mid(esit + 1));
        if (!oran || !tutar || *tutar < 0) return red("kirilim", KDV_SATIRI_ANLASILAMADI.arg(parca));
        kdv.push_back(Json{{"oran", *oran}, {"kdv", altyapi::yuvarla2(*tutar)}});
    }
    QString vkn;
    for (const QChar c : g.vkn)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) vkn += c;
    const QString ilk_kelime = g.tarih.trimmed().section(QLatin1Char(' '), 0, 0);
    const QString tarih = ilk_kelime.isEmpty() ? QString() : fe::tarih_coz(altyapi::HucreDegeri::metin(ilk_kelime));
    // A typed day the calendar lacks is said so, never stored as no day.
    if (QString sorun; !ilk_kelime.isEmpty() && !altyapi::yazilan_tarih(ilk_kelime, &sorun) &&
                       sorun.endsWith(QStringLiteral(" diye bir gün yok")))
        return red("tarih", sorun);
    Json a = Json::object();
    a["tarih"] = tarih.toStdString();
    a["belge_no"] = g.belge_no.trimmed().toStdString();
    a["satici"] = g.satici.trimmed().toStdString();
    a["vkn"] = vkn.toStdString();
    a["brut"] = brut;
    a["kdv"] = std::move(kdv);
    return a;
}

const QStringList& CSV_TUTAR_SUTUNLARI() {
    static const QStringList l{QStringLiteral("TUTAR"), QStringLiteral("KDV TUTARI"), QStringLiteral("TOPLAM TUTAR"),
                               QStringLiteral("KREDİLİ TUTAR")};
    return l;
}

CsvHucreDenetimi csv_hucre_denetimi(const QString& baslik, const QString& metin) {
    const QString t = metin.trimmed();
    if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')))
        return {{}, QStringLiteral("Hücreye ';' ya da satır sonu yazılamaz — Velon satırı sütunlarına yanlış böler.")};
    if (!CSV_TUTAR_SUTUNLARI().contains(baslik) || t.isEmpty()) return {t, {}};
    const std::optional<double> v = tr_sayi(t);
    if (!v || !std::isfinite(*v)) return {{}, QStringLiteral("'%1' bir tutar değil — ör. 1234,56").arg(t)};
    return {cekirdek::isletme_z::tutar_metni(altyapi::yuvarla2(*v)), {}};
}

GiderDurum gider_durumu(const GiderGirdi& g) {
    GiderDurum d;
    d.ogrenilen = !g.ogrenme.isEmpty();
    if (!g.gider_ogrenildi)
        d.not_satiri = (g.ogrenme.isEmpty() ? QString() : g.ogrenme + QStringLiteral(" — ")) +
                       QStringLiteral("Sıradaki adım: 'Velon'dan Öğren' — firmanın Velon'daki GİDER fişleri öğrenilmeden CSV "
                                      "doldurulamaz (kategori, belge türü, kayıt alt türü oradan gelir).");
    else if (g.kayit == 0)
        d.not_satiri = QStringLiteral("%1. Sıradaki adım: 'Belge Ekle…'.").arg(g.ogrenme);
    else
        d.not_satiri = QStringLiteral("%1 kayıttan %2 tanesi hazır  ·  %3").arg(QString::number(g.kayit), QString::number(g.hazir), g.ogrenme);
    // What waits beside the pool is said: the production stores it first and refuses while it waits.
    if (g.taslak_bozuk)
        d.not_satiri += QStringLiteral("  ·  Bekleyen belgelerin dosyası bozuk (%1 okunabildi) — <a href=\"kurtar\">Kurtarılanları "
                                       "Kaydet</a>")
                            .arg(g.taslak);
    else if (g.taslak > 0)
        d.not_satiri += QStringLiteral("  ·  %1 okunan belge taslak olarak bekliyor — %2").arg(QString::number(g.taslak), g.taslak_nedeni);
    d.uret = g.gider_ogrenildi && g.hazir > 0;
    d.kayit_dugmeleri = g.kayit > 0;
    const KayitDugmeMetinleri m = kayit_dugme_metinleri(g.kayit, g.hazir, g.secili);
    d.hepsi_tikli = m.hepsi_tikli;
    d.hepsini_sil_metni = m.tumunu_sil;
    d.tikle_metni = m.tumu_tikle;
    d.sil_metni = m.kayit_sil;
    d.dosya = g.dosya;
    d.velon_birincil = g.dosya && g.kayit > 0;
    if (g.dosya) {
        d.sonuc_satiri = QStringLiteral("%1 satır · net %2 · KDV %3 · brüt %4 · iç denetim %5   —   %6")
                             .arg(g.satir)
                             .arg(bicim::para(g.net), bicim::para(g.kdv), bicim::para(g.brut),
                                  g.denetim == 0 ? QStringLiteral("temiz") : QStringLiteral("%1 sorun").arg(g.denetim),
                                  sonuc_sonu(g.aktarim_notu, g.kayit));
    } else {
        d.sonuc_satiri = CSV_YOK;
    }
    return d;
}

} // namespace arayuz::sekme_isletme
