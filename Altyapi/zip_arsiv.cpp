/*
 * Reads and writes zip archives through libzip and zlib, with failures returned as error values
 * that can word themselves for the user. ZipOkuyucu lists the directory once on opening; from then
 * on an entry's place in that list is also its libzip index, and whole reads check the declared
 * size and the CRC. ZipYazici collects entries, keeps its first error and refuses further work
 * after it; kapat() has libzip write through cikti_kaynagi into an atomic writer. DeflateYazici
 * compresses pieces on their own, which ekle_parcali joins into one entry.
 */
#include "Altyapi/zip_arsiv.h"
#include "Altyapi/ic_yardimci.h"
#include "Altyapi/sistem_nedeni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <zip.h>
#include <zlib.h>

namespace altyapi {

// Path and detail go in through one `arg` call, which fills both places in a single pass; with two
// calls, a "%2" in the path would be taken for a place to fill. Kinds whose sentence has no "%2"
// leave `ayrinti` out, so libzip's technical text stays in the error without reaching the user.
QString DosyaHatasi::cumle() const {
    const QString ad = QDir::toNativeSeparators(yol);
    switch (tur) {
    case Tur::DosyaYok:
        return QStringLiteral("%1 dosyası bulunamadı.").arg(ad);
    case Tur::Acilamadi:
        return QStringLiteral("%1 dosyası açılamadı; dosya başka bir programda açık ya da okuma izni yok olabilir.").arg(ad);
    case Tur::Bozuk:
        return QStringLiteral("%1 dosyası bozuk ya da eksik; dosyayı yeniden indirip tekrar deneyin.").arg(ad);
    case Tur::BicimDisi:
        return QStringLiteral("%1 beklenen biçimde bir dosya değil; dosyayı Excel'de açıp .xlsx olarak kaydedin ya da doğru dosyayı seçin.").arg(ad);
    case Tur::SayfaYok:
        return QStringLiteral("%1 dosyasında \"%2\" sayfası yok.").arg(ad, ayrinti);
    case Tur::GirdiYok:
        return QStringLiteral("%1 arşivinde \"%2\" bulunamadı.").arg(ad, ayrinti);
    case Tur::Yazilamadi:
        return QStringLiteral("%1 dosyası yazılamadı; dosya başka bir programda açık ya da klasöre yazma izni yok olabilir.").arg(ad);
    case Tur::Sifreli:
        return QStringLiteral("%1 dosyası parolayla korunuyor; dosyayı Excel'de açıp parolasız kaydedin.").arg(ad);
    case Tur::GecersizDeger:
        return QStringLiteral("%1 dosyasına yazılacak bir değer geçersiz: %2").arg(ad, ayrinti);
    case Tur::Okunamadi:
        return QStringLiteral("%1 okunamadı (dosya bozuk olabilir).").arg(ad);
    case Tur::OkuyucuYok:
        return QStringLiteral("%1 okunamadı: okuyucu program başlatılamadı (%2); programı yeniden kurun.").arg(ad, ayrinti);
    case Tur::Tutuluyor:
        return QStringLiteral("%1 dosyası başka bir programda açık; dosyayı kapatıp tekrar deneyin.").arg(ad);
    case Tur::CokBuyuk:
        // The detail decides the wording: oku() gives the entry's name, while bellekten_ac()
        // leaves it empty when the whole archive does not fit in memory.
        if (ayrinti.isEmpty()) return QStringLiteral("%1 dosyası okunamadı; dosya çok büyük.").arg(ad);
        return QStringLiteral("%1 dosyası okunamadı; içindeki \"%2\" bölümü çok büyük.").arg(ad, ayrinti);
    case Tur::FormulDegeriYok:
        return QStringLiteral("%1 dosyasında %2 hücresindeki formülün hesaplanmış değeri yok; dosyayı Excel'de açıp "
                              "yeniden kaydedin (Excel formülleri hesaplayıp sonuçlarını yazar).")
            .arg(ad, ayrinti);
    case Tur::BaskaTur:
        return QStringLiteral("%1: %2.").arg(ad, ayrinti);
    }
    return ad;
}

namespace {

using ic::hata_yap;

QString zip_metni(zip_error_t* e) { return QString::fromUtf8(zip_error_strerror(e)); }

// Whether the file begins like a zip archive (a local header or an empty archive's end record).
bool zip_gibi_basliyor(const QString& yol) {
    // A file that cannot be opened, or that has fewer than four bytes, counts as not beginning
    // like a zip.
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bas = f.read(4);
    return bas == QByteArray("PK\x03\x04", 4) || bas == QByteArray("PK\x05\x06", 4);
}

// Turns libzip's code into one of our kinds. `diskte` says that `yol` is a real path whose first
// bytes can be read again; for an archive in memory it is false and `yol` is a mere label.
DosyaHatasi acma_hatasi(int kod, const QString& yol, const QString& ayrinti, bool diskte) {
    switch (kod) {
    case ZIP_ER_NOENT:
        return hata_yap(DosyaHatasi::Tur::DosyaYok, yol, ayrinti);
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return hata_yap(DosyaHatasi::Tur::Acilamadi, yol, ayrinti);
    case ZIP_ER_NOZIP:
        // A file that starts as a zip but has no readable directory was cut short.
        if (diskte && zip_gibi_basliyor(yol)) return hata_yap(DosyaHatasi::Tur::Bozuk, yol, ayrinti);
        return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, ayrinti);
    default:
        return hata_yap(DosyaHatasi::Tur::Bozuk, yol, ayrinti);
    }
}

constexpr time_t SABIT_ZAMAN = 315532800;  // 1980-01-01 00:00 UTC, the earliest zip time
// Deflate level of every entry. libzip's 0 means zlib's strongest setting, about twenty times
// slower than level 1 on a large worksheet for files only a quarter smaller; workbooks are
// rewritten on every run, so speed wins.
constexpr zip_uint32_t SIKISTIRMA_DUZEYI = 1;

// A failure of the atomic writer as a file error of `yol`: a held file keeps its kind (as the
// platform tells a held file: on POSIX an access refusal looks the same).
DosyaHatasi yazma_hatasi(const QString& yol, const YazmaSonucu& s) {
    return hata_yap(acik_tutuluyor(s) ? DosyaHatasi::Tur::Tutuluyor : DosyaHatasi::Tur::Yazilamadi, yol, s.hata);
}

} // namespace

