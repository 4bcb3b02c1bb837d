/*
 * Turns an .xls workbook into cell values by running a separate reader program and decoding the
 * byte stream it prints. Opening checks the file's signature, runs the reader under limits and
 * walks the complete stream once, keeping the buffer and the start offset of each readable sheet.
 * Asking for a sheet later decodes its cells again from that offset, so no second run of the
 * reader is needed. Both passes share one cell walker and one bounds-checked cursor, which is why
 * a stream accepted at opening can be decoded afterwards. Failures of a single sheet are stored
 * with that sheet and leave the others readable.
 */
#include "Altyapi/xls_okuyucu.h"
#include "Altyapi/ic_yardimci.h"
#include "Altyapi/sistem.h"
#include "Altyapi/xls_akisi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <freexl.h>
#include <algorithm>
#include <cstring>
#include <mutex>

namespace altyapi {

namespace {

using ic::hata_yap;
namespace ak = xls_akisi;

// Guards the override below, since readings and the setter may run on different threads. Being a
// function-local static, it is constructed on first use, whatever the order of static
// initialisation.
std::mutex& sinir_kilidi() {
    static std::mutex m;
    return m;
}

// Touch this only with sinir_kilidi() held. Empty means that the default SurecSinirlari apply.
std::optional<SurecSinirlari>& sinama_sinirlari() {
    static std::optional<SurecSinirlari> s;
    return s;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS", "HH:MM:SS" as FreeXL gives dates and times.
HucreDegeri tarih_metni(const QString& metin, std::uint8_t tur) {
    // Text that does not parse as a date or time is kept as a text cell, so the user's content is
    // not lost to a bad value.
    const QString s = metin.trimmed();
    if (tur == ak::TARIH) {
        const QDate g = QDate::fromString(s.left(10), Qt::ISODate);
        return g.isValid() ? HucreDegeri::tarih(g) : HucreDegeri::metin(s);
    }
    if (tur == ak::TARIH_SAAT) {
        const QDate g = QDate::fromString(s.left(10), Qt::ISODate);
        // In "2024-03-05 14:30:00" the date is the first 10 characters and the time the 8 from
        // position 11; position 10 is the separator.
        const QTime t = QTime::fromString(s.mid(11, 8), QStringLiteral("HH:mm:ss"));
        return g.isValid() && t.isValid() ? HucreDegeri::tarih_saat(QDateTime(g, t)) : HucreDegeri::metin(s);
    }
    const QTime t = QTime::fromString(s.left(8), QStringLiteral("HH:mm:ss"));
    // A time without a date is carried as a date-time on 31.12.1899; hucre_oku takes just the time
    // part back out when serial numbers are wanted.
    return t.isValid() ? HucreDegeri::tarih_saat(QDateTime(QDate(1899, 12, 31), t)) : HucreDegeri::metin(s);
}

// Bounds-checked reading of the reader program's stream; any short read marks it broken.
class Akis {
public:
    // Keeps a reference to the bytes, so the buffer must outlive the cursor. A start other than 0
    // resumes at a sheet's stored offset.
    explicit Akis(const QByteArray& b, qsizetype konum = 0) : b_(b), i_(konum) {}
    // Once false it stays false, and later reads give 0 or empty text without moving. Callers can
    // therefore read several fields in a row and test once at the end.
    bool saglam() const { return saglam_; }
    qsizetype konum() const { return i_; }
    bool sonda() const { return i_ == b_.size(); }

    std::uint8_t bayt() {
        if (!yeter(1)) return 0;
        return std::uint8_t(b_[i_++]);
    }
    std::uint32_t u32() {
        if (!yeter(4)) return 0;
        std::uint32_t v = 0;
        // The inner cast to an unsigned byte matters: a char of 0x80 or more could be negative and
        // would fill the higher bits with ones. Bytes 10 01 00 00 (hex) give 0x110, that is 272.
        for (int k = 0; k < 4; ++k) v |= std::uint32_t(std::uint8_t(b_[i_++])) << (8 * k);
        return v;
    }
    std::uint64_t u64() {
        if (!yeter(8)) return 0;
        std::uint64_t v = 0;
        for (int k = 0; k < 8; ++k) v |= std::uint64_t(std::uint8_t(b_[i_++])) << (8 * k);
        return v;
    }
    QString metin() {
        const std::uint32_t n = u32();
        // The length comes from the stream, so it is checked against the bytes left before
        // anything is built from it. Length 0 is valid and gives empty text.
        if (!yeter(qsizetype(n))) return {};
        const QString s = QString::fromUtf8(b_.constData() + i_, qsizetype(n));
        i_ += qsizetype(n);
        return s;
    }
    bool imza() {
        if (!yeter(ak::IMZA_UZUNLUGU) || std::memcmp(b_.constData() + i_, ak::IMZA, ak::IMZA_UZUNLUGU) != 0)
            return saglam_ = false;
        i_ += ak::IMZA_UZUNLUGU;
        return true;
    }
    void boz() { saglam_ = false; }

private:
    bool yeter(qsizetype n) {
        // Compares with the bytes that remain instead of adding n to the position, so a huge
        // length cannot overflow. The n < 0 test catches a u32 length that does not fit a 32-bit
        // qsizetype.
        if (!saglam_ || n < 0 || b_.size() - i_ < n) return saglam_ = false;
        return true;
    }
    const QByteArray& b_;
    qsizetype i_ = 0;
    bool saglam_ = true;
};

// Maps the reader's category byte to the application's error kinds; an unknown byte counts as a
// damaged workbook.
DosyaHatasi kategori_hatasi(std::uint8_t k, const QString& yol, const QString& ayrinti) {
    switch (k) {
    case ak::FORMUL_YOK: return hata_yap(DosyaHatasi::Tur::FormulDegeriYok, yol, ayrinti);
    case ak::DOSYA_YOK:
        // The reader may report a file as missing that this process can see; then the trouble is
        // opening it, not its absence.
        return hata_yap(QFileInfo::exists(yol) ? DosyaHatasi::Tur::Acilamadi : DosyaHatasi::Tur::DosyaYok, yol, ayrinti);
    case ak::ACILAMADI: return hata_yap(DosyaHatasi::Tur::Acilamadi, yol, ayrinti);
    case ak::BICIM_DISI: return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, ayrinti);
    case ak::SIFRELI: return hata_yap(DosyaHatasi::Tur::Sifreli, yol, ayrinti);
    case ak::BELLEK:
        return hata_yap(DosyaHatasi::Tur::Okunamadi, yol, QStringLiteral("okuyucu bellek sınırına takıldı (%1)").arg(ayrinti));
    default: return hata_yap(DosyaHatasi::Tur::Bozuk, yol, ayrinti);
    }
}

DosyaHatasi okunamadi(const QString& yol, const QString& ayrinti) {
    return hata_yap(DosyaHatasi::Tur::Okunamadi, yol, ayrinti);
}

// One cell value of the stream; false when the stream breaks.
bool hucre_oku(Akis& a, std::uint8_t tur, bool tarih_1904, XlsKitap::Tarihler tarihler, HucreDegeri& d) {
    // Each case must consume exactly the fields its kind has in the stream, even those it does not
    // use, or the next record would be read from the wrong place.
    switch (tur) {
    case ak::TAMSAYI: d = HucreDegeri::sayi(double(std::int64_t(a.u64()))); break;
    case ak::ONDALIK: {
        const std::uint64_t bitler = a.u64();
        double x = 0;
        // Copies the bit pattern, since the stream carries the IEEE bits as an integer; a numeric
        // conversion would give a different value.
        std::memcpy(&x, &bitler, sizeof(x));
        d = HucreDegeri::sayi(x);
        break;
    }
    case ak::METIN: d = HucreDegeri::metin(a.metin()); break;
    case ak::FORMUL_SAYI: {
        // A formula's number in its cell's format: a date format makes it a date, as FreeXL
        // does for a number cell.
        const std::uint64_t bitler = a.u64();
        double x = 0;
        std::memcpy(&x, &bitler, sizeof(x));
        const std::uint32_t bicim_no = a.u32();
        const QString kod = a.metin();
        // Format numbers above 0xFFFF are taken as plain number formats and are not passed on, so
        // the cast to int stays in range.
        const xlsx::BicimTuru b = bicim_no > 0xFFFF ? xlsx::BicimTuru::Sayi : xlsx::bicim_turu(int(bicim_no), kod);
        if (tarihler == XlsKitap::Tarihler::Sayi || b == xlsx::BicimTuru::Sayi)
            d = HucreDegeri::sayi(x);
        else
            d = xlsx::seriden_tarih(x, tarih_1904, b == xlsx::BicimTuru::TarihSaat);
        d.ay_once_koy(bicim_no <= 0xFFFF && xlsx::ay_gunden_once(int(bicim_no), kod));
        break;
    }
    case ak::MANTIK: d = HucreDegeri::mantik(a.bayt() != 0); break;
    case ak::HATA: d = HucreDegeri::hata(a.metin()); break;
    case ak::TARIH_KODLU:
    case ak::TARIH_SAAT_KODLU: {
        const QString metin = a.metin();
        const std::uint32_t bicim_no = a.u32();
        const QString kod = a.metin();
        // Text, format number and format code have been read by now; the coded kinds differ from
        // the plain ones just in those extra fields, so the same parser serves.
        d = tarih_metni(metin, tur == ak::TARIH_KODLU ? ak::TARIH : ak::TARIH_SAAT);
        if (tarihler == XlsKitap::Tarihler::Sayi && d.tarih_mi())
            d = HucreDegeri::sayi(xlsx::tarihten_seri(d.tarih_saat(), tarih_1904));
        else
            d.ay_once_koy(bicim_no <= 0xFFFF && xlsx::ay_gunden_once(int(bicim_no), kod));
        break;
    }
    case ak::TARIH:
    case ak::TARIH_SAAT:
    case ak::SAAT:
        d = tarih_metni(a.metin(), tur);
        if (tarihler == XlsKitap::Tarihler::Sayi && d.tarih_mi())
            d = HucreDegeri::sayi(tur == ak::SAAT ? d.tarih_saat().time().msecsSinceStartOfDay() / 86400000.0
                                                  : xlsx::tarihten_seri(d.tarih_saat(), tarih_1904));
        break;
    default: return false;
    }
    // One check covers the short reads of the cases above; a value built from zeros after a break
    // is thus rejected here.
    return a.saglam();
}

// Walks one sheet's cells from the current position to its end mark; with `sayfa` given,
// fills it. False when the stream breaks.
bool hucreler(Akis& a, bool tarih_1904, XlsKitap::Tarihler tarihler, XlsxSayfa* sayfa) {
    for (;;) {
        const std::uint8_t e = a.bayt();
        if (!a.saglam()) return false;
        if (e == ak::SAYFA_SONU) return true;
        if (e != ak::HUCRE) return false;
        const std::uint32_t r = a.u32();
        const std::uint32_t c = a.u32();
        const std::uint8_t tur = a.bayt();
        // The limits also bound the resizes below, so a wrong index cannot make the sheet grow
        // past 65536 rows of 256 cells.
        if (r >= 65536 || c >= 256) return false;  // beyond what BIFF can address
        HucreDegeri d;
        if (!hucre_oku(a, tur, tarih_1904, tarihler, d)) return false;
        // The test comes after decoding because the cursor has to pass the value even when nothing
        // is stored, as in the checking walk of ac().
        if (!sayfa || d.bos_mu()) continue;
        // Rows and cells grow only as far as needed: row 4, column 2 makes at least 5 rows and
        // gives that row at least 3 cells, the gaps staying empty. A repeated cell overwrites the
        // earlier one.
        if (sayfa->satirlar.size() <= r) sayfa->satirlar.resize(size_t(r) + 1);
        auto& satir = sayfa->satirlar[r];
        if (satir.size() <= c) satir.resize(size_t(c) + 1);
        satir[c] = std::move(d);
    }
}

} // namespace

namespace xls {

QString okuyucu_programi() {
#ifdef Q_OS_WIN
    const QString ad = QStringLiteral("xls_oku.exe");
#else
    const QString ad = QStringLiteral("xls_oku");
#endif
    return QDir(program_dizini()).filePath(ad);
}

// Returns a copy made under the lock, so a change during a running reading affects later readings.
SurecSinirlari okuma_sinirlari() {
    std::lock_guard<std::mutex> k(sinir_kilidi());
    return sinama_sinirlari().value_or(SurecSinirlari{});
}

void okuma_sinirlari_koy(std::optional<SurecSinirlari> sinirlar) {
    std::lock_guard<std::mutex> k(sinir_kilidi());
    sinama_sinirlari() = sinirlar;
}

} // namespace xls

// Shared and constant after opening: copies of a workbook use the same bytes, and sayfalar has one
// entry per name in adlar_, in the same order.
struct XlsKitap::Ic {
    struct Sayfa {
        std::optional<DosyaHatasi> hata;
        qsizetype bas = 0;  // first byte after the sheet's BOYUT record
    };
    QByteArray akis;
    std::vector<Sayfa> sayfalar;
};

Sonuc<XlsKitap> XlsKitap::ac(const QString& yol, int ilk_satirlar) {
    if (!QFileInfo::exists(yol)) return hata_yap(DosyaHatasi::Tur::DosyaYok, yol, {});
    if (!QFileInfo(yol).isFile()) return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, QStringLiteral("dosya değil"));
    {
        // The inner block closes the file before the reader program opens it.
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly)) return hata_yap(DosyaHatasi::Tur::Acilamadi, yol, f.errorString());
        // An .xlsx renamed to .xls, or a text export, is no BIFF workbook.
        if (f.read(8) != QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
            return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, QStringLiteral("OLE imzası yok"));
    }

    const QString program = xls::okuyucu_programi();
    if (!QFileInfo(program).isFile()) return hata_yap(DosyaHatasi::Tur::OkuyucuYok, yol, QDir::toNativeSeparators(program));
    QStringList argumanlar;
    // A worksheet of this format has at most 65536 rows, so a larger request is cut to that.
    if (ilk_satirlar > 0) argumanlar << QStringLiteral("--satir") << QString::number(std::min(ilk_satirlar, 65536));
    argumanlar << QDir::toNativeSeparators(QFileInfo(yol).absoluteFilePath());
    const SurecSonucu r = sinirli_calistir(program, argumanlar, xls::okuma_sinirlari());
    if (r.bitis == SurecSonucu::Bitis::Baslamadi) return hata_yap(DosyaHatasi::Tur::OkuyucuYok, yol, r.ayrinti);
    // A large workbook the reader gave up on is said as too large for the old format, with the
    // way out: downloading it again cannot help, saving it as .xlsx does.
    const qint64 boyut = QFileInfo(yol).size();
    const auto buyuk = [&] {
        return hata_yap(DosyaHatasi::Tur::BaskaTur, yol,
                        QStringLiteral("eski .xls biçiminde okunamayacak kadar büyük bir çalışma kitabı (%1 MB); dosyayı "
                                       "Excel'de ya da LibreOffice'te açıp \"Farklı Kaydet\" ile .xlsx olarak kaydedin ve "
                                       ".xlsx dosyasını yükleyin")
                            .arg(QString::number((boyut + (1 << 20) - 1) >> 20)));
    };
    if (!r.tamam()) {
        if (boyut >= xls::BUYUK_KITAP_BAYT) return buyuk();
        return okunamadi(yol, QStringLiteral("okuyucu: ") + r.ayrinti);
    }

    auto ic = std::make_shared<Ic>();
    ic->akis = r.cikti;
    // The cursor refers to the buffer inside the shared state. Moving the shared pointer at the
    // end does not move that buffer.
    Akis a(ic->akis);
    if (!a.imza()) return okunamadi(yol, QStringLiteral("okuyucu çıktısı tanınmadı"));
    const auto kirik = [&] { return okunamadi(yol, QStringLiteral("okuyucu çıktısı eksik ya da bozuk")); };

    const std::uint8_t ilk = a.bayt();
    if (ilk == ak::KITAP_HATASI) {
        const std::uint8_t k = a.bayt();
        const QString ayrinti = a.metin();
        // An error report must be complete too: a cut one says nothing reliable about the workbook
        // and is treated as broken output.
        if (!a.saglam() || a.bayt() != ak::SON || !a.sonda()) return kirik();
        if (boyut >= xls::BUYUK_KITAP_BAYT && (k == ak::BOZUK || k == ak::BELLEK)) return buyuk();
        return kategori_hatasi(k, yol, ayrinti);
    }
    if (ilk != ak::KITAP) return kirik();
    XlsKitap kitap;
    kitap.tarih_1904_ = a.bayt() == 1;
    const std::uint32_t sayi = a.u32();
    if (!a.saglam() || sayi == 0 || sayi > 0xFFFF) return kirik();
    for (std::uint32_t i = 0; i < sayi && a.saglam(); ++i) kitap.adlar_ << a.metin();
    const std::uint32_t etkin = a.u32();
    if (!a.saglam()) return kirik();
    // A saved active sheet outside the list falls back to the first sheet instead of failing the
    // opening.
    kitap.etkin_ = etkin < sayi ? int(etkin) : 0;
    for (std::uint32_t i = 0; i < sayi; ++i) {
        // Sheets must arrive in index order without gaps, because the position in ic->sayfalar is
        // later used as the sheet index.
        if (a.bayt() != ak::SAYFA || a.u32() != i) return kirik();
        Ic::Sayfa s;
        const std::uint8_t e = a.bayt();
        if (e == ak::SAYFA_HATASI) {
            const std::uint8_t k = a.bayt();
            QString ayrinti = a.metin();
            // The reader names just the cell; the sheet name is added so that the message points
            // to one place in the workbook.
            if (k == ak::FORMUL_YOK) ayrinti = xlsx::hucre_baglantisi(kitap.adlar_.value(qsizetype(i)), ayrinti);
            s.hata = kategori_hatasi(k, yol, ayrinti);
        } else if (e == ak::BOYUT) {
            // The row and column counts are skipped; the size of the result follows from the cells
            // themselves.
            a.u32();
            a.u32();
            s.bas = a.konum();
            // Walks the cells without storing them, which finds damage at opening and moves the
            // cursor to the next sheet's record.
            if (!hucreler(a, kitap.tarih_1904_, Tarihler::Tarih, nullptr)) return kirik();
        } else {
            return kirik();
        }
        if (!a.saglam()) return kirik();
        ic->sayfalar.push_back(std::move(s));
    }
    if (a.bayt() != ak::SON || !a.sonda()) return kirik();
    kitap.yol_ = yol;
    kitap.ic_ = std::move(ic);
    return kitap;
}

