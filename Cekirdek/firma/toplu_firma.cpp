/*
 * Turns a sheet of an .xls or .xlsx workbook into rows of text, guesses which column holds company
 * names, judges each name and creates the acceptable ones. `oku` gives the rows, `tahmin` finds a
 * header row and column in them, `adaylar` takes both to label each name, and `olustur` creates
 * the candidates that may be added. Row and column indices are zero-based positions in the same
 * row list, so the caller must pass that list on unchanged. Reading failures leave as exceptions,
 * whereas creation failures are gathered per name.
 */
#include "Cekirdek/firma/toplu_firma.h"

#include "Altyapi/motor_durdu.h"
#include "Altyapi/xls_okuyucu.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace cekirdek::toplu_firma {

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.toplu_firma")); }

const QString ADA_CEVRILEMEDI = QStringLiteral("ada çevrilemedi");
const QString YALNIZ_RAKAM = QStringLiteral("firma adı yalnız rakam olamaz");
const QString LISTEDE_TEKRAR = QStringLiteral("listede birden çok kez geçiyor");
const QString ZATEN_KAYITLI = QStringLiteral("bu firma zaten kayıtlı");
const QString XLS_OKUYUCU = QStringLiteral("xls_oku");

// Counts code points, not UTF-16 units, so a character stored as a surrogate pair counts once
// against a length limit.
qsizetype karakter_sayisi(const QString& s) { return s.toUcs4().size(); }

// A reader's failure raised as its sentence; a missing reader program as the missing component.
[[noreturn]] void firlat(const altyapi::DosyaHatasi& h) {
    if (h.tur == altyapi::DosyaHatasi::Tur::OkuyucuYok)
        throw hata_metni::BilesenEksik(XLS_OKUYUCU, h.ayrinti.isEmpty() ? std::string("okuyucu yok") : h.ayrinti.toStdString());
    throw altyapi::DosyaOkumaHatasi(h.cumle(), h.ayrinti.toStdString());
}