// ---------------------------------------------------------------- reading

struct ZipOkuyucu::Ic {
    // Owned by this struct: zip_discard closes the archive without writing, also when a reader is
    // given up halfway through its setup.
    zip_t* za = nullptr;
    ~Ic() {
        if (za) zip_discard(za);
    }
};

// Defaulted here and not in the class, because unique_ptr needs the complete Ic to delete it.
ZipOkuyucu::~ZipOkuyucu() = default;

// Fills the entry list and the name index of a reader that already owns `ham`. An early return
// therefore destroys the reader and closes the archive with it.
Sonuc<std::unique_ptr<ZipOkuyucu>> girdileri_topla(std::unique_ptr<ZipOkuyucu> z, void* ham, const QString& yol) {
    zip_t* za = static_cast<zip_t*>(ham);
    auto& girdiler = z->girdiler_;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    if (n < 0) return hata_yap(DosyaHatasi::Tur::Bozuk, yol, QStringLiteral("girdi sayısı okunamadı"));
    girdiler.reserve(static_cast<size_t>(n));
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0)
            return hata_yap(DosyaHatasi::Tur::Bozuk, yol, zip_metni(zip_get_error(za)));
        ZipGirdisi g;
        g.ad = QString::fromUtf8(st.name ? st.name : "");
        // libzip marks in `valid` which fields it could fill; the others keep the defaults of
        // ZipGirdisi.
        if (st.valid & ZIP_STAT_SIZE) g.boyut = st.size;
        if (st.valid & ZIP_STAT_COMP_SIZE) g.sikistirilmis = st.comp_size;
        if (st.valid & ZIP_STAT_MTIME) g.zaman = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(st.mtime));
        g.klasor = g.ad.endsWith(QLatin1Char('/'));
        // The stored bytes, and the same name read by the format's own rule (unmarked names
        // are code page 437): the two differ exactly when a non-ASCII name lacks the UTF-8 mark.
        const char* ham = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        const char* kati = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_STRICT);
        g.ham_ad = QByteArray(ham ? ham : "");
        const bool ascii = std::all_of(g.ham_ad.cbegin(), g.ham_ad.cend(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // Example: "ş" stored as the bytes C5 9F without the mark is read by the strict rule as
        // two code page 437 characters, so the names differ and `utf8` is false. It is false for
        // plain ASCII names too, which need no mark.
        g.utf8 = !ascii && kati && g.ham_ad == QByteArray(kati);
        g.sifreli = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        // When a name occurs twice, the first entry answers to it; the later one stays in the list
        // and is reached by its position.
        if (!z->indeksler_.contains(g.ad)) z->indeksler_.insert(g.ad, i);
        // One entry is pushed for each `i`, in order. The reads depend on it: they use the same
        // number for girdiler_ and for zip_fopen_index.
        girdiler.push_back(std::move(g));
    }
    return z;
}

Sonuc<std::unique_ptr<ZipOkuyucu>> ZipOkuyucu::ac(const QString& yol) {
    if (!QFileInfo::exists(yol)) return hata_yap(DosyaHatasi::Tur::DosyaYok, yol, {});
    // Folders are sorted out before the open, since on Linux fopen accepts a folder for reading
    // and the failure would come later as a read error.
    if (QFileInfo(yol).isDir()) return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, QStringLiteral("klasör"));
    // The file is opened once and read through that handle (its size taken from the open
    // file): a writer replacing the path meanwhile cannot mix two files' sizes and bytes.
    FILE* dosya = std::fopen(QFile::encodeName(yol).constData(), "rb");
    if (!dosya) {
        const int hata = errno;
        return acma_hatasi(hata == ENOENT ? ZIP_ER_NOENT : ZIP_ER_OPEN, yol,
                           sistem_nedeni(hata), true);
    }
    zip_error_t e;
    zip_error_init(&e);
    // On success the source takes over the open file and closes it when freed; on failure the file
    // is still ours, hence the fclose. zip_open_from_source treats the source the same way: it is
    // taken over only when the open succeeds.
    zip_source_t* kaynak = zip_source_filep_create(dosya, 0, -1, &e);
    if (!kaynak) {
        std::fclose(dosya);
        const QString ayrinti = zip_metni(&e);
        zip_error_fini(&e);
        return acma_hatasi(ZIP_ER_OPEN, yol, ayrinti, true);
    }
    // ZIP_CHECKCONS makes libzip compare the directory with the entries' own headers, so an
    // archive that contradicts itself is refused at this point.
    zip_t* za = zip_open_from_source(kaynak, ZIP_RDONLY | ZIP_CHECKCONS, &e);
    if (!za) {
        const int kod = zip_error_code_zip(&e);
        const QString ayrinti = zip_metni(&e);
        zip_source_free(kaynak);  // closes the file
        zip_error_fini(&e);
        return acma_hatasi(kod, yol, ayrinti, true);
    }
    zip_error_fini(&e);
    std::unique_ptr<ZipOkuyucu> z(new ZipOkuyucu);
    z->ic_ = std::make_unique<Ic>();
    z->ic_->za = za;
    z->yol_ = yol;
    return girdileri_topla(std::move(z), za, yol);
}

