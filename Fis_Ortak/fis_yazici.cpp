#include "Fis_Ortak/fis_yazici.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/xlsx_duzenleyici.h"
#include "Altyapi/xlsx_satir_akisi.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <cmath>

namespace fis_ortak {

using altyapi::HucreStili;
using altyapi::YatayHizalama;

QString cikti_acik_cumlesi(const QString& yol) {
    return QStringLiteral("\nHATA: Çıktı dosyası başka bir programda açık.\n  ") + yol +
           QStringLiteral("\nExcel'de kapatıp tekrar çalıştırın.\n");
}

namespace {

// Any other failure of the save (a folder in the way, no permission, a full disk): the
// system's reason and the file, by its place in the company.
QString cikti_yazilamadi_cumlesi(const QString& yol, const altyapi::DosyaHatasi& h) {
    QString neden = h.ayrinti.isEmpty() ? h.cumle() : h.ayrinti;
    const QString klasor = QFileInfo(yol).absolutePath();
    neden.replace(klasor, altyapi::firmadaki_yol(klasor));
    return QStringLiteral("\nHATA: Çıktı dosyası yazılamadı (%1).\n  %2\n"
                          "Klasörü, yazma iznini ve diskteki boş yeri kontrol edip tekrar çalıştırın.\n")
        .arg(neden, altyapi::firmadaki_yol(yol));
}

// Each Evrak No's lines, over the whole list, must balance; the first one that does not (in
// the order the numbers first appear) stops the write.
void evrak_toplamlarini_denetle(const QList<FisSatiri>& satirlar) {
    QHash<QString, QPair<double, double>> toplam;
    QStringList sira;
    for (const FisSatiri& s : satirlar) {
        if (!toplam.contains(s.evrak_no)) sira << s.evrak_no;
        auto& t = toplam[s.evrak_no];
        t.first += altyapi::yuvarla2(s.borc);
        t.second += altyapi::yuvarla2(s.alacak);
    }
    for (const QString& e : sira) {
        const auto t = toplam.value(e);
        if (!altyapi::para_esit(altyapi::yuvarla2(t.first), altyapi::yuvarla2(t.second)))
            throw altyapi::MotorDurdu(
                QStringLiteral("HATA: %1 evrak numaralı hareketin fiş satırları dengesiz: borç %2, alacak %3 — "
                               "ekstrenin bakiye zinciri bu harekette kopuk; ekstreyi kontrol edin.")
                    .arg(e, para(t.first), para(t.second)));
    }
}

// A document's lines normally follow each other: when every run of lines with the same
// Evrak No balances on its own, every document balances (its total is the sum of balanced
// whole-kuruş runs), and no table of all the numbers is needed. Only a run that does not
// balance, or amounts too large for whole kuruş to stay exact, go to the check over the whole
// list, which then tells the document and its totals.
void evrak_dengesini_denetle(const QList<FisSatiri>& satirlar) {
    constexpr double KURUSU_TAM = 1e11;  // far below where doubles lose whole kuruş
    const qsizetype n = satirlar.size();
    for (qsizetype i = 0; i < n;) {
        const QString& no = satirlar[i].evrak_no;
        double b = 0, a = 0;
        qsizetype j = i;
        for (; j < n && satirlar[j].evrak_no == no; ++j) {
            const double sb = altyapi::yuvarla2(satirlar[j].borc), sa = altyapi::yuvarla2(satirlar[j].alacak);
            if (!(std::abs(sb) < KURUSU_TAM && std::abs(sa) < KURUSU_TAM)) return evrak_toplamlarini_denetle(satirlar);
            b += sb;
            a += sa;
        }
        if (!altyapi::para_esit(altyapi::yuvarla2(b), altyapi::yuvarla2(a))) return evrak_toplamlarini_denetle(satirlar);
        i = j;
    }
}

} // namespace

void fis_yaz(const QString& hedef, const QList<FisSatiri>& satirlar, const FisYazmaAyari& ayar) {
    const QString sablon = ayar.sablon.isEmpty() ? SABLON() : ayar.sablon;
    if (!QFileInfo(sablon).isFile())
        throw altyapi::MotorDurdu(QStringLiteral("HATA: fiş şablonu bulunamadı: %1 — programı yeniden kurun ya da "
                                                 "Sablon klasörünü geri yükleyin.")
                                      .arg(sablon));
    if (ayar.evrak_dengesi) evrak_dengesini_denetle(satirlar);
    auto acilan = altyapi::XlsxDuzenleyici::ac(sablon);
    if (!acilan)
        throw altyapi::MotorDurdu(QStringLiteral("HATA: fiş şablonu okunamadı: %1 — %2").arg(sablon, acilan.hata().cumle()));
    altyapi::XlsxDuzenleyici& d = acilan.deger();
    const int sayfa = d.etkin_sayfa();

    // Styles per column: the header cell's style, Calibri 11, not bold, no fill, then the
    // column's number format and alignment.
    struct Sutun {
        std::optional<QString> bicim;
        YatayHizalama yatay;
    };
    const QString tarih = QStringLiteral("DD.MM.YYYY"), tutar = QStringLiteral("#,##0.00");
    const Sutun sutunlar[14] = {
        {{}, YatayHizalama::Sol},   {tarih, YatayHizalama::Orta}, {{}, YatayHizalama::Sol}, {{}, YatayHizalama::Sol},
        {{}, YatayHizalama::Sol},   {tarih, YatayHizalama::Orta}, {{}, YatayHizalama::Sol}, {tutar, YatayHizalama::Sag},
        {tutar, YatayHizalama::Sag}, {{}, YatayHizalama::Sol},    {{}, YatayHizalama::Sol}, {{}, YatayHizalama::Sol},
        {{}, YatayHizalama::Sol},   {{}, YatayHizalama::Sol}};
    int stiller[14];
    for (int c = 0; c < 14; ++c) {
        HucreStili st;
        st.yazi_tipi = QStringLiteral("Calibri");
        st.boyut = 11;
        st.kalin = false;
        st.dolgu = QString();
        if (sutunlar[c].bicim) st.sayi_bicimi = sutunlar[c].bicim;
        st.yatay = sutunlar[c].yatay;
        stiller[c] = d.stil_turet(d.hucre_stili(sayfa, 1, c + 1), st);
    }
    // Rows left from an earlier fill of the same template copy are removed; the voucher lines
    // are then written as text in one pass below the titles.
    if (d.son_satir(sayfa) > 1) d.satir_sil(sayfa, 2, d.son_satir(sayfa) - 1);
    d.donmus_bolme(sayfa, QStringLiteral("A2"));

    // The text-cell guard of every voucher writer (hucre_formul_koru): a text beginning with
    // "=" keeps its column's style with the quote-prefix flag, derived when first needed.
    QHash<int, int> tirnakli;
    auto metin_stili = [&](int stil, const QString& m) {
        if (!m.startsWith(u'=')) return stil;
        auto it = tirnakli.constFind(stil);
        if (it == tirnakli.constEnd()) {
            HucreStili t;
            t.tirnak_oneki = true;
            it = tirnakli.insert(stil, d.stil_turet(stil, t));
        }
        return *it;
    };
    altyapi::XlsxSatirAkisi a(d, sayfa);
    a.yer_ayir(int(satirlar.size()), 14);
    auto metin = [&](int sutun, const QString& m) { a.metin(sutun, m, metin_stili(stiller[sutun - 1], m)); };
    int satir = 2;
    for (const FisSatiri& s : satirlar) {
        a.satir(satir++);
        metin(1, s.fis_no);
        if (s.fis_tarihi.isValid()) a.tarih(2, s.fis_tarihi, stiller[1]);
        else a.bos(2, stiller[1]);
        metin(3, s.fis_aciklama.left(200));
        metin(4, s.kod);
        metin(5, s.evrak_no);
        if (s.evrak_tarihi.isValid()) a.tarih(6, s.evrak_tarihi, stiller[5]);
        else a.bos(6, stiller[5]);
        metin(7, s.detay.left(250));
        a.sayi(8, altyapi::yuvarla2(s.borc) + 0.0, stiller[7]);
        a.sayi(9, altyapi::yuvarla2(s.alacak) + 0.0, stiller[8]);
        a.bos(10, stiller[9]);
        metin(11, s.belge_turu);
        for (int c = 12; c <= 14; ++c) a.bos(c, stiller[c - 1]);
    }
    a.bitir();
    if (d.hata())
        throw altyapi::MotorDurdu(QStringLiteral("HATA: fiş dosyası hazırlanamadı: %1 — %2").arg(hedef, d.hata()->cumle()));
    const altyapi::Durum durum = d.kaydet(hedef);
    if (!durum) {
        // Only a file that another program holds is blamed on it.
        if (durum.hata().tur == altyapi::DosyaHatasi::Tur::Tutuluyor) throw altyapi::MotorDurdu(cikti_acik_cumlesi(hedef));
        throw altyapi::MotorDurdu(cikti_yazilamadi_cumlesi(hedef, durum.hata()));
    }
}

} // namespace fis_ortak
