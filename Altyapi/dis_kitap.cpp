/*
 * Sorts a file into a kind by its leading bytes, opens it with the matching workbook reader and
 * finds the sheet whose header a caller's test accepts. Signatures are tried first, and only data
 * that matches none is turned into text for the markup tests. An opened DisKitap holds one of two
 * shared workbooks, and its methods forward to whichever is set. The sheet search runs on top of
 * that, through the default index, the names and `sayfa`. The two header-text functions at the end
 * use none of this state.
 */
#include "Altyapi/dis_kitap.h"
#include "Altyapi/ic_yardimci.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace altyapi {

namespace {

using ic::hata_yap;

// The length is passed in because some signatures hold a NUL, such as "II*\0", where strlen would
// stop early. The size test must come before memcmp, which would otherwise read past a short
// buffer.
bool basliyor(const QByteArray& b, const char* imza, qsizetype n, qsizetype yer = 0) {
    return b.size() >= yer + n && std::memcmp(b.constData() + yer, imza, size_t(n)) == 0;
}

// The leading bytes as text for the markup tests: a byte-order mark dropped, UTF-16 turned
// into 8-bit (what is not ASCII becomes '?'), ASCII letters in lower case. `ikili`: bytes that
// no text holds (NUL and other control characters) make up more than a twentieth.
QByteArray metin_basi(const QByteArray& b, bool& ikili) {
    QByteArray m;
    qsizetype i = 0;
    int adim = 1, dusuk = 0;  // UTF-16: the byte of a unit that carries ASCII
    if (basliyor(b, "\xEF\xBB\xBF", 3)) {
        i = 3;
    } else if (basliyor(b, "\xFF\xFE", 2) || basliyor(b, "\xFE\xFF", 2)) {
        adim = 2;
        // FF FE marks little-endian units, whose ASCII byte comes first; after FE FF it comes
        // second.
        dusuk = uchar(b[0]) == 0xFF ? 0 : 1;
        i = 2;
    }
    int denetim = 0, toplam = 0;
    for (; i + adim <= b.size(); i += adim) {
        uchar c = uchar(b[i + dusuk]);
        // Without this the low byte would be judged alone: ğ is U+011F, and its 0x1F would count
        // as a control character.
        if (adim == 2 && uchar(b[i + 1 - dusuk]) != 0) c = '?';
        ++toplam;
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') || c == 0x7F) ++denetim;
        m += char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    // With 100 characters, 5 controls give 100 > 100 and the data is still text, while 6 give 120
    // and it is binary. A lone byte-order mark leaves `toplam` at 0 and counts as text.
    ikili = toplam > 0 && denetim * 20 > toplam;
    return m;
}

} // namespace

IcerikTuru icerik_turu(const QByteArray& b) {
    if (b.isEmpty()) return IcerikTuru::Bos;
    // A zip's local header has 30 fixed bytes, then the member name. "mimetype" therefore sits at
    // 30 and, being 8 bytes long with no extra field, is followed by its content at 38.
    if (basliyor(b, "PK\x03\x04", 4) || basliyor(b, "PK\x05\x06", 4) || basliyor(b, "PK\x07\x08", 4)) {
        // An OpenDocument file stores its media type first and uncompressed.
        if (basliyor(b, "mimetype", 8, 30) && basliyor(b, "application/vnd.oasis.opendocument", 34, 38))
            return IcerikTuru::Ods;
        return IcerikTuru::Xlsx;
    }
    if (basliyor(b, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return IcerikTuru::Xls;
    if (b.size() >= 8) {
        // BIFF2-BIFF4 begin with their BOF record: type 0x0009, 0x0209 or 0x0409, a short length.
        const uchar t0 = uchar(b[0]), t1 = uchar(b[1]);
        // The length is little-endian, so 06 00 is 6. Its range keeps out UTF-16 text without a
        // byte-order mark that begins with a tab: 09 00 41 00 would give 65.
        const int uzunluk = uchar(b[2]) | (uchar(b[3]) << 8);
        if (t0 == 0x09 && (t1 == 0x00 || t1 == 0x02 || t1 == 0x04) && uzunluk >= 4 && uzunluk <= 16)
            return IcerikTuru::EskiXls;
    }
    // The marker counts anywhere in the first 1024 bytes, so a few bytes ahead of it do not hide a
    // PDF.
    if (b.left(1024).contains("%PDF-")) return IcerikTuru::Pdf;
    // RIFF is a container shared with other formats, so the form type at offset 8, after the
    // 4-byte size, has to say WEBP as well.
    if (basliyor(b, "\x89PNG", 4) || basliyor(b, "\xFF\xD8\xFF", 3) || basliyor(b, "GIF8", 4) ||
        (basliyor(b, "RIFF", 4) && basliyor(b, "WEBP", 4, 8)) || basliyor(b, "II*\0", 4) || basliyor(b, "MM\0*", 4))
        return IcerikTuru::Resim;

    bool ikili = false;
    const QByteArray m = metin_basi(b, ikili);
    // Decided before the markup tests, so that a tag embedded in binary data cannot make it HTML.
    if (ikili) return IcerikTuru::Bilinmiyor;
    const QByteArray bas = m.trimmed();
    // An XML declaration alone settles nothing: XML with none of these markers goes on to the
    // tests below and may end as Metin.
    if (bas.startsWith("<?xml") || bas.startsWith("<?mso")) {
        if (m.contains("urn:schemas-microsoft-com:office:spreadsheet") || m.contains("<workbook")) return IcerikTuru::XmlTablo;
        if (m.contains("<html")) return IcerikTuru::Html;
    }
    if (bas.startsWith("mime-version:") && (m.contains("text/html") || m.contains("multipart/related")))
        return IcerikTuru::Html;
    // A "<table" further inside counts only together with a cell or row tag, so a text that merely
    // mentions it stays Metin.
    if (bas.startsWith("<!doctype html") || bas.startsWith("<html") || bas.startsWith("<table") ||
        bas.startsWith("<head") || bas.startsWith("<body") || bas.startsWith("<meta") || m.contains("<html") ||
        (m.contains("<table") && (m.contains("<td") || m.contains("<tr"))))
        return IcerikTuru::Html;
    return IcerikTuru::Metin;
}

std::optional<IcerikTuru> dosya_icerigi(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray b = f.read(ICERIK_BAYTI);
    // An empty read has two meanings: without an error the file is empty and becomes Bos, with one
    // its kind is unknown.
    if (b.isEmpty() && f.error() != QFileDevice::NoError) return std::nullopt;
    return icerik_turu(b);
}

// `DisKitap::ac` uses this sentence as the detail of its BaskaTur error. The switch has no
// default, so a kind without its own case gets the general sentence at the end.
QString excel_degil_cumlesi(IcerikTuru t) {
    switch (t) {
    case IcerikTuru::Xlsx:
    case IcerikTuru::Xls: return {};
    case IcerikTuru::Bos: return QStringLiteral("Bu dosya boş, içinde tablo yok: dosyayı yeniden indirip yükleyin");
    case IcerikTuru::EskiXls:
        return QStringLiteral("Bu dosya Excel'in çok eski bir biçiminde (Excel 2.x–4.x): Excel'de açıp .xlsx olarak kaydedin");
    case IcerikTuru::Ods:
        return QStringLiteral("Bu dosya bir OpenDocument (.ods) tablosu, Excel dosyası değil: LibreOffice'te ya da "
                              "Excel'de açıp .xlsx olarak kaydedin");
    case IcerikTuru::Pdf:
        return QStringLiteral("Bu dosya bir PDF belgesi, Excel dosyası değil: aynı dökümü Excel (.xlsx) olarak alıp yükleyin");
    case IcerikTuru::Html:
        return QStringLiteral("Bu dosya bir HTML sayfası, Excel dosyası değil: Excel'de açıp .xlsx olarak kaydedin");
    case IcerikTuru::XmlTablo:
        return QStringLiteral("Bu dosya bir Excel 2003 XML tablosu, Excel çalışma kitabı değil: Excel'de açıp .xlsx olarak "
                              "kaydedin");
    case IcerikTuru::Metin:
        return QStringLiteral("Bu dosya bir CSV ya da düz metin dosyası, Excel dosyası değil: Excel'de açıp .xlsx olarak "
                              "kaydedin");
    case IcerikTuru::Resim:
        return QStringLiteral("Bu dosya bir resim, Excel dosyası değil: tablonun Excel (.xlsx) dosyasını yükleyin");
    case IcerikTuru::Bilinmiyor: break;
    }
    return QStringLiteral("Bu dosyanın içeriği bir Excel tablosu değil: Excel'de açılıyorsa .xlsx olarak kaydedin");
}

// ---- The workbook ------------------------------------------------------------------------------

Sonuc<DisKitap> DisKitap::ac(const QString& yol, int ilk_satirlar) {
    const QFileInfo bilgi(yol);
    // A missing path and a directory are sorted out before opening, so that each gets its own
    // error kind instead of Acilamadi.
    if (!bilgi.exists()) return hata_yap(DosyaHatasi::Tur::DosyaYok, yol, {});
    if (!bilgi.isFile()) return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, QStringLiteral("dosya değil"));
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return hata_yap(DosyaHatasi::Tur::Acilamadi, yol, f.errorString());
    const QByteArray bas = f.read(ICERIK_BAYTI);
    f.close();
    const IcerikTuru t = icerik_turu(bas);
    DisKitap k;
    k.yol_ = yol;
    if (t == IcerikTuru::Xlsx) {
        auto x = XlsxKitap::ac(yol);
        if (!x) return x.hata();
        // The workbook is const behind a shared pointer, so copies of a DisKitap share one loaded
        // workbook.
        k.xlsx_ = std::make_shared<const XlsxKitap>(std::move(*x));
        return k;
    }
    if (t == IcerikTuru::Xls) {
        auto x = XlsKitap::ac(yol, ilk_satirlar);
        if (!x) return x.hata();
        k.xls_ = std::make_shared<const XlsKitap>(std::move(*x));
        return k;
    }
    return hata_yap(DosyaHatasi::Tur::BaskaTur, yol, excel_degil_cumlesi(t));
}

const QStringList& DisKitap::sayfa_adlari() const {
    // The function returns a reference, so the empty list for an object without a workbook has to
    // outlive the call.
    static const QStringList bos;
    if (xls_) return xls_->sayfa_adlari();
    if (xlsx_) return xlsx_->sayfa_adlari();
    return bos;
}

bool DisKitap::tarih_1904() const { return xls_ ? xls_->tarih_1904() : xlsx_ && xlsx_->tarih_1904(); }

int DisKitap::varsayilan_sayfa() const { return xlsx_ ? xlsx_->etkin_sayfa() : 0; }

bool DisKitap::gizli_mi(int indeks) const { return xlsx_ && xlsx_->gizli_mi(indeks); }

Sonuc<XlsxSayfa> DisKitap::sayfa(int indeks, XlsKitap::Tarihler tarihler) const {
    if (xls_) return xls_->sayfa(indeks, tarihler);
    if (xlsx_) return xlsx_->sayfa(indeks);
    // Reached only when no workbook is set. The detail counts from 1, so index 0 is reported as
    // "1".
    return hata_yap(DosyaHatasi::Tur::SayfaYok, yol_, QString::number(indeks + 1));
}

// ---- The sheet rule ----------------------------------------------------------------------------

QString BaslikliSayfa::bilgi() const {
    if (!sayfa || varsayilan) return {};
    return QStringLiteral("'%1' sayfası okundu").arg(sayfa->ad);
}

QString BaslikliSayfa::aranan_sayfalar() const {
    QStringList l;
    for (const QString& a : aranan) l << QLatin1Char('\'') + a + QLatin1Char('\'');
    return (aranan.size() == 1 ? QStringLiteral("aranan sayfa: ") : QStringLiteral("aranan sayfalar: ")) +
           l.join(QStringLiteral(", "));
}

Sonuc<BaslikliSayfa> baslikli_sayfa(const DisKitap& kitap, const BaslikTesti& baslik_var, XlsKitap::Tarihler tarihler) {
    BaslikliSayfa sonuc;
    const QStringList& adlar = kitap.sayfa_adlari();
    const int ilk = kitap.varsayilan_sayfa();
    QList<int> sira;
    // With three sheets and default 1 the order is 1, 0, 2. A default outside the list is left
    // out, and the sheets are then searched from 0.
    if (ilk >= 0 && ilk < adlar.size()) sira << ilk;
    for (int i = 0; i < adlar.size(); ++i)
        if (i != ilk) sira << i;
    std::optional<DosyaHatasi> hata;
    for (const int i : sira) {
        // Noted before the sheet is read, so sheets that fail to load are named among the searched
        // ones too.
        sonuc.aranan << adlar[i];
        auto s = kitap.sayfa(i, tarihler);
        if (!s) {
            if (!hata) hata = s.hata();
            continue;
        }
        // The test must hold a callable: calling an empty std::function throws.
        if (!baslik_var(*s)) continue;
        sonuc.indeks = i;
        sonuc.varsayilan = i == ilk;
        sonuc.sayfa = std::move(*s);
        return sonuc;
    }
    // The header may be on the sheet that failed, so "not found" would claim too much here.
    if (hata) return *hata;
    return sonuc;
}

Sonuc<BaslikliSayfa> baslikli_sayfa(const QString& yol, const BaslikTesti& baslik_var, XlsKitap::Tarihler tarihler) {
    auto k = DisKitap::ac(yol);
    if (!k) return k.hata();
    return baslikli_sayfa(*k, baslik_var, tarihler);
}

// ---- Header texts ------------------------------------------------------------------------------

QString baslik_metni(const QString& metin) {
    QString s;
    s.reserve(metin.size());
    bool bosluk = false;
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        // Skipped without touching `bosluk`: a zero-width space inside a word joins its halves,
        // while a blank already pending stays pending.
        if (u == 0x200B || u == 0x200C || u == 0x200D || u == 0x2060 || u == 0xFEFF || u == 0x00AD) continue;
        if (c.isSpace() || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph) {
            bosluk = true;
            continue;
        }
        // A blank is written only once a visible character follows, and never first, which trims
        // both ends: "  Belge\n\tNo " gives "Belge No".
        if (bosluk && !s.isEmpty()) s += QLatin1Char(' ');
        bosluk = false;
        s += c;
    }
    return s;
}

QString baslik_katla(const QString& metin) {
    QString s = baslik_metni(metin);
    for (QChar& c : s) {
        switch (c.unicode()) {
        case 0x00E7: case 0x00C7: c = u'C'; break;                              // ç Ç
        case 0x011F: case 0x011E: c = u'G'; break;                              // ğ Ğ
        case 0x0131: case 0x0130: case 0x00EE: case 0x00CE: c = u'I'; break;    // ı İ î Î
        case 0x00F6: case 0x00D6: c = u'O'; break;                              // ö Ö
        case 0x015F: case 0x015E: c = u'S'; break;                              // ş Ş
        case 0x00FC: case 0x00DC: case 0x00FB: case 0x00DB: c = u'U'; break;    // ü Ü û Û
        case 0x00E2: case 0x00C2: c = u'A'; break;                              // â Â
        default: break;
        }
    }
    return s.toUpper();
}

} // namespace altyapi