Sonuc<std::unique_ptr<ZipOkuyucu>> ZipOkuyucu::bellekten_ac(const QByteArray& icerik, const QString& ad) {
    if (icerik.size() < 22)  // shorter than the end record of an empty archive
        return hata_yap(DosyaHatasi::Tur::BicimDisi, ad, QStringLiteral("zip değil"));
    zip_error_t e;
    zip_error_init(&e);
    // libzip reads from a copy and frees it with the source (the 1 passed below), so `icerik` need
    // not live as long as the reader. Until the source exists the copy has to be freed here.
    void* kopya = std::malloc(static_cast<size_t>(icerik.size()) + 1);
    if (!kopya) return hata_yap(DosyaHatasi::Tur::CokBuyuk, ad, {});
    std::memcpy(kopya, icerik.constData(), static_cast<size_t>(icerik.size()));
    zip_source_t* kaynak = zip_source_buffer_create(kopya, static_cast<zip_uint64_t>(icerik.size()), 1, &e);
    if (!kaynak) {
        std::free(kopya);
        const QString a = zip_metni(&e);
        zip_error_fini(&e);
        return hata_yap(DosyaHatasi::Tur::Bozuk, ad, a);
    }
    zip_t* za = zip_open_from_source(kaynak, ZIP_RDONLY | ZIP_CHECKCONS, &e);
    if (!za) {
        const int kod = zip_error_code_zip(&e);
        const QString a = zip_metni(&e);
        zip_source_free(kaynak);
        zip_error_fini(&e);
        const bool zip_bas = icerik.startsWith(QByteArray("PK\x03\x04", 4)) ||
                             icerik.startsWith(QByteArray("PK\x05\x06", 4));
        if (kod == ZIP_ER_NOZIP && zip_bas) return hata_yap(DosyaHatasi::Tur::Bozuk, ad, a);
        // "File not found" makes no sense for bytes in memory, so that code is replaced by one
        // that maps to a damaged archive. The test for a cut-off archive was made just above on
        // the bytes themselves, as acma_hatasi looks for it on disk.
        return acma_hatasi(kod == ZIP_ER_NOENT ? ZIP_ER_INCONS : kod, ad, a, false);
    }
    zip_error_fini(&e);
    std::unique_ptr<ZipOkuyucu> z(new ZipOkuyucu);
    z->ic_ = std::make_unique<Ic>();
    z->ic_->za = za;
    z->yol_ = ad;
    return girdileri_topla(std::move(z), za, ad);
}

QStringList ZipOkuyucu::adlar() const {
    QStringList l;
    l.reserve(static_cast<qsizetype>(girdiler_.size()));
    for (const auto& g : girdiler_) l << g.ad;
    return l;
}

// The name has to match exactly, letter case and '/' included.
std::optional<qint64> ZipOkuyucu::indeks(const QString& ad) const {
    const auto it = indeksler_.constFind(ad);
    if (it == indeksler_.constEnd()) return std::nullopt;
    return *it;
}

bool ZipOkuyucu::var_mi(const QString& ad) const { return indeks(ad).has_value(); }

namespace {
// Judged on the sizes the archive declares: a part that inflates to more than it declares
// fails its read as damaged, after at most the declared size.
bool parca_siniri_asildi(const ZipGirdisi& g) {
    // The division rounds up: with a ratio of 100, an entry of 1001 bytes needs at least (1001 +
    // 99) / 100 = 11 stored bytes. Entries up to the threshold are not held to the ratio.
    const bool oran_asildi = g.boyut > ZipOkuyucu::PARCA_ORAN_ESIGI &&
                             g.sikistirilmis < (g.boyut + ZipOkuyucu::PARCA_ORANI - 1) / ZipOkuyucu::PARCA_ORANI;
    return g.boyut > ZipOkuyucu::PARCA_SINIRI || oran_asildi;
}
QString eksik_icerik(const QString& ad) { return QStringLiteral("%1: içerik eksik ya da CRC hatalı").arg(ad); }
} // namespace

// Gives the whole entry or an error, not a part of it. The declared size is compared with `sinir`
// before anything is allocated, and the second bound keeps the cast to qsizetype in range.
Sonuc<QByteArray> ZipOkuyucu::oku(const QString& ad, quint64 sinir) const {
    const auto i = indeks(ad);
    if (!i) return hata_yap(DosyaHatasi::Tur::GirdiYok, yol_, ad);
    const ZipGirdisi& g = girdiler_[static_cast<size_t>(*i)];
    if (g.boyut > sinir || g.boyut > static_cast<quint64>(std::numeric_limits<qsizetype>::max() / 2))
        return hata_yap(DosyaHatasi::Tur::CokBuyuk, yol_, ad);
    QByteArray veri;
    // A size within the limit can still be more than the memory at hand; that is reported as too
    // large instead of ending the program.
    try {
        veri.resize(static_cast<qsizetype>(g.boyut));
    } catch (const std::bad_alloc&) {
        return hata_yap(DosyaHatasi::Tur::CokBuyuk, yol_, ad);
    }
    zip_file_t* f = zip_fopen_index(ic_->za, static_cast<zip_uint64_t>(*i), 0);
    if (!f) return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, zip_metni(zip_get_error(ic_->za)));
    zip_uint64_t okunan = 0;
    // zip_fread may give less than asked for, so it is repeated until the declared size is reached
    // or the data ends.
    while (okunan < g.boyut) {
        const zip_int64_t n = zip_fread(f, veri.data() + okunan, g.boyut - okunan);
        if (n < 0) {
            const QString a = zip_metni(zip_file_get_error(f));
            zip_fclose(f);
            return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, a);
        }
        if (n == 0) break;
        okunan += static_cast<zip_uint64_t>(n);
    }
    char fazla;
    // Asks for one byte past the declared size. 0 means the entry ends where it should, 1 that it
    // inflates to more. Reaching the end also lets libzip compare the CRC; for an entry declared
    // empty this is the first read.
    const zip_int64_t son = okunan == g.boyut ? zip_fread(f, &fazla, 1) : 0;
    const int kapanis = zip_fclose(f);  // reports a CRC mismatch
    if (okunan != g.boyut || son != 0 || kapanis != 0)
        return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, eksik_icerik(ad));
    return veri;
}


