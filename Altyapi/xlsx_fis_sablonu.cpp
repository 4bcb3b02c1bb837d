/*
 * Builds the template from the title list below: the list fills row 1 and decides how many column
 * widths are set, then the panes are frozen and the workbook is saved to the given path.
 */
#include "Altyapi/xlsx_fis_sablonu.h"
#include "Altyapi/xlsx_yazici.h"

namespace altyapi::xlsx {

const QStringList& fis_sutunlari() {
    static const QStringList s{
        QStringLiteral("Fiş No"),       QStringLiteral("Fiş Tarihi"), QStringLiteral("Fiş Açıklama"),
        QStringLiteral("Hesap Kodu"),   QStringLiteral("Evrak No"),   QStringLiteral("Evrak Tarihi"),
        QStringLiteral("Detay Açıklama"), QStringLiteral("Borç"),     QStringLiteral("Alacak"),
        QStringLiteral("Miktar"),       QStringLiteral("Belge Türü"), QStringLiteral("Para Birimi"),
        QStringLiteral("Kur"),          QStringLiteral("Döviz Tutar")};
    return s;
}

QString fis_sablonu_sayfa_adi() { return QStringLiteral("Fiş Aktarım"); }

Durum fis_sablonu_yaz(const QString& yol) {
    // Widths in the order of fis_sutunlari(), one for each title. The loop below runs over the
    // titles and indexes this array, so a new title needs a width here too.
    static const double genislikler[] = {14, 12, 40, 16, 12, 12, 60, 15, 15, 10, 11, 11, 10, 13};
    XlsxYazici y;
    const int s = y.sayfa_ekle(fis_sablonu_sayfa_adi());
    HucreStili baslik;
    baslik.yazi_tipi = QStringLiteral("Calibri");
    baslik.boyut = 11;
    baslik.kalin = true;
    baslik.dolgu = QStringLiteral("D9E1F2");
    baslik.yatay = YatayHizalama::Orta;
    y.baslik_yaz(s, 1, fis_sutunlari(), baslik);
    for (int i = 0; i < fis_sutunlari().size(); ++i) y.sutun_genisligi(s, i + 1, genislikler[i]);
    y.donmus_bolme(s, QStringLiteral("A2"));
    return y.kaydet(yol);
}

} // namespace altyapi::xlsx
