/*
 * Fills one sheet from top to bottom with a running row counter and hands the finished workbook to
 * kitap_kaydet for saving.
 */
#include "Cekirdek/entegrasyon/entegrasyon_kitap.h"

#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/beyanname/beyanname_takip_ic.h"

namespace cekirdek::entegrasyon {

void tablo_kitabi(const QString& yol, const QString& sayfa, const QString& ust, const QStringList& basliklar,
                  const QList<QStringList>& satirlar) {
    altyapi::XlsxYazici x;
    const int s = x.sayfa_ekle(sayfa);
    auto metin = [&](int satir, int sutun, const QString& m) {
        // An empty text writes no cell, but its column is still counted, so later values keep
        // their place.
        if (m.isEmpty()) return;
        altyapi::HucreStili st;
        if (m.startsWith(u'=')) st.tirnak_oneki = true;
        x.yaz(s, satir, sutun, altyapi::HucreDegeri::metin(m), st);
    };
    int r = 1;
    // With `ust` the data starts in row 3, without it in row 2.
    if (!ust.isEmpty()) metin(r++, 1, ust);
    x.baslik_yaz(s, r++, basliklar);
    for (const QStringList& satir : satirlar) {
        for (int c = 0; c < satir.size(); ++c) metin(r, c + 1, satir[c]);
        ++r;
    }
    for (int c = 0; c < basliklar.size(); ++c) x.sutun_genisligi(s, c + 1, c == 0 ? 32 : 22);
    beyanname_takip::ic::kitap_kaydet(x, yol);
}

} // namespace cekirdek::entegrasyon