Sonuc<QByteArray> ZipOkuyucu::parca_oku(const QString& ad) const {
    const auto i = indeks(ad);
    if (!i) return hata_yap(DosyaHatasi::Tur::GirdiYok, yol_, ad);
    // The ratio is tested here because oku() compares the size with a plain limit and nothing
    // else.
    if (parca_siniri_asildi(girdiler_[static_cast<size_t>(*i)])) return hata_yap(DosyaHatasi::Tur::CokBuyuk, yol_, ad);
    return oku(ad, PARCA_SINIRI);
}

// Opens an entry for reading in pieces. The stream has its own entry handle but draws on this
// reader's archive, so the reader has to live as long as the stream is read. Here too the limits
// are judged before the first byte is inflated.
Sonuc<std::unique_ptr<ZipAkisi>> ZipOkuyucu::parca_akisi(const QString& ad) const {
    const auto i = indeks(ad);
    if (!i) return hata_yap(DosyaHatasi::Tur::GirdiYok, yol_, ad);
    const ZipGirdisi& g = girdiler_[static_cast<size_t>(*i)];
    if (parca_siniri_asildi(g)) return hata_yap(DosyaHatasi::Tur::CokBuyuk, yol_, ad);
    zip_file_t* f = zip_fopen_index(ic_->za, static_cast<zip_uint64_t>(*i), 0);
    if (!f) return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, zip_metni(zip_get_error(ic_->za)));
    std::unique_ptr<ZipAkisi> a(new ZipAkisi);
    a->dosya_ = f;
    a->yol_ = yol_;
    a->ad_ = ad;
    a->boyut_ = g.boyut;
    return a;
}

// A stream dropped without bitir() closes its entry and reports nothing.
ZipAkisi::~ZipAkisi() {
    if (dosya_) zip_fclose(static_cast<zip_file_t*>(dosya_));
}

qint64 ZipAkisi::oku(char* hedef, qint64 n) {
    if (hata_ || !dosya_ || n < 0) return -1;
    auto* f = static_cast<zip_file_t*>(dosya_);
    // One byte past the declared size tells an entry that inflates to more.
    const quint64 kalan = boyut_ - okunan_ + 1;
    // With 10 bytes declared and 10 read, one more is asked for: 0 is the proper end, while 1
    // brings okunan_ to 11 and fails below. That failure is kept in hata_ and stops further reads,
    // so `kalan` is not calculated again from a count that is too high.
    const zip_int64_t k = zip_fread(f, hedef, std::min<quint64>(static_cast<quint64>(n), kalan));
    if (k < 0) {
        hata_ = hata_yap(DosyaHatasi::Tur::Bozuk, yol_, zip_metni(zip_file_get_error(f)));
        return -1;
    }
    okunan_ += static_cast<quint64>(k);
    if (okunan_ > boyut_) {
        hata_ = hata_yap(DosyaHatasi::Tur::Bozuk, yol_, eksik_icerik(ad_));
        return -1;
    }
    return k;
}

// The CRC is settled at the end of the data, so whatever the caller left unread is read and thrown
// away first. Pieces handed out earlier are confirmed once this succeeds. A second call finds
// dosya_ null and gives the same result again.
Durum ZipAkisi::bitir() {
    char tampon[4096];
    while (!hata_ && dosya_) {
        const qint64 n = oku(tampon, sizeof tampon);
        if (n <= 0) break;
    }
    if (dosya_) {
        const int kapanis = zip_fclose(static_cast<zip_file_t*>(dosya_));  // reports a CRC mismatch
        dosya_ = nullptr;
        if (!hata_ && (kapanis != 0 || okunan_ != boyut_)) hata_ = hata_yap(DosyaHatasi::Tur::Bozuk, yol_, eksik_icerik(ad_));
    }
    if (hata_) return *hata_;
    return {};
}

// Takes a position instead of a name, so it also reaches an entry whose name occurs earlier in the
// archive. A negative `n` counts as 0. An entry that ends early gives fewer bytes and no error,
// and the result of the close is ignored, since the read usually stops midway and leaves the CRC
// unsettled.
Sonuc<QByteArray> ZipOkuyucu::bas_oku(size_t sira, qint64 n) const {
    if (sira >= girdiler_.size()) return hata_yap(DosyaHatasi::Tur::GirdiYok, yol_, QString::number(sira));
    const quint64 istenen = std::min<quint64>(girdiler_[sira].boyut, static_cast<quint64>(std::max<qint64>(n, 0)));
    QByteArray veri(static_cast<qsizetype>(istenen), Qt::Uninitialized);
    zip_file_t* f = zip_fopen_index(ic_->za, static_cast<zip_uint64_t>(sira), 0);
    if (!f) return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, zip_metni(zip_get_error(ic_->za)));
    quint64 okunan = 0;
    while (okunan < istenen) {
        const zip_int64_t k = zip_fread(f, veri.data() + okunan, istenen - okunan);
        if (k < 0) {
            const QString a = zip_metni(zip_file_get_error(f));
            zip_fclose(f);
            return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, a);
        }
        if (k == 0) break;
        okunan += static_cast<quint64>(k);
    }
    zip_fclose(f);
    veri.truncate(static_cast<qsizetype>(okunan));
    return veri;
}

Durum ZipOkuyucu::disari_yaz(const QString& ad, const QString& hedef_dosya) const {
    const auto i = indeks(ad);
    if (!i) return hata_yap(DosyaHatasi::Tur::GirdiYok, yol_, ad);
    return disari_yaz(static_cast<size_t>(*i), hedef_dosya);
}

