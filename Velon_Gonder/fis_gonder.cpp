#include "Velon_Gonder/fis_gonder.h"

#include "Altyapi/xlsx_okuyucu.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace velon_robot {

namespace {

// A phrase of the board as a pattern that takes dotted and dotless i, ş or s, ç or c, ğ or g,
// ü or u, ö or o in either case (Velon writes its sentences both ways).
QString gevsek(const QString& ifade) {
    static const QList<QPair<QString, QString>> siniflar{
        {QStringLiteral("ıiİI"), QStringLiteral("[ıiİI]")}, {QStringLiteral("şsŞS"), QStringLiteral("[şsŞS]")},
        {QStringLiteral("çcÇC"), QStringLiteral("[çcÇC]")}, {QStringLiteral("ğgĞG"), QStringLiteral("[ğgĞG]")},
        {QStringLiteral("üuÜU"), QStringLiteral("[üuÜU]")}, {QStringLiteral("öoÖO"), QStringLiteral("[öoÖO]")}};
    QString d;
    for (const QChar c : ifade) {
        if (c == QLatin1Char(' ')) {
            d += QStringLiteral("\\s+");
            continue;
        }
        QString parca = QRegularExpression::escape(QString(c));
        for (const auto& [harfler, sinif] : siniflar)
            if (harfler.contains(c)) parca = sinif;
        d += parca;
    }
    return d;
}

QRegularExpression desen(const QString& on, const QString& ifade, const QString& son = {}) {
    return QRegularExpression(on + gevsek(ifade) + son,
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

const QRegularExpression& AYRISTIRMA() {
    // "ayrışıtırıldı" and "ayrıştırıldı"
    static const QRegularExpression r = desen(QStringLiteral("(\\d+)\\s*"), QStringLiteral("adet fiş excel içinden ayrış"),
                                              QStringLiteral("(?:[ıiİI])?") + gevsek(QStringLiteral("tırıldı")));
    return r;
}
const QRegularExpression& FIS_KESILDI() {
    static const QRegularExpression r = desen(QStringLiteral("(\\S+)\\s+"), QStringLiteral("numaralı fiş başarıyla kesildi"));
    return r;
}
const QRegularExpression& KESIM_BITTI() {
    static const QRegularExpression r = desen(QStringLiteral("(\\d+)\\s*"), QStringLiteral("adet fiş kesildi"));
    return r;
}
const QRegularExpression& KESIM_HATASI() {
    static const QRegularExpression r = desen(QStringLiteral("(\\d+)\\s*"), QStringLiteral("adet fiş kesilirken hata"));
    return r;
}

QStringList temiz(const QStringList& l) {
    QStringList t;
    for (const QString& s : l)
        if (!s.trimmed().isEmpty()) t << s.trimmed();
    return t;
}

} // namespace

std::optional<FisSayimi> xlsx_fis_sayisi(const QString& yol) {
    const auto kitap = altyapi::XlsxKitap::ac(yol);
    if (!kitap || kitap->sayfa_adlari().isEmpty()) return std::nullopt;
    const auto sayfa = kitap->sayfa(0);
    if (!sayfa) return std::nullopt;
    FisSayimi s;
    QSet<QString> gorulen;
    for (int i = 1; i < sayfa->satir_sayisi(); ++i) {
        const QString no = sayfa->hucre(i, 0).yazi().trimmed();
        if (no.isEmpty() || gorulen.contains(no)) continue;
        gorulen.insert(no);
        s.numaralar << no;
    }
    s.sayi = int(s.numaralar.size());
    return s;
}

int ayristirilan_sayi(const QString& metin) {
    const QRegularExpressionMatch m = AYRISTIRMA().match(metin);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QStringList fis_nolarini_ayikla(const QString& metin) {
    QStringList l;
    for (auto it = FIS_KESILDI().globalMatch(metin); it.hasNext();) {
        const QString no = it.next().captured(1);
        if (!l.contains(no)) l << no;
    }
    return l;
}

KesimSayaci pano_kesim_sayaci(const QString& metin) {
    KesimSayaci k;
    for (auto it = FIS_KESILDI().globalMatch(metin); it.hasNext(); it.next()) ++k.fis_satiri;
    for (auto it = KESIM_BITTI().globalMatch(metin); it.hasNext();) k.bitis_sayilari << it.next().captured(1).toInt();
    k.bitis_satiri = int(k.bitis_sayilari.size());
    if (!k.bitis_sayilari.isEmpty()) k.son_bitis = k.bitis_sayilari.last();
    return k;
}

int pano_hata_sayaci(const QString& metin) {
    int n = 0;
    for (auto it = KESIM_HATASI().globalMatch(metin); it.hasNext(); it.next()) ++n;
    return n;
}

std::optional<int> tabandan_sonraki_kesim(const QString& metin, int taban) {
    const KesimSayaci k = pano_kesim_sayaci(metin);
    if (k.bitis_satiri <= taban) return std::nullopt;
    return k.son_bitis;
}

QStringList velon_red_mesajlari(const QList<FisSonucu>& sonuclar) {
    QStringList l;
    for (const FisSonucu& s : sonuclar) {
        if (!s.sinif.contains(QLatin1String("error"))) continue;
        const QString m = s.mesaj.simplified();
        if (!m.isEmpty() && !l.contains(m)) l << m;
    }
    return l;
}

QPair<QStringList, QString> fis_nolari_sec(const QStringList& dom_nolari, const QStringList& metin_nolari,
                                           std::optional<int> beklenen) {
    const QStringList dom = temiz(dom_nolari);
    const QStringList metin = temiz(metin_nolari);
    if (!dom.isEmpty()) return {dom, {}};
    if (metin.isEmpty()) return {};
    if (beklenen && *beklenen > 0 && metin.size() > *beklenen) {
        // The latest lines belong to this upload; the earlier ones to an upload before it.
        const QString not_metni = QStringLiteral("İşlem Takip panosunda %1 fiş numarası vardı, dosyada %2 fiş var — fazlası "
                                                 "ÖNCEKİ gönderimden kalmış; son %3 numara alındı.")
                                      .arg(QString::number(metin.size()), QString::number(*beklenen), QString::number(*beklenen));
        return {metin.mid(metin.size() - *beklenen), not_metni};
    }
    return {metin, {}};
}

int kesim_tavani(int fis_sayisi) { return std::min(_YUKLEME_SN, std::max(150, 30 * std::max(1, fis_sayisi))); }

GonderimSonucu gonderim_sonucu(int k, std::optional<int> ayristirilan, int dosyadaki) {
    GonderimSonucu s;
    const std::optional<int> a = ayristirilan && *ayristirilan > 0 ? ayristirilan : std::nullopt;
    // Without Velon's count the file's own count is what must have been cut.
    const std::optional<int> beklenen = a ? a : (dosyadaki > 0 ? std::optional<int>(dosyadaki) : std::nullopt);
    const QString eksik = QStringLiteral("  EKSİK KESİM: Velon ekranında kalan (hatalı) fişleri inceleyin.");
    if (k > 0 && a && k == *a) {
        s.satirlar << QStringLiteral("SONUÇ: %1/%2 fiş kesildi — GÖNDERİM TAMAM.").arg(QString::number(k), QString::number(*a));
        s.kod = 0;
    } else if (k > 0 && !a && (!beklenen || k == *beklenen)) {
        s.satirlar << QStringLiteral("SONUÇ: %1 fiş kesildi — GÖNDERİM TAMAM.").arg(k)
                   << QStringLiteral("  (Ayrıştırılan sayı okunamadı — fiş listesi (#scroll) boş")
                   << QStringLiteral("   görüldü; çapraz kontrol yapılamadı.)");
        s.kod = 0;
    } else if (k > 0) {
        s.satirlar << QStringLiteral("SONUÇ: %1 fiş kesildi ama %2 bekleniyordu —").arg(QString::number(k), QString::number(*beklenen))
                   << eksik;
        s.kod = 2;
    } else {
        s.satirlar << QStringLiteral("SONUÇ: kesme mesajı doğrulanamadı — Velon ekranından kontrol edin.");
        s.kod = 2;
    }
    return s;
}

} // namespace velon_robot
