/*
 * Builds a new workbook by passing each call on to an editor that exists only once the first sheet
 * has been added. Cells, widths and panes given before that are silently dropped, so sheets come
 * first. A failed sheet addition is remembered and returned when saving, so a caller can check for
 * it once, at the end.
 */
#include "Altyapi/xlsx_yazici.h"

namespace altyapi {

int XlsxYazici::sayfa_ekle(const QString& ad) {
    if (!d_) {
        auto y = XlsxDuzenleyici::yeni({ad});
        if (!y) {
            // Only the first error is kept; later ones don't replace it.
            if (!hata_) hata_ = y.hata();
            return -1;
        }
        d_.emplace(std::move(y).deger());
        return 0;
    }
    const auto i = d_->sayfa_ekle(ad);
    if (!i) {
        if (!hata_) {
            DosyaHatasi h;
            h.tur = DosyaHatasi::Tur::GecersizDeger;
            h.ayrinti = QStringLiteral("sayfa adı \"%1\"").arg(ad);
            hata_ = h;
        }
        return -1;
    }
    return *i;
}

void XlsxYazici::etkin_sayfa_yap(int sayfa) {
    if (d_) d_->etkin_sayfa_yap(sayfa);
}

// Needs `d_` to be set, which `yaz` checks first. Equal styles share one index, so the editor
// derives each only once.
int XlsxYazici::stil_(const HucreStili& s) {
    if (s.bos_mu()) return 0;
    QString anahtar;
    // An unset field differs from a default one: bold unset adds "-", bold false adds "0".
    auto ekle = [&](bool var, const QString& v) { anahtar += (var ? v : QStringLiteral("-")) + QChar(0x1F); };
    ekle(s.yazi_tipi.has_value(), s.yazi_tipi.value_or(QString()));
    // 17 significant digits keep two different doubles from giving the same key.
    ekle(s.boyut.has_value(), QString::number(s.boyut.value_or(0), 'g', 17));
    ekle(s.kalin.has_value(), QString::number(s.kalin.value_or(false)));
    ekle(s.dolgu.has_value(), s.dolgu.value_or(QString()));
    ekle(s.sayi_bicimi.has_value(), s.sayi_bicimi.value_or(QString()));
    ekle(s.yatay.has_value(), QString::number(static_cast<int>(s.yatay.value_or(YatayHizalama::Genel))));
    ekle(s.tirnak_oneki.has_value(), QString::number(s.tirnak_oneki.value_or(false)));
    auto it = stiller_.constFind(anahtar);
    if (it != stiller_.constEnd()) return *it;
    const int i = d_->stil_turet(0, s);
    stiller_.insert(anahtar, i);
    return i;
}

void XlsxYazici::yaz(int sayfa, int satir, int sutun, const HucreDegeri& deger, const HucreStili& stil) {
    // A -1 from a failed `sayfa_ekle` can be passed in and writes nothing.
    if (!d_ || sayfa < 0) return;
    const int st = stil_(stil);
    d_->deger_yaz(sayfa, satir, sutun, deger, st);
}

void XlsxYazici::satir_yaz(int sayfa, int satir, const std::vector<HucreDegeri>& degerler, const HucreStili& stil) {
    // Columns count from 1: `degerler[0]` goes to column 1.
    for (size_t i = 0; i < degerler.size(); ++i) yaz(sayfa, satir, static_cast<int>(i) + 1, degerler[i], stil);
}

void XlsxYazici::baslik_yaz(int sayfa, int satir, const QStringList& basliklar, const HucreStili& ek) {
    HucreStili s = ek;
    // An explicit false in `ek` stays, giving a header that isn't bold.
    if (!s.kalin) s.kalin = true;
    for (qsizetype i = 0; i < basliklar.size(); ++i)
        yaz(sayfa, satir, static_cast<int>(i) + 1, HucreDegeri::metin(basliklar[i]), s);
}

void XlsxYazici::sutun_genisligi(int sayfa, int sutun, double genislik) {
    if (d_ && sayfa >= 0) d_->sutun_genisligi(sayfa, sutun, genislik);
}

void XlsxYazici::donmus_bolme(int sayfa, const QString& sol_ust) {
    if (d_ && sayfa >= 0) d_->donmus_bolme(sayfa, sol_ust);
}

Durum XlsxYazici::kaydet(const QString& yol, const YerDegistirici& yer_degistir) {
    DosyaHatasi h;
    // After a failed sheet addition nothing is saved, even if other sheets were filled.
    if (hata_) h = *hata_;
    else if (!d_) {
        h.tur = DosyaHatasi::Tur::GecersizDeger;
        h.ayrinti = QStringLiteral("sayfa yok");
    } else {
        return d_->kaydet(yol, yer_degistir);
    }
    h.yol = yol;
    return h;
}

} // namespace altyapi