Durum ZipOkuyucu::disari_yaz(size_t sira, const QString& hedef_dosya, Hedef hedef) const {
    if (sira >= girdiler_.size()) return hata_yap(DosyaHatasi::Tur::GirdiYok, yol_, QString::number(sira));
    const auto i = std::optional<qint64>(static_cast<qint64>(sira));
    const QString& ad = girdiler_[sira].ad;
    // The entry is opened before the output, so one that cannot be opened does not cause a
    // temporary file to be made.
    zip_file_t* f = zip_fopen_index(ic_->za, static_cast<zip_uint64_t>(*i), 0);
    if (!f) {
        zip_error_t* e = zip_get_error(ic_->za);
        switch (zip_error_code_zip(e)) {
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return hata_yap(DosyaHatasi::Tur::Sifreli, yol_, zip_metni(e));
        default:
            return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, zip_metni(e));
        }
    }
    AtomikYazici cikti(hedef_dosya);
    if (hedef == Hedef::Gecici) cikti.diske_esitlemeden();
    if (!cikti.ac()) {
        zip_fclose(f);
        return yazma_hatasi(hedef_dosya, cikti.sonuc());
    }
    std::vector<char> tampon(1 << 20);
    quint64 toplam = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f, tampon.data(), tampon.size());
        if (n < 0) {
            const QString a = zip_metni(zip_file_get_error(f));
            zip_fclose(f);
            return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, a);
        }
        if (n == 0) break;
        if (!cikti.yaz(tampon.data(), n)) {
            zip_fclose(f);
            return yazma_hatasi(hedef_dosya, cikti.sonuc());
        }
        toplam += static_cast<quint64>(n);
        // More than the directory declares is damage, or a forgery meant to slip past a size
        // check made on the declared sizes: stop before the disk fills.
        if (toplam > girdiler_[static_cast<size_t>(*i)].boyut) {
            zip_fclose(f);
            return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, QStringLiteral("%1: içerik bildirilen boyutu aşıyor").arg(ad));
        }
    }
    const int kapanis = zip_fclose(f);
    // Length and CRC are checked before tamamla() puts the file in place. A damaged entry thus
    // leaves an existing target as it was.
    if (toplam != girdiler_[static_cast<size_t>(*i)].boyut || kapanis != 0)
        return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, QStringLiteral("%1: içerik eksik ya da CRC hatalı").arg(ad));
    const YazmaSonucu s = cikti.tamamla();
    if (!s) return yazma_hatasi(hedef_dosya, s);
    return {};
}

// ---------------------------------------------------------------- writing

// The archive's own bytes: libzip writes them through a source of ours into the atomic
// writer's temporary file (its writes, seeks and commit), so no file of libzip's own is
// ever made beside the target. Outside the anonymous namespace: the writer's inner state, of a
// class with external linkage, holds it.
struct CiktiKaynagi {
    AtomikYazici* cikti = nullptr;  // set for the time of zip_close
    // libzip asks for this through ZIP_SOURCE_ERROR after a command has returned -1, so a failing
    // branch has to fill it first.
    zip_error_t hata;
    bool yazildi = false;     // the archive was committed
    bool kaldirildi = false;  // libzip dropped the archive instead (it had no entries)
    CiktiKaynagi() { zip_error_init(&hata); }
    ~CiktiKaynagi() { zip_error_fini(&hata); }
    CiktiKaynagi(const CiktiKaynagi&) = delete;
    CiktiKaynagi& operator=(const CiktiKaynagi&) = delete;
};

