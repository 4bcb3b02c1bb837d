// The expenses tab's rules that need no widget: the correction window's fields, the check of
// a text typed into a CSV line's cell, and the state and result lines with the button states.
#include "Arayuz/belge/sekme_isletme.h"

#include "Altyapi/para.h"
#include "Altyapi/xlsx_hucre.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/belge/isletme_ogren.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/fatura/fatura_excel.h"

namespace arayuz::sekme_isletme {

namespace fe = cekirdek::fatura_excel;

namespace {

const QString TUTAR_OKUNAMADI = QStringLiteral("Tutar okunamadı (0,00) — belge toplamını girin.");

std::optional<double> tr_sayi(const QString& metin) {
    return fe::sayi_coz(altyapi::HucreDegeri::metin(metin.trimmed()), QStringLiteral("tr"));
}

} // namespace

std::variant<Json, QString> gider_duzeltme_alanlari(const GiderDuzeltmeGirdisi& g) {
    double brut = 0;
    if (!g.toplam.trimmed().isEmpty()) {
        const std::optional<double> t = tr_sayi(g.toplam);
        if (!t || !std::isfinite(*t)) return TUTAR_OKUNAMADI;
        brut = altyapi::yuvarla2(*t);
    }
    Json kdv = Json::array();
    for (const QString& parca : g.kirilim.split(QLatin1Char(';'))) {
        const qsizetype esit = parca.indexOf(QLatin1Char('='));
        if (esit < 0) continue;
        const std::optional<double> oran = cekirdek::isletme_ogren::oran_coz(Json(parca.left(esit).trimmed().toStdString()));
        const std::optional<double> tutar = tr_sayi(parca.mid(esit + 1));
        if (!oran || !tutar || !std::isfinite(*tutar)) continue;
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
        return sorun;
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
