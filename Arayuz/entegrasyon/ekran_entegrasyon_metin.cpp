/*
 * Turns the pool and figures taken from it into the texts of the board: cells, tooltips, column
 * headers and notes. `_kaynak_metni` walks the chosen sources of one company and gathers a
 * `SatirOzeti`; the source and invoice texts are then made from that summary without going back to
 * the pool. The withholding, period and note texts work from plain counts and labels. Nothing here
 * touches a widget or changes the pool.
 */
#include "Arayuz/entegrasyon/ekran_entegrasyon_metin.h"

#include "Cekirdek/entegrasyon/entegrasyon.h"

#include <QStringList>

namespace arayuz::entegrasyon {

namespace en = cekirdek::entegrasyon;
using altyapi::Json;

namespace {

// Returns a reference, either into `havuz` or to the static null value, so it must not be kept
// beyond a change of the pool. Any missing or mistyped level gives the null value, which callers
// detect with is_object().
const Json& kayit(const Json& havuz, const QString& sid, const QString& kod) {
    static const Json bos;
    if (!havuz.is_object() || !havuz.contains("sonuc") || !havuz["sonuc"].is_object()) return bos;
    const auto f = havuz["sonuc"].find(sid.toStdString());
    if (f == havuz["sonuc"].end() || !f->is_object()) return bos;
    const auto k = f->find(kod.toStdString());
    return k == f->end() ? bos : *k;
}

int sayi(const Json& j, const char* ad) {
    if (!j.is_object()) return 0;
    const auto it = j.find(ad);
    return it != j.end() && it->is_number() ? it->get<int>() : 0;
}

} // namespace

SatirOzeti _kaynak_metni(const Json& havuz, const QString& sid) {
    SatirOzeti s;
    QStringList parcalar, bloklar;
    for (const QString& kod : en::secim(havuz, sid)) {
        const en::Hucre h = en::hucre(havuz, sid, kod);
        const Json& k = kayit(havuz, sid, kod);
        // A waiting source has no text of its own and ends up as "·" in the cell.
        QString metin = h.durum == en::BEKLIYOR ? QString() : h.metin;
        if (h.durum == en::HATA) {
            // A failed source shows the number of documents it still has on record instead of the
            // error: 12 stored give "12", none gives "·". The failure itself is counted in `hata`,
            // which makes `kaynak_ipucu` add its pointer to the report.
            const int eski = k.is_object() && k.contains("belgeler") && k["belgeler"].is_array() ? int(k["belgeler"].size()) : 0;
            metin = eski ? QString::number(eski) : QString();
            ++s.hata;
        }
        const QString ad = en::kaynak_adi(kod);
        parcalar << QStringLiteral("%1 %2").arg(ad, metin.isEmpty() ? QStringLiteral("·") : metin);
        bloklar << ad + QLatin1Char('\n') + h.ipucu;
        s.yeni += sayi(k, "kaydedilen");
        if (k.is_object() && k.contains("zaman") && k["zaman"].is_string()) {
            const QString z = QString::fromStdString(k["zaman"].get<std::string>());
            // Compared as text, which finds the latest time because the stamps start with
            // yyyy-MM-dd, as `son_sorgu_uyar` reads them.
            if (z > s.zaman) s.zaman = z;
        }
    }
    // The invoice count comes from the merged list, not from adding up the sources, so the numbers
    // in the source cell can total more than `belge`.
    const en::Belgeler b = en::firma_belgeleri(havuz, sid);
    s.belgeler = b.belgeler;
    s.belge = int(b.belgeler.size());
    s.elenen = b.birlesen;
    if (s.elenen) bloklar << QStringLiteral("%1 fatura birden çok kaynakta vardı — bir kez sayıldı.").arg(s.elenen);
    s.kaynak = parcalar.join(QStringLiteral(" · "));
    s.ipucu = bloklar.join(QStringLiteral("\n\n"));
    return s;
}

bool son_sorgu_uyar(const QString& zaman, std::optional<int> gun, const QDate& bugun_) {
    if (!gun) return true;
    const QDate bugun = bugun_.isValid() ? bugun_ : QDate::currentDate();
    const QDate t = QDate::fromString(zaman.left(10), QStringLiteral("yyyy-MM-dd"));
    // Must come before the general negative case: -1 keeps only rows without a readable date,
    // while the next line would also let in rows older than one day.
    if (*gun == -1) return !t.isValid();
    // A negative value asks for rows not queried for that many days, undated ones included. With
    // -30, a query 31 days ago fits and one 30 days ago does not.
    if (*gun < 0) return !t.isValid() || t.daysTo(bugun) > -*gun;
    if (!t.isValid()) return false;
    const qint64 fark = t.daysTo(bugun);
    // Both ends count: with 7, a query today or 7 days ago fits, one 8 days ago does not, and
    // neither does a date in the future.
    return fark >= 0 && fark <= *gun;
}

QString kaynak_ipucu(const SatirOzeti& s) {
    if (!s.hata) return s.ipucu;
    return s.ipucu + QStringLiteral("\n\nHata ve sayıların ayrıntısı: firma raporu › Özet (çift tık).");
}

QString zaman_metni(const QString& zaman) {
    const QString z = en::_zaman_tr(zaman);
    return z.isEmpty() ? QStringLiteral("—") : z;
}

QString fatura_metni(const SatirOzeti& s) {
    // Tested before the total, so new records show even beside a zero: 12 and 3 give "12 (+3)", 0
    // and 3 give "0 (+3)".
    if (s.yeni) return QStringLiteral("%1 (+%2)").arg(QString::number(s.belge), QString::number(s.yeni));
    return s.belge ? QString::number(s.belge) : QStringLiteral("—");
}

QString fatura_ipucu(const SatirOzeti& s) {
    QString t = QStringLiteral("Velon'daki tekil fatura sayısı (seçili kaynaklar, son sorgu aralığı)");
    if (s.yeni) t += QStringLiteral(" · son sorguda %1 yeni kaydedildi").arg(s.yeni);
    if (s.elenen) t += QStringLiteral(" · %1 fatura birden çok kaynakta vardı, bir kez sayıldı").arg(s.elenen);
    return t;
}

QString tevkifat_metni(int adet) { return adet ? QStringLiteral("%1 fatura").arg(adet) : QStringLiteral("—"); }

QString tevkifat_ipucu(int adet) {
    if (!adet) return {};
    return QStringLiteral("%1 tevkifatlı alış faturası — KDV2 beyannamesi verilecek. Liste firma raporunun 'Tevkifatlı Faturalar' "
                          "sekmesinde (firma adına çift tık).")
        .arg(adet);
}

QString donem_kisa_metni(const QString& veri, const QString& etiket) {
    // Decided by the box's data value, not its label, so "every date" is recognised however the
    // label is worded.
    if (veri.isEmpty()) return QStringLiteral("tüm tarihler");
    const qsizetype i = etiket.indexOf(QStringLiteral(" ("));
    return i < 0 ? etiket : etiket.left(i);
}

QString tevkifat_basligi(const QString& donem_kisa, bool suzgec) {
    return QStringLiteral("ALIŞ TEVKİFAT · %1  %2").arg(donem_kisa, suzgec ? QStringLiteral("▼") : QStringLiteral("▾"));
}

QString tevkifat_baslik_ipucu(const QString& donem_etiketi) {
    return QStringLiteral("Tevkifatlı ALIŞ faturası sayısı (KDV2 beyannamesi verilecek firmalar) — %1.\nTıklayın: süzgeç ve dönem.")
        .arg(donem_etiketi);
}

QString son_sorgu_basligi(bool etkin) { return QStringLiteral("SON SORGU %1").arg(etkin ? QStringLiteral("▼") : QStringLiteral("▾")); }

QString kapsam_eki(int tikli, int toplam) {
    // Ticks win over the total, the same order in which `sorgu_hedefleri` picks targets: 3 ticked
    // of 20 gives " (3 tikli)", none ticked " (tümü 20)", and an empty board no suffix.
    if (tikli > 0) return QStringLiteral(" (%1 tikli)").arg(tikli);
    if (toplam > 0) return QStringLiteral(" (tümü %1)").arg(toplam);
    return {};
}

QString alt_not(int gorunen, int toplam, int gizli) {
    QString s = QStringLiteral("%1 / %2 eklenen firma").arg(QString::number(gorunen), QString::number(toplam));
    if (gizli) s += QStringLiteral(" · %1 gizli (Firma Ekle / Düzenle › 'Gizlenenleri de göster')").arg(gizli);
    return s;
}

QString bos_not(int program_firmasi) {
    if (program_firmasi > 0)
        return QStringLiteral("Firma Yönetimi'nde %1 firmanız var, burada henüz yok — 'Firma Ekle / Düzenle…' ile kaynaklarını seçin.")
            .arg(program_firmasi);
    return QStringLiteral("Henüz firma eklenmedi — 'Firma Ekle / Düzenle…' ile sorgulanacak firmaları ve kaynaklarını seçin.");
}

} // namespace arayuz::entegrasyon
