#pragma once
// New workbooks from scratch (reports, exports, test fixtures): several sheets of text,
// number, truth-value and date cells with styles, column widths and frozen panes.
// Saved through a temporary file beside the target and an atomic replace.
#include "Altyapi/xlsx_duzenleyici.h"

#include <QHash>
#include <optional>
#include <vector>

namespace altyapi {

class XlsxYazici {
public:
    // Adds a sheet; the first one is active. Returns its index, or -1 for a name a
    // workbook cannot hold (then `kaydet` reports the error).
    int sayfa_ekle(const QString& ad);
    void etkin_sayfa_yap(int sayfa);

    // Rows and columns are 1-based. Dates without a number format get "DD.MM.YYYY".
    void yaz(int sayfa, int satir, int sutun, const HucreDegeri& deger, const HucreStili& stil = {});
    void satir_yaz(int sayfa, int satir, const std::vector<HucreDegeri>& degerler, const HucreStili& stil = {});
    // A bold header row of texts.
    void baslik_yaz(int sayfa, int satir, const QStringList& basliklar, const HucreStili& ek = {});
    void sutun_genisligi(int sayfa, int sutun, double genislik);
    void donmus_bolme(int sayfa, const QString& sol_ust);

    Durum kaydet(const QString& yol, const YerDegistirici& yer_degistir = {});

    // The editor underneath, for what the calls above do not cover.
    XlsxDuzenleyici* duzenleyici() { return d_ ? &*d_ : nullptr; }

private:
    std::optional<XlsxDuzenleyici> d_;
    QHash<QString, int> stiller_;
    std::optional<DosyaHatasi> hata_;
    int stil_(const HucreStili& s);
};

} // namespace altyapi
