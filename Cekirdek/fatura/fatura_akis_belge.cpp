/*
 * Derives a short matching key from a counterparty title and rewrites a single cell of a company's
 * VAT matrix. The two functions share no state. The cell write takes the current matrix from
 * `kdv_tanimlari`, builds a new row list without the old cell and hands the whole list to
 * `kdv_tanim_yaz`.
 */
#include "Cekirdek/fatura/fatura_akis_belge.h"

#include "Banka_Aktarim/hesap_plani.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_akis_ic.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QSet>
#include <QStringList>

namespace cekirdek::fatura_akis {

QString unvan_anahtari(const QString& unvan, int en_cok) {
    const QSet<QString> eleme = banka_aktarim::eleme_kumesi(_genel_kurallar());
    QStringList sozler;
    for (const QString& s : banka_aktarim::kelimele(unvan)) {
        if (sozler.size() >= en_cok) break;
        if (s.size() < 3 || eleme.contains(s)) continue;
        bool rakam = true;
        for (const QChar c : s)
            if (!c.isDigit()) {
                rakam = false;
                break;
            }
        if (!rakam) sozler << s;
    }
    if (!sozler.isEmpty()) return sozler.join(u' ');
    return unvan.trimmed().left(30);
}

QString kdv_hucresi_yaz(const QString& firma, const Json& oran, const QString& tur, const QString& kod) {
    const std::optional<double> o = _oran_anahtari(oran);
    if (!o) throw DegerHatasi(QStringLiteral("KDV oranı sayı olmalı: %1").arg(_temsil(oran)));
    const QString t = tur.trimmed();
    const QString k = kod.trimmed();
    QList<Json> satirlar;
    for (const Json& h : kdv_tanimlari(firma)) {
        const std::optional<double> ho = _oran_anahtari(fis_ortak::json_al(h, "oran"));
        // The 0.005 tolerance treats rates that agree to two decimals as the same cell. A stored
        // row whose own rate cannot be read does not match and is kept.
        if (ho && std::abs(*ho - *o) < 0.005 && fis_ortak::json_metin(fis_ortak::json_al(h, "tur")).trimmed() == t) continue;
        satirlar.append(h);
    }
    if (!k.isEmpty()) satirlar.append(Json{{"oran", *o}, {"tur", t.toStdString()}, {"hesap", Json{{"kod", k.toStdString()}, {"ad", ""}}}});
    return kdv_tanim_yaz(firma, satirlar);
}

} // namespace cekirdek::fatura_akis