void var_mi(const QString& yol) {
    if (!QFileInfo::exists(yol))
        throw DegerHatasi(QStringLiteral("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(yol)));
}

// The extension alone picks the reader; any other path, ".xlsx" included, goes to the xlsx reader.
bool xls_mi(const QString& yol) { return yol.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive); }

// A cell's text: a float without a fraction as a whole number, anything else as read, trimmed.
QString hucre_metni(const altyapi::HucreDegeri& h) {
    if (h.bos_mu()) return {};
    if (h.sayi_mi()) {
        // Below 2^53 in magnitude every whole double is exact and fits qint64, so 120.0 becomes
        // "120". Larger, fractional or non-finite values skip the cast and take the shortest text
        // that reads back as the same double: 12.5 gives "12.5".
        const double d = h.sayi();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return h.yazi().trimmed();
}

QStringList satir_metni(const altyapi::XlsxSatiri& satir) {
    QStringList l;
    l.reserve(qsizetype(satir.size()));
    for (const altyapi::HucreDegeri& h : satir) l << hucre_metni(h);
    return l;
}

// The cell of a row, empty when the row is shorter.
QString hucre(const QStringList& satir, int sutun) {
    return sutun >= 0 && sutun < satir.size() ? satir.at(sutun) : QString();
}

// Whether a row read as texts holds anything.
bool dolu_mu(const QStringList& satir) {
    return std::any_of(satir.begin(), satir.end(), [](const QString& h) { return !h.isEmpty(); });
}

Okuma xlsx_satirlari(const QString& yol, const QString& sayfa, int azami) {
    auto kitap = altyapi::XlsxKitap::ac(yol);
    if (!kitap) firlat(kitap.hata());
    // A sheet the workbook lacks reads the active one: the user picked a name from an
    // earlier list or typed it.
    const qsizetype i = sayfa.isEmpty() ? -1 : kitap->sayfa_adlari().indexOf(sayfa);
    // An empty or unknown sheet name arrives here as -1 and selects the active sheet.
    const int indeks = i >= 0 ? int(i) : kitap->etkin_sayfa();
    Okuma sonuc;
    sonuc.azami = azami;
    const altyapi::Durum d = kitap->sayfa_tara(
        indeks,
        [&](int no, altyapi::XlsxSatiri&& satir) {
            // Rows from `azami` on are counted, not kept, and only when some cell has text, so
            // blank rows at the end raise no notice.
            if (no >= azami) {
                if (dolu_mu(satir_metni(satir))) ++sonuc.atlanan;
                return;
            }
            while (sonuc.satirlar.size() < no) sonuc.satirlar.append(QStringList());
            // Row numbers the scan jumped over have been filled with empty rows, so a row's list
            // index equals its number in the sheet: after row 0, a row 3 is preceded by two empty
            // ones.
            sonuc.satirlar.append(satir_metni(satir));
        },
        [&](qsizetype) {
            // The rows and the count are dropped together; the padding above relies on the list's
            // size, so rows left here would shift whatever is delivered next.
            sonuc.satirlar.clear();
            sonuc.atlanan = 0;
        });
    // A scan that fails midway throws, so the rows gathered until then are never returned as a
    // complete list.
    if (!d) firlat(d.hata());
    return sonuc;
}

// Falls back to the first sheet, not the active one, when the name is empty or unknown. Needs a
// non-negative `azami`, which `oku` ensures, because the second loop starts indexing at `n`.
Okuma xls_satirlari(const QString& yol, const QString& sayfa, int azami) {
    auto kitap = altyapi::XlsKitap::ac(yol);
    if (!kitap) firlat(kitap.hata());
    const qsizetype i = sayfa.isEmpty() ? -1 : kitap->sayfa_adlari().indexOf(sayfa);
    auto okunan = kitap->sayfa(i >= 0 ? int(i) : 0);
    if (!okunan) firlat(okunan.hata());
    Okuma sonuc;
    sonuc.azami = azami;
    const int n = std::min(okunan->satir_sayisi(), azami);
    sonuc.satirlar.reserve(n);
    for (int r = 0; r < n; ++r) sonuc.satirlar.append(satir_metni(okunan->satirlar[std::size_t(r)]));
    for (int r = n; r < okunan->satir_sayisi(); ++r)
        if (dolu_mu(satir_metni(okunan->satirlar[std::size_t(r)]))) ++sonuc.atlanan;
    return sonuc;
}

// A hint lower-cased as the cells are, and its search key.
struct Ipucu {
    QString kucuk;
    QString katli;
    int puan;
};
// Built once on first use; both spellings of each hint are prepared here so that scoring a cell
// only has to convert the cell's words.
const QList<Ipucu>& ipuclari() {
    static const QList<Ipucu> l = [] {
        QList<Ipucu> k;
        for (const QString& s : _GUCLU_IPUCU()) k.append({_kucuk(s), firma::arama_anahtari(s), 2});
        for (const QString& s : _ZAYIF_IPUCU()) k.append({_kucuk(s), firma::arama_anahtari(s), 1});
        return k;
    }();
    return l;
}

// `kelime` begins with `ipucu` and is at most two characters longer.
bool eslesir(const QString& kelime, const QString& ipucu) {
    // The two spare characters admit Turkish endings but not longer words: "adı" matches "ad" (3
    // against a limit of 4), "adres" does not (5).
    return kelime.startsWith(ipucu) && karakter_sayisi(kelime) <= karakter_sayisi(ipucu) + 2;
}

} // namespace

const QStringList& _GUCLU_IPUCU() {
    static const QStringList l{QStringLiteral("firma"),   QStringLiteral("unvan"),   QStringLiteral("ünvan"),
                               QStringLiteral("musteri"), QStringLiteral("müşteri"), QStringLiteral("cari")};
    return l;
}

const QStringList& _ZAYIF_IPUCU() {
    static const QStringList l{QStringLiteral("ad"), QStringLiteral("isim"), QStringLiteral("hesap")};
    return l;
}

const QList<std::pair<QChar, QChar>>& _KUCUK() {
    static const QList<std::pair<QChar, QChar>> l{
        {QChar(0x0130), u'i'},          {u'I', QChar(0x0131)},          {QChar(0x00C7), QChar(0x00E7)},
        {QChar(0x011E), QChar(0x011F)}, {QChar(0x00D6), QChar(0x00F6)}, {QChar(0x015E), QChar(0x015F)},
        {QChar(0x00DC), QChar(0x00FC)}, {QChar(0x00C2), u'a'},          {QChar(0x00CE), u'i'},
    };
    return l;
}

// The table must run before `toLower`, which knows no Turkish rule: it would turn "I" into "i"
// instead of "ı", and "İ" into an "i" followed by a combining dot.
QString _kucuk(const QString& metin) {
    QString s = metin;
    for (QChar& c : s)
        for (const auto& [buyuk, kucuk] : _KUCUK())
            if (c == buyuk) {
                c = kucuk;
                break;
            }
    return s.toLower();
}

// Dots, commas and blanks are ignored, so "1.250,00" and "120.01" are numeric. Text made of
// separators alone is not, nor is "-5", since the minus sign stays.
bool _sayisal(const QString& metin) {
    if (metin.isEmpty()) return false;
    QString s = metin;
    s.remove(u'.').remove(u',').remove(u' ');
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// The cell scores as its best word: "Cari Hesap" gives 2 through "cari", although "hesap" alone
// gives 1. Slashes and underscores separate words, so "Firma/Ünvan" is read as two.
int _ipucu_puani(const QString& hucre) {
    QString s = _kucuk(hucre);
    s.replace(u'/', u' ').replace(u'_', u' ');
    int puan = 0;
    for (const QString& kelime : s.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        // Headers typed without Turkish letters ("FIRMA ADI" lower-cases to "fırma adı") match
        // through the search key as well.
        const QString katli = firma::arama_anahtari(kelime);
        for (const Ipucu& i : ipuclari())
            if (i.puan > puan && (eslesir(kelime, i.kucuk) || eslesir(katli, i.katli))) puan = i.puan;
    }
    return puan;
}

// Empty cells don't count, and exactly half is not enough: 3 texts among 5 filled cells pass, 2
// among 4 fail, as does a column empty below the header. With a `baslik_satiri` of -1 the count
// starts at row 0.
bool _metinsel(const Satirlar& satirlar, int sutun, int baslik_satiri) {
    int dolu = 0, metin = 0;
    for (qsizetype r = qMax(0, baslik_satiri + 1); r < satirlar.size(); ++r) {
        const QString h = hucre(satirlar.at(r), sutun);
        if (h.isEmpty()) continue;
        ++dolu;
        if (!_sayisal(h)) ++metin;
    }
    return dolu > 0 && 2 * metin > dolu;
}

QStringList sayfalar(const QString& yol) {
    var_mi(yol);
    if (xls_mi(yol)) {
        auto kitap = altyapi::XlsKitap::ac(yol);
        if (!kitap) firlat(kitap.hata());
        return kitap->sayfa_adlari();
    }
    auto kitap = altyapi::XlsxKitap::ac(yol);
    if (!kitap) firlat(kitap.hata());
    return kitap->sayfa_adlari();
}

// Drops the count of skipped rows; a caller that must report a truncated list needs `oku`.
Satirlar satirlar(const QString& yol, const QString& sayfa, int azami) { return oku(yol, sayfa, azami).satirlar; }

Okuma oku(const QString& yol, const QString& sayfa, int azami) {
    var_mi(yol);
    // A negative limit becomes 0, which keeps no row and merely counts the filled ones.
    azami = qMax(0, azami);
    Okuma o = xls_mi(yol) ? xls_satirlari(yol, sayfa, azami) : xlsx_satirlari(yol, sayfa, azami);
    if (o.atlanan > 0)
        log_().warning(QStringLiteral("Toplu firma listesi: ilk %1 satırdan sonraki %2 satır okunmadı")
                           .arg(QString::number(o.azami), QString::number(o.atlanan)));
    return o;
}

QString Okuma::atlanan_notu() const {
    if (atlanan <= 0) return {};
    return QStringLiteral("Listenin ilk %1 satırı okundu; sonraki %2 satır alınmadı. Kalan firmaları ayrı bir "
                          "listeyle ekleyin.")
        .arg(QString::number(azami), QString::number(atlanan));
}

std::pair<int, int> tahmin(const Satirlar& satirlar) {
    // The greatest (score, earlier row, lefter column) among the hint cells of header-like
    // rows whose column is textual below them.
    bool bulundu = false;
    // Row and column are negated so that plain tuple comparison prefers the earlier and lefter
    // cell on equal scores: (2, 0, -1) beats (2, 0, -3), and both beat (1, 0, 0).
    std::tuple<int, int, int> en{0, 0, 0};  // score, -row, -column
    const int arama = int(qMin<qsizetype>(satirlar.size(), BASLIK_ARAMA_SATIRI));
    for (int r = 0; r < arama; ++r) {
        const QStringList& satir = satirlar.at(r);
        int dolu = 0;
        for (const QString& h : satir)
            if (!h.isEmpty()) ++dolu;
        if (dolu < 2) continue;  // a lone cell is a title, not a header row
        for (int c = 0; c < satir.size(); ++c) {
            const QString& h = satir.at(c);
            if (h.isEmpty() || karakter_sayisi(h) > BASLIK_AZAMI_KARAKTER) continue;
            const int puan = _ipucu_puani(h);
            if (puan == 0) continue;
            const std::tuple<int, int, int> anahtar{puan, -r, -c};
            // The cheap comparison comes first because `_metinsel` walks the whole column.
            if (bulundu && !(anahtar > en)) continue;
            // A hint above numbers is passed over without touching `en`, so "Cari Kodu" over
            // 120.01 and 120.02 leaves the place to a weaker hint over real names.
            if (!_metinsel(satirlar, c, r)) continue;
            en = anahtar;
            bulundu = true;
        }
    }
    if (bulundu) return {-std::get<1>(en), -std::get<2>(en)};

    // No header: the column with the most non-numeric cells, the leftmost on a tie.
    QList<int> sayilar;
    // Rows may differ in length, so the counters grow to the rightmost column that holds text.
    for (const QStringList& satir : satirlar)
        for (int c = 0; c < satir.size(); ++c) {
            if (satir.at(c).isEmpty() || _sayisal(satir.at(c))) continue;
            while (sayilar.size() <= c) sayilar.append(0);
            ++sayilar[c];
        }
    int secilen = 0;
    for (int c = 0; c < sayilar.size(); ++c)
        if (sayilar.at(c) > sayilar.at(secilen)) secilen = c;
    // Row -1 makes `adaylar` start at row 0. Without any text the counters stay empty and column 0
    // is returned.
    return {-1, secilen};
}

QList<Aday> adaylar(const Satirlar& satirlar, int sutun, int baslik_satiri) {
    // Every entry of the companies' directory, plain files and hidden ones included, blocks its
    // name; both sides are upper-cased, so a difference in case alone still counts as registered.
    QSet<QString> mevcut;
    const QDir firmalar(firma::FIRMALAR_DIZINI());
    if (firmalar.exists())
        for (const QString& ad :
             firmalar.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            mevcut.insert(ad.toUpper());

    QList<Aday> sonuc;
    QSet<QString> gorulen;
    for (qsizetype r = qMax(0, baslik_satiri + 1); r < satirlar.size(); ++r) {
        Aday a;
        a.ham = hucre(satirlar.at(r), sutun).trimmed();
        if (a.ham.isEmpty()) continue;
        a.ad = firma::ad_duzelt(a.ham);
        if (a.ad.isEmpty()) {
            a.durum = GECERSIZ;
            a.aciklama = ADA_CEVRILEMEDI;
        } else if (_sayisal(a.ad)) {
            a.durum = GECERSIZ;
            a.aciklama = YALNIZ_RAKAM;
        } else if (gorulen.contains(a.ad)) {
            a.durum = TEKRAR;
            a.aciklama = LISTEDE_TEKRAR;
        } else if (mevcut.contains(a.ad.toUpper())) {
            a.durum = VAR;
            a.aciklama = ZATEN_KAYITLI;
        } else if (const QString sorun = firma::ad_sorunu(a.ad); !sorun.isEmpty()) {
            a.durum = GECERSIZ;
            a.aciklama = sorun;
        } else {
            a.durum = YENI;
        }
        // Refused names are remembered too, so the first occurrence carries the real reason. Names
        // are compared after `ad_duzelt`, so two spellings it makes equal count as one.
        if (!a.ad.isEmpty()) gorulen.insert(a.ad);
        sonuc.append(std::move(a));
    }
    return sonuc;
}

// One failed name does not stop the rest; each attempted name ends up in exactly one of the two
// lists, in candidate order, the failed ones with their reason.
std::pair<QStringList, QStringList> olustur(const QList<Aday>& adaylar, const QString& defter_turu) {
    QStringList olusan, hatalar;
    for (const Aday& a : adaylar) {
        if (!a.eklenebilir()) continue;
        try {
            firma::firma_olustur(a.ad, defter_turu);
            olusan << a.ad;
        } catch (const CumleliHata& e) {
            hatalar << a.ad + QStringLiteral(": ") + e.cumle();
        } catch (const std::exception& e) {
            hatalar << a.ad + QStringLiteral(": ") + hata_metni::kullanici_cumlesi(e);
        }
    }
    // Nothing is logged when no candidate was eligible.
    if (!olusan.isEmpty() || !hatalar.isEmpty())
        log_().info(QStringLiteral("Toplu firma ekleme: %1 eklendi, %2 eklenemedi")
                        .arg(QString::number(olusan.size()), QString::number(hatalar.size())));
    return {olusan, hatalar};
}

} // namespace cekirdek::toplu_firma