namespace {

// libzip's callback for the bytes of the archive. The commands in the first switch can come while
// no writer is set, when the archive is opened or discarded; those in the second need one and fail
// without it.
zip_int64_t cikti_kaynagi(void* ud, void* veri, zip_uint64_t uzunluk, zip_source_cmd_t komut) {
    auto* k = static_cast<CiktiKaynagi*>(ud);
    switch (komut) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
    // ZIP_ER_READ together with ENOENT is how libzip recognises a file that does not exist. With
    // ZIP_CREATE it then starts a new archive; another error here would make the open fail.
    case ZIP_SOURCE_STAT:
        // A new archive: there is nothing to read.
        zip_error_set(&k->hata, ZIP_ER_READ, ENOENT);
        return -1;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&k->hata, veri, uzunluk);
    // The state is a member of ZipYazici::Ic and goes with it, so there is nothing to free.
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_REMOVE:
        k->kaldirildi = true;
        return 0;
    case ZIP_SOURCE_ROLLBACK_WRITE:
        return 0;  // the temporary file goes with the writer
    default:
        break;
    }
    if (!k->cikti || !k->cikti->acik()) {
        zip_error_set(&k->hata, ZIP_ER_WRITE, 0);
        return -1;
    }
    switch (komut) {
    case ZIP_SOURCE_BEGIN_WRITE:
        k->yazildi = false;
        return 0;
    case ZIP_SOURCE_WRITE:
        if (!k->cikti->yaz(static_cast<const char*>(veri), static_cast<qint64>(uzunluk))) {
            zip_error_set(&k->hata, ZIP_ER_WRITE, 0);
            return -1;
        }
        return static_cast<zip_int64_t>(uzunluk);
    case ZIP_SOURCE_SEEK_WRITE: {
        // The size must count what is still buffered: a seek to where the writer stands writes
        // it out, and a refused write-out (a full disk) is the writer's failure, with the
        // system's reason, not a seek past the end.
        if (!k->cikti->konuma_git(k->cikti->konum())) {
            zip_error_set(&k->hata, ZIP_ER_WRITE, 0);
            return -1;
        }
        // `veri` carries an offset and its origin. The helper combines them with the position and
        // size into an absolute place, and sets the error itself when that place is out of range.
        // libzip goes back this way to complete an entry's header once its sizes and CRC are
        // known.
        const zip_int64_t yeni = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(k->cikti->konum()),
                                                                static_cast<zip_uint64_t>(k->cikti->boyut()), veri,
                                                                uzunluk, &k->hata);
        if (yeni < 0) return -1;
        if (!k->cikti->konuma_git(yeni)) {
            zip_error_set(&k->hata, ZIP_ER_SEEK, 0);
            return -1;
        }
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
        return k->cikti->konum();
    // Notes that libzip got to the end, nothing more. The target is replaced later, by tamamla()
    // in kapat().
    case ZIP_SOURCE_COMMIT_WRITE:
        k->yazildi = true;
        return 0;
    default:
        zip_error_set(&k->hata, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

struct ZipYazici::Ic {
    CiktiKaynagi kaynak;
    zip_t* za = nullptr;
    quint64 girdi = 0;  // entries and folders added
    std::vector<QByteArray> baytlar;  // entries' bytes, held until the archive is written or dropped
    // The body runs before the members are destroyed, and the order counts: until it is discarded,
    // the archive points at `kaynak` and into `baytlar`.
    ~Ic() {
        if (za) zip_discard(za);
    }
};

ZipYazici::ZipYazici(QString hedef, QString gecici_ek)
    : ic_(std::make_unique<Ic>()), hedef_(std::move(hedef)), gecici_ek_(std::move(gecici_ek)) {}

ZipYazici::~ZipYazici() { vazgec(); }

// The archive goes first, because its sources point into the held bytes. The target is not touched
// by this.
void ZipYazici::vazgec() {
    if (ic_->za) {
        zip_discard(ic_->za);
        ic_->za = nullptr;
    }
    ic_->baytlar.clear();
}

// Opens the archive at the first need and guards the adding calls and kapat(): it answers false
// once an error is kept or the archive was closed with success. Opening makes no file, as the
// source has no writer until kapat().
bool ZipYazici::ac_() {
    if (kapandi_ && !hata_)
        hata_ = hata_yap(DosyaHatasi::Tur::GecersizDeger, hedef_, QStringLiteral("arşiv zaten kapatıldı"));
    if (hata_) return false;
    if (ic_->za) return true;
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* kaynak = zip_source_function_create(cikti_kaynagi, &ic_->kaynak, &e);
    // The archive takes over the source if the open succeeds; if not, it is freed below.
    if (kaynak) ic_->za = zip_open_from_source(kaynak, ZIP_CREATE | ZIP_TRUNCATE, &e);
    if (!ic_->za) {
        if (kaynak) zip_source_free(kaynak);
        hata_ = hata_yap(DosyaHatasi::Tur::Yazilamadi, hedef_, zip_metni(&e));
        zip_error_fini(&e);
        return false;
    }
    zip_error_fini(&e);
    return true;
}

// Common last step for entries with data. The archive owns the source once zip_file_add succeeds;
// on failure it is freed here, so callers must not free it again. ZIP_FL_OVERWRITE makes a
// repeated name replace the earlier entry instead of failing.
bool ZipYazici::ekle_(const QString& ad, void* kaynak_ham, const QDateTime& zaman, Sikistirma s) {
    auto* kaynak = static_cast<zip_source_t*>(kaynak_ham);
    const QByteArray ad8 = ad.toUtf8();
    const zip_int64_t i = zip_file_add(ic_->za, ad8.constData(), kaynak, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (i < 0) {
        zip_source_free(kaynak);
        hata_ = hata_yap(DosyaHatasi::Tur::GecersizDeger, hedef_,
                     QStringLiteral("%1: %2").arg(ad, zip_metni(zip_get_error(ic_->za))));
        return false;
    }
    ++ic_->girdi;
    const auto ui = static_cast<zip_uint64_t>(i);
    zip_set_file_compression(ic_->za, ui, s == Sikistirma::Deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                             s == Sikistirma::Deflate ? SIKISTIRMA_DUZEYI : 0);
    // A missing date, or one before 1980, becomes the earliest that the format can hold: a file
    // dated 1970 is stored as 1980-01-01. Leaving the date out also keeps the clock from making
    // two runs over the same data differ.
    const time_t t = zaman.isValid() ? static_cast<time_t>(zaman.toSecsSinceEpoch()) : SABIT_ZAMAN;
    zip_file_set_mtime(ic_->za, ui, t < SABIT_ZAMAN ? SABIT_ZAMAN : t, 0);
    return true;
}

bool ZipYazici::ekle_bayt(const QString& ad, const QByteArray& veri, const QDateTime& zaman, Sikistirma s) {
    if (!ac_()) return false;
    // The bytes are shared, not copied, and held until the archive is written or dropped (a
    // later change by the caller detaches its own copy); bytes the array does not own are copied.
    QByteArray tutulan = veri;
    // d_ptr() is null for an array made with fromRawData: its memory belongs to someone else and
    // could be gone before kapat() reads it.
    if (!tutulan.isEmpty() && !tutulan.data_ptr().d_ptr()) tutulan = QByteArray(veri.constData(), veri.size());
    zip_source_t* kaynak = zip_source_buffer(ic_->za, tutulan.isEmpty() ? nullptr : tutulan.constData(),
                                             static_cast<zip_uint64_t>(tutulan.size()), 0);
    if (!kaynak) {
        hata_ = hata_yap(DosyaHatasi::Tur::GecersizDeger, hedef_, zip_metni(zip_get_error(ic_->za)));
        return false;
    }
    // Moving the array, now or when the vector grows, leaves its data where it is, so the pointer
    // given to libzip stays good.
    ic_->baytlar.push_back(std::move(tutulan));
    return ekle_(ad, kaynak, zaman, s);
}

// ---------------------------------------------------------------- deflate in pieces

struct DeflateYazici::Ic {
    // `acik` tells whether `z` holds zlib state that needs deflateEnd; `p` gathers the compressed
    // bytes with the CRC and length of the plain text.
    z_stream z{};
    bool acik = false;
    DeflateParcasi p;
    void ac() {
        if (acik) return;
        z = z_stream{};
        // Raw deflate (no zlib header), as zip entries hold it.
        if (deflateInit2(&z, int(SIKISTIRMA_DUZEYI), Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
        acik = true;
    }
    // Appends the output for one input to p.veri. A round that fills its room completely may have
    // left output waiting inside zlib, so the loop goes on while avail_out is 0. The unused tail
    // is cut off after each round, which keeps the output without gaps.
    void sikistir(const char* veri, qsizetype uzunluk, int kip) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(veri));
        z.avail_in = uInt(uzunluk);
        do {
            const qsizetype once = p.veri.size();
            const qsizetype yer = std::max<qsizetype>(qsizetype(deflateBound(&z, z.avail_in)) + 64, 16 * 1024);
            p.veri.resize(once + yer);
            z.next_out = reinterpret_cast<Bytef*>(p.veri.data() + once);
            z.avail_out = uInt(yer);
            deflate(&z, kip);
            p.veri.resize(once + yer - qsizetype(z.avail_out));
        } while (z.avail_out == 0 || z.avail_in > 0);
    }
    ~Ic() {
        if (acik) deflateEnd(&z);
    }
};

DeflateYazici::DeflateYazici() : ic_(std::make_unique<Ic>()) {}
DeflateYazici::~DeflateYazici() = default;

void DeflateYazici::ekle(const char* veri, qsizetype uzunluk) {
    if (uzunluk <= 0) return;
    ic_->ac();
    // zlib counts in 32 bits: very long text goes in slices.
    constexpr qsizetype DILIM = qsizetype(1) << 30;
    for (qsizetype i = 0; i < uzunluk; i += DILIM) {
        const qsizetype n = std::min(DILIM, uzunluk - i);
        // CRC and length are taken over the plain bytes, as a zip entry records them, and in the
        // order the text arrives.
        ic_->p.crc = quint32(crc32(ic_->p.crc, reinterpret_cast<const Bytef*>(veri + i), uInt(n)));
        ic_->p.boyut += n;
        ic_->sikistir(veri + i, n, Z_NO_FLUSH);
    }
}

// Ends the piece and leaves the object ready for a new one. Because a new piece starts with an
// empty history, it does not refer back to earlier bytes, and that is what lets pieces made
// separately stand one after another. Without any text the result is still a usable piece, as ac()
// opens the stream first.
DeflateParcasi DeflateYazici::bitir() {
    ic_->ac();
    ic_->sikistir(nullptr, 0, Z_SYNC_FLUSH);  // ends on a byte boundary, no final block
    DeflateParcasi p = std::move(ic_->p);
    ic_->p = DeflateParcasi();
    deflateEnd(&ic_->z);
    ic_->acik = false;
    return p;
}

namespace {

// An entry's data already compressed: libzip copies it as it is, with the CRC and size given.
struct HazirKaynak {
    QByteArray veri;
    // `crc` and `boyut` describe the plain text, while `konum` counts in the compressed bytes of
    // `veri`.
    quint32 crc = 0;
    qint64 boyut = 0;
    qint64 konum = 0;
    zip_error_t hata;
    HazirKaynak() { zip_error_init(&hata); }
    ~HazirKaynak() { zip_error_fini(&hata); }
};

zip_int64_t hazir_kaynak(void* ud, void* veri, zip_uint64_t uzunluk, zip_source_cmd_t komut) {
    auto* k = static_cast<HazirKaynak*>(ud);
    switch (komut) {
    // Opening goes back to the start, so the data can be read more than once.
    case ZIP_SOURCE_OPEN:
        k->konum = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // At the end of the data `n` is 0, which tells libzip that nothing more comes.
        const qint64 n = std::min<qint64>(qint64(uzunluk), k->veri.size() - k->konum);
        std::memcpy(veri, k->veri.constData() + k->konum, size_t(n));
        k->konum += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    // The method given here equals the one that ekle_ sets for the entry, so libzip finds nothing
    // to recompress and copies the bytes. `size` is the plain length and `comp_size` the stored
    // one.
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(veri);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        st->size = zip_uint64_t(k->boyut);
        st->comp_size = zip_uint64_t(k->veri.size());
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = k->crc;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&k->hata, veri, uzunluk);
    // The state goes with its source, so after zip_source_function has succeeded nobody else may
    // delete it.
    case ZIP_SOURCE_FREE:
        delete k;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&k->hata, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

// Makes one deflate stream out of three pieces: `on` and `son` are compressed here, `orta` comes
// ready from a DeflateYazici. The first two end on a byte boundary and without a final block, so
// the bytes of the next can follow directly; `son` brings the final block that ends the stream.
// The order of the appends is the order of the text.
bool ZipYazici::ekle_parcali(const QString& ad, QByteArrayView on, const DeflateParcasi& orta, QByteArrayView son,
                             const QDateTime& zaman) {
    if (!ac_()) return false;
    auto* k = new HazirKaynak;
    {
        DeflateYazici bas;
        bas.ekle(on.data(), on.size());
        DeflateParcasi b = bas.bitir();
        k->veri = std::move(b.veri);
        k->crc = b.crc;
        k->boyut = b.boyut;
    }
    // Room for the rest is set aside at once, with `son` guessed at half its size; a wrong guess
    // costs another allocation and nothing else.
    k->veri.reserve(k->veri.size() + orta.veri.size() + son.size() / 2 + 64);
    k->veri.append(orta.veri);
    // Joins two CRCs into that of both texts together, without needing the plain text of `orta`.
    // This depends on orta.boyut being its plain length; the compressed length would give a wrong
    // CRC.
    k->crc = quint32(crc32_combine(k->crc, orta.crc, z_off_t(orta.boyut)));
    k->boyut += orta.boyut;
    {
        // The end, with the final block.
        z_stream z{};
        if (deflateInit2(&z, int(SIKISTIRMA_DUZEYI), Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            delete k;
            hata_ = hata_yap(DosyaHatasi::Tur::Yazilamadi, hedef_, QStringLiteral("%1: sıkıştırılamadı").arg(ad));
            return false;
        }
        const qsizetype once = k->veri.size();
        // deflateBound is the upper limit for compressing everything in one call with Z_FINISH, so
        // a result other than Z_STREAM_END below is a real failure and not a lack of room. An
        // empty `son` still writes the final block.
        const qsizetype yer = qsizetype(deflateBound(&z, uLong(son.size()))) + 64;
        k->veri.resize(once + yer);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(son.data()));
        z.avail_in = uInt(son.size());
        z.next_out = reinterpret_cast<Bytef*>(k->veri.data() + once);
        z.avail_out = uInt(yer);
        const int r = deflate(&z, Z_FINISH);
        k->veri.resize(once + yer - qsizetype(z.avail_out));
        deflateEnd(&z);
        if (r != Z_STREAM_END) {
            delete k;
            hata_ = hata_yap(DosyaHatasi::Tur::Yazilamadi, hedef_, QStringLiteral("%1: sıkıştırılamadı").arg(ad));
            return false;
        }
        // (zlib takes a null buffer as a request for the initial value)
        if (!son.isEmpty()) k->crc = quint32(crc32(k->crc, reinterpret_cast<const Bytef*>(son.data()), uInt(son.size())));
        k->boyut += son.size();
    }
    // From here on the source owns `k` and deletes it through ZIP_SOURCE_FREE, also when ekle_
    // fails and frees the source.
    zip_source_t* kaynak = zip_source_function(ic_->za, hazir_kaynak, k);
    if (!kaynak) {
        delete k;
        hata_ = hata_yap(DosyaHatasi::Tur::GecersizDeger, hedef_, zip_metni(zip_get_error(ic_->za)));
        return false;
    }
    return ekle_(ad, kaynak, zaman, Sikistirma::Deflate);
}

// The file is named here and read by libzip during kapat(), so it has to stay in place and
// unchanged until then. The entry takes the file's own modification time.
bool ZipYazici::ekle_dosya(const QString& ad, const QString& dosya_yolu, Sikistirma s) {
    if (!ac_()) return false;
    const QFileInfo bilgi(dosya_yolu);
    if (!bilgi.isFile()) {
        hata_ = hata_yap(DosyaHatasi::Tur::DosyaYok, dosya_yolu, {});
        return false;
    }
    zip_source_t* kaynak = zip_source_file(ic_->za, QFile::encodeName(dosya_yolu).constData(), 0, -1);
    if (!kaynak) {
        hata_ = hata_yap(DosyaHatasi::Tur::Acilamadi, dosya_yolu, zip_metni(zip_get_error(ic_->za)));
        return false;
    }
    return ekle_(ad, kaynak, bilgi.lastModified(), s);
}

// The closing '/' marks a folder entry, and the reader recognises folders by it. No overwrite flag
// is given, so adding the same folder twice is an error that the writer keeps.
bool ZipYazici::ekle_klasor(const QString& ad) {
    if (!ac_()) return false;
    QString a = ad;
    if (!a.endsWith(QLatin1Char('/'))) a += QLatin1Char('/');
    const QByteArray ad8 = a.toUtf8();
    if (zip_dir_add(ic_->za, ad8.constData(), ZIP_FL_ENC_UTF_8) < 0) {
        hata_ = hata_yap(DosyaHatasi::Tur::GecersizDeger, hedef_,
                     QStringLiteral("%1: %2").arg(ad, zip_metni(zip_get_error(ic_->za))));
        return false;
    }
    ++ic_->girdi;
    return true;
}

// Writes the archive into a temporary file and then puts it in the target's place. ac_() is called
// even if nothing was added: it opens the archive or, after an earlier success, turns a second
// close into an error. A failure is kept and returned again by later calls.
Durum ZipYazici::kapat(const YerDegistirici& yer_degistir) {
    if (!hata_) ac_();
    if (hata_) {
        if (!kapandi_) vazgec();
        return *hata_;
    }
    AtomikYazici cikti(hedef_, gecici_ek_);
    if (!cikti.ac()) {
        hata_ = yazma_hatasi(hedef_, cikti.sonuc());
        vazgec();
        return *hata_;
    }
    if (ic_->girdi == 0) {
        // libzip writes nothing for an archive without entries; an empty archive is its end
        // record alone (22 bytes).
        vazgec();
        cikti.yaz(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    } else {
        // The writer is a local object, so the source knows it just for the time of zip_close. The
        // discard that follows a failure sends commands that work without it.
        ic_->kaynak.cikti = &cikti;
        const int r = zip_close(ic_->za);
        ic_->kaynak.cikti = nullptr;
        if (r != 0) {
            // When the writer itself failed, its result has the system's reason and can tell a
            // held file; libzip would report a write error and no more. The archive survives a
            // failed zip_close, so vazgec() has to discard it.
            hata_ = cikti.sonuc().tamam ? hata_yap(DosyaHatasi::Tur::Yazilamadi, hedef_, zip_metni(zip_get_error(ic_->za)))
                                        : yazma_hatasi(hedef_, cikti.sonuc());
            vazgec();
            return *hata_;
        }
        ic_->za = nullptr;  // freed by zip_close
        // zip_close has read the held bytes by now; dropping them earlier would leave its sources
        // pointing at freed memory.
        ic_->baytlar.clear();
        // An archive that lost its entries on the way is never put in the target's place.
        if (!ic_->kaynak.yazildi || ic_->kaynak.kaldirildi) {
            hata_ = hata_yap(DosyaHatasi::Tur::Yazilamadi, hedef_, QStringLiteral("arşivin girdileri yazılamadı"));
            return *hata_;
        }
    }
    // The last step that can fail. Until it succeeds the target has not been replaced.
    const YazmaSonucu s = cikti.tamamla(yer_degistir);
    if (!s) {
        hata_ = yazma_hatasi(hedef_, s);
        return *hata_;
    }
    // Set after the replace has succeeded; from then on ac_() refuses new entries.
    kapandi_ = true;
    return {};
}

} // namespace altyapi