QString xls_okuyucu_surumu() { return QStringLiteral("FreeXL ") + QString::fromLatin1(freexl_version()); }

Sonuc<XlsxSayfa> XlsKitap::sayfa(const QString& ad, Tarihler tarihler) const {
    // Exact, case-sensitive match; with duplicate names the first one is taken.
    const qsizetype i = adlar_.indexOf(ad);
    if (i < 0) return hata_yap(DosyaHatasi::Tur::SayfaYok, yol_, ad);
    return sayfa(static_cast<int>(i), tarihler);
}

Sonuc<XlsxSayfa> XlsKitap::sayfa(int indeks, Tarihler tarihler) const {
    // The state is empty in a workbook that ac() did not fill. The message counts sheets from 1.
    if (!ic_ || indeks < 0 || indeks >= adlar_.size())
        return hata_yap(DosyaHatasi::Tur::SayfaYok, yol_, QString::number(indeks + 1));
    const Ic::Sayfa& bilgi = ic_->sayfalar[size_t(indeks)];
    if (bilgi.hata) return *bilgi.hata;
    XlsxSayfa s;
    s.ad = adlar_[indeks];
    Akis a(ic_->akis, bilgi.bas);
    if (!hucreler(a, tarih_1904_, tarihler, &s))  // checked whole when opened
        return okunamadi(yol_, QStringLiteral("okuyucu çıktısı bozuk"));
    return s;
}

} // namespace altyapi
