/*
 * Pulls the stored results of formula cells, and the workbook's own number formats of number
 * cells, out of the bytes of a BIFF5 or BIFF8 workbook; no formula is calculated. Bilesik first
 * takes the workbook stream out of the compound file: header, sector table, directory, then the
 * stream's chain. formul_sonuclari then walks the stream's records, at first the globals, which
 * fill Okuyucu with formats and code page and give the sheets' positions, and after them each
 * sheet. The globals must come first, because a cell names its format just by an index. A failure
 * returns early with its reason in neden; tamam is set at the very end.
 */
#include "Altyapi/biff_formul.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace altyapi::biff {

namespace {

using Baytlar = std::vector<std::uint8_t>;

constexpr std::uint32_t SON_ZINCIR = 0xFFFFFFFEu;  // ENDOFCHAIN
constexpr std::uint32_t BOS_SEKTOR = 0xFFFFFFFFu;  // FREESECT
// The same value as BOS_SEKTOR, but it stands for a missing directory entry, not for a free
// sector.
constexpr std::uint32_t YOK = 0xFFFFFFFFu;         // NOSTREAM

// Put together byte by byte, so neither the host's byte order nor the alignment of `p` matters.
// The caller must have checked that the bytes exist.
std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift; as a plain int the top byte could run into the sign bit.
std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// Writes one to four bytes and does not check `c`; Utf16 replaces lone surrogates before they get
// here. U+011E gives 0xC0 | 4 = 0xC4 and 0x80 | 0x1E = 0x9E.
void utf8_ekle(std::string& s, std::uint32_t c) {
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
}

// UTF-16 units to UTF-8; a lone surrogate becomes U+FFFD.
class Utf16 {
public:
    // A high surrogate is held back until the next unit decides about it. 0xD83D followed by
    // 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. When something else follows, the
    // replacement goes out for the held unit and the new one is then handled on its own.
    void ekle(std::uint16_t u) {
        if (yuksek_) {
            if (u >= 0xDC00 && u <= 0xDFFF) {
                utf8_ekle(s_, 0x10000 + ((std::uint32_t(yuksek_) - 0xD800) << 10) + (u - 0xDC00));
                yuksek_ = 0;
                return;
            }
            utf8_ekle(s_, 0xFFFD);
            yuksek_ = 0;
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            yuksek_ = u;
            return;
        }
        utf8_ekle(s_, u >= 0xDC00 && u <= 0xDFFF ? 0xFFFD : u);
    }
    // A high surrogate still waiting here has no partner any more. The text is moved out, so this
    // is the last call for a text.
    std::string bitir() {
        if (yuksek_) utf8_ekle(s_, 0xFFFD);
        yuksek_ = 0;
        return std::move(s_);
    }

private:
    std::string s_;
    std::uint16_t yuksek_ = 0;
};

// One byte of an 8-bit code page (BIFF5 texts): Windows-1252 and -1254 in full, Latin-1 for
// every other.
std::uint32_t kod_sayfasi(std::uint8_t b, std::uint16_t sayfa) {
    // Indexed by b - 0x80, so it needs one value for each byte from 0x80 to 0x9F, the range where
    // the page differs from Latin-1.
    static const std::uint16_t cp1252[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    if (sayfa != 1252 && sayfa != 1254) return b;
    if (b >= 0x80 && b < 0xA0) {
        const std::uint16_t c = cp1252[b - 0x80];
        // 1254 shares the table except for these two bytes, which it leaves undefined.
        if (sayfa == 1254 && (b == 0x8E || b == 0x9E)) return 0xFFFD;
        return c;
    }
    if (sayfa == 1254) {
        // The six places where the Turkish page departs from Latin-1; 0xFD, for example, is the
        // dotless i, U+0131.
        switch (b) {
        case 0xD0: return 0x011E;
        case 0xDD: return 0x0130;
        case 0xDE: return 0x015E;
        case 0xF0: return 0x011F;
        case 0xFD: return 0x0131;
        case 0xFE: return 0x015F;
        default: break;
        }
    }
    return b;
}

std::string sekiz_bit(const std::uint8_t* p, std::size_t n, std::uint16_t sayfa) {
    std::string s;
    s.reserve(n);
    for (std::size_t i = 0; i < n; ++i) utf8_ekle(s, kod_sayfasi(p[i], sayfa));
    return s;
}

// ---- The compound file -------------------------------------------------------------------------

class Bilesik {
public:
    // Keeps a reference, so the file's bytes must outlive this object.
    explicit Bilesik(const Baytlar& d) : d_(d) {}

    // The "Workbook" stream, else the "Book" stream, among the root's entries.
    bool kitap_akisi(Baytlar& cikti, std::string& neden) {
        // The order is fixed: the header gives the sector size, the sector table needs that size,
        // and the directory is found by following a chain in the table.
        if (!basligi_oku(neden) || !fat_kur(neden) || !dizin_oku(neden)) return false;
        std::uint32_t kitap = YOK, eski = YOK;
        // The root's children form a tree through their left and right siblings.
        std::vector<std::uint32_t> yigin;
        // Damaged links can form a circle; an entry seen before is skipped, so the walk ends.
        std::vector<bool> goruldu(girdiler_.size(), false);
        if (girdiler_.empty() || girdiler_[0].tur != 5) return hata(neden, "kök girdisi yok");
        yigin.push_back(girdiler_[0].cocuk);
        while (!yigin.empty()) {
            const std::uint32_t i = yigin.back();
            yigin.pop_back();
            if (i == YOK || i >= girdiler_.size() || goruldu[i]) continue;
            goruldu[i] = true;
            const Girdi& g = girdiler_[i];
            // Type 2 is a stream. Children of other entries are not followed, so a workbook
            // embedded in a sub-storage is not taken for the main one.
            if (g.tur == 2) {
                if (ad_esit(g.ad, "workbook")) kitap = i;
                else if (ad_esit(g.ad, "book")) eski = i;
            }
            yigin.push_back(g.sol);
            yigin.push_back(g.sag);
        }
        const std::uint32_t secilen = kitap != YOK ? kitap : eski;
        if (secilen == YOK) return hata(neden, "Workbook akışı yok");
        return akis_oku(girdiler_[secilen], cikti, neden);
    }

private:
    // One directory entry. sol, sag and cocuk are indexes into girdiler_; ilk is a sector number
    // whose table, the ordinary or the small one, depends on boyut.
    struct Girdi {
        std::u16string ad;
        std::uint8_t tur = 0;
        std::uint32_t sol = YOK, sag = YOK, cocuk = YOK;
        std::uint32_t ilk = SON_ZINCIR;
        std::uint64_t boyut = 0;
    };

    static bool hata(std::string& neden, const char* m) {
        neden = m;
        return false;
    }

    // Folds just A to Z, so `kucuk` has to be given in lower case.
    static bool ad_esit(const std::u16string& ad, const char* kucuk) {
        const std::size_t n = std::strlen(kucuk);
        if (ad.size() != n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            char16_t c = ad[i];
            if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
            if (c != char16_t(kucuk[i])) return false;
        }
        return true;
    }

    // Start of sector `s` in the file, or nothing when it begins outside the file.
    bool sektor_yeri(std::uint32_t s, std::size_t& yer) const {
        // The header fills the place before sector 0, hence the plus one: with 512-byte sectors,
        // sector 0 starts at 512 and sector 3 at 2048. The 64-bit sum keeps a huge number from
        // wrapping round to a valid place.
        const std::uint64_t y = (std::uint64_t(s) + 1) << kaydirma_;
        if (y >= d_.size()) return false;
        yer = std::size_t(y);
        return true;
    }

    // A sector's bytes; the part past the end of a short file reads as zeros.
    bool sektor_ekle(std::uint32_t s, Baytlar& cikti) const {
        std::size_t yer = 0;
        if (!sektor_yeri(s, yer)) return false;
        const std::size_t var = std::min<std::size_t>(sektor_, d_.size() - yer);
        cikti.insert(cikti.end(), d_.begin() + std::ptrdiff_t(yer), d_.begin() + std::ptrdiff_t(yer + var));
        // Fills up to a whole sector, so the n-th sector of a chain starts at n * sektor_ in the
        // output.
        cikti.resize(cikti.size() + (sektor_ - var), 0);
        return true;
    }

    bool basligi_oku(std::string& neden) {
        static const std::uint8_t imza[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        // 512 bytes cover each fixed offset read here and the 109 table slots read in fat_kur,
        // which end at 0x4C + 4 * 109 = 512.
        if (d_.size() < 512 || std::memcmp(d_.data(), imza, 8) != 0) return hata(neden, "OLE imzası yok");
        if (u16(&d_[0x1C]) != 0xFFFE) return hata(neden, "bayt sırası tanınmadı");
        kaydirma_ = u16(&d_[0x1E]);
        // 9 means 512-byte sectors and 12 means 4096-byte ones. Everything after this divides by
        // or steps with the size derived here.
        if (kaydirma_ != 9 && kaydirma_ != 12) return hata(neden, "sektör boyu tanınmadı");
        sektor_ = std::size_t(1) << kaydirma_;
        const std::uint16_t mini_kaydirma = u16(&d_[0x20]);
        // A shift of 6 is 64 bytes, the size akis_oku uses as a plain number.
        if (mini_kaydirma != 6) return hata(neden, "küçük sektör boyu tanınmadı");
        fat_sayisi_ = u32(&d_[0x2C]);
        dizin_ilk_ = u32(&d_[0x30]);
        mini_sinir_ = u32(&d_[0x38]);
        minifat_ilk_ = u32(&d_[0x3C]);
        difat_ilk_ = u32(&d_[0x44]);
        difat_sayisi_ = u32(&d_[0x48]);
        return true;
    }

    // Gathers the numbers of the sectors that hold the table, from the header's slots and then
    // from the DIFAT chain, and joins their contents into fat_. Entry s of fat_ is the sector that
    // follows s in its chain.
    bool fat_kur(std::string& neden) {
        // No FAT can name more sectors than the file holds.
        const std::uint64_t sektorler = d_.size() / sektor_ + 1;
        // The count comes from the file itself; this bound keeps the lists below in proportion to
        // the file's real size.
        if (fat_sayisi_ > sektorler) return hata(neden, "FAT sayısı dosyayı aşıyor");
        std::vector<std::uint32_t> fat_sektorleri;
        for (int i = 0; i < 109 && fat_sektorleri.size() < fat_sayisi_; ++i) {
            const std::uint32_t s = u32(&d_[0x4C + 4 * std::size_t(i)]);
            if (s != BOS_SEKTOR) fat_sektorleri.push_back(s);
        }
        std::uint32_t difat = difat_ilk_;
        // The last number in a DIFAT sector links to the next one: 512 bytes hold 127 entries and
        // the link at offset 508.
        const std::size_t girdi = sektor_ / 4 - 1;
        for (std::uint64_t adim = 0; fat_sektorleri.size() < fat_sayisi_ && difat != SON_ZINCIR && difat != BOS_SEKTOR;
             ++adim) {
            // A circular chain of nothing but free entries adds nothing to the list, so only the
            // step count can end it.
            if (adim > sektorler || adim > difat_sayisi_) return hata(neden, "DIFAT zinciri bozuk");
            std::size_t yer = 0;
            // The whole sector has to be there, because it is read in place and not through the
            // zero-filling sektor_ekle.
            if (!sektor_yeri(difat, yer) || yer + sektor_ > d_.size()) return hata(neden, "DIFAT sektörü dosya dışında");
            for (std::size_t i = 0; i < girdi && fat_sektorleri.size() < fat_sayisi_; ++i) {
                const std::uint32_t s = u32(&d_[yer + 4 * i]);
                if (s != BOS_SEKTOR) fat_sektorleri.push_back(s);
            }
            difat = u32(&d_[yer + 4 * girdi]);
        }
        Baytlar ham;
        for (std::uint32_t s : fat_sektorleri)
            if (!sektor_ekle(s, ham)) return hata(neden, "FAT sektörü dosya dışında");
        fat_.resize(ham.size() / 4);
        for (std::size_t i = 0; i < fat_.size(); ++i) fat_[i] = u32(&ham[4 * i]);
        if (fat_.empty()) return hata(neden, "FAT yok");
        return true;
    }

    // The sectors of a chain in `tablo` from `ilk`; a loop or a link outside the table is damage.
    static bool zincir(const std::vector<std::uint32_t>& tablo, std::uint32_t ilk, std::vector<std::uint32_t>& cikti) {
        cikti.clear();
        for (std::uint32_t s = ilk; s != SON_ZINCIR;) {
            // A chain without repeats cannot have more members than the table has entries, so
            // reaching that count proves a loop. The table {1, 2, SON_ZINCIR} from 0 gives 0, 1,
            // 2; a start of SON_ZINCIR gives an empty chain, which counts as success.
            if (s >= tablo.size() || cikti.size() >= tablo.size()) return false;
            cikti.push_back(s);
            s = tablo[s];
        }
        return true;
    }

    bool duz_oku(std::uint32_t ilk, std::uint64_t boyut, Baytlar& cikti, std::string& neden) const {
        std::vector<std::uint32_t> z;
        if (!zincir(fat_, ilk, z)) return hata(neden, "sektör zinciri bozuk");
        // A chain longer than the file has sectors repeats sectors: damage.
        if (z.size() > d_.size() / sektor_ + 1) return hata(neden, "sektör zinciri dosyadan uzun");
        // A chain may be longer than the stream needs, and the surplus is cut off below; a shorter
        // one is damage.
        if (std::uint64_t(z.size()) * sektor_ < boyut) return hata(neden, "akış zincirinden uzun");
        cikti.clear();
        cikti.reserve(z.size() * sektor_);
        for (std::uint32_t s : z)
            if (!sektor_ekle(s, cikti)) return hata(neden, "sektör dosya dışında");
        cikti.resize(std::size_t(boyut));
        return true;
    }

    bool dizin_oku(std::string& neden) {
        std::vector<std::uint32_t> z;
        if (!zincir(fat_, dizin_ilk_, z)) return hata(neden, "dizin zinciri bozuk");
        Baytlar dizin;
        // No length is taken from the header for the directory, so its whole chain is read: the
        // number of sectors times their size.
        if (!duz_oku(dizin_ilk_, std::uint64_t(z.size()) * sektor_, dizin, neden)) return false;
        for (std::size_t yer = 0; yer + 128 <= dizin.size(); yer += 128) {
            const std::uint8_t* p = &dizin[yer];
            Girdi g;
            const std::uint16_t uzunluk = u16(p + 0x40);
            // The length is in bytes and includes the closing zero: "Workbook" is stored with 18,
            // and 18 / 2 - 1 = 8. A length outside 2 to 64 leaves the name empty, which matches
            // neither stream.
            const std::size_t n = uzunluk >= 2 && uzunluk <= 64 ? uzunluk / 2 - 1 : 0;
            for (std::size_t i = 0; i < n; ++i) g.ad += char16_t(u16(p + 2 * i));
            g.tur = p[0x42];
            g.sol = u32(p + 0x44);
            g.sag = u32(p + 0x48);
            g.cocuk = u32(p + 0x4C);
            g.ilk = u32(p + 0x74);
            // With 512-byte sectors just the low half of the size counts; the upper half is
            // ignored.
            g.boyut = kaydirma_ == 9 ? u32(p + 0x78) : (std::uint64_t(u32(p + 0x7C)) << 32 | u32(p + 0x78));
            girdiler_.push_back(std::move(g));
        }
        return true;
    }

    bool akis_oku(const Girdi& g, Baytlar& cikti, std::string& neden) {
        // Nothing in this file can be larger than the file itself.
        if (g.boyut > d_.size()) return hata(neden, "akış boyu dosyadan büyük");
        // The header's limit decides which table g.ilk belongs to; the same number means another
        // place in each of them.
        if (g.boyut >= mini_sinir_) return duz_oku(g.ilk, g.boyut, cikti, neden);
        // A small stream lives in 64-byte sectors of the root's mini stream.
        const Girdi& kok = girdiler_[0];
        if (kok.boyut > d_.size()) return hata(neden, "küçük akış alanı dosyadan büyük");
        Baytlar mini;
        if (!duz_oku(kok.ilk, kok.boyut, mini, neden)) return false;
        std::vector<std::uint32_t> mz;
        // The small table is itself kept in ordinary sectors, so its own chain runs through fat_,
        // while the stream's chain below runs through minifat.
        if (!zincir(fat_, minifat_ilk_, mz) || mz.size() > d_.size() / sektor_ + 1)
            return hata(neden, "küçük FAT zinciri bozuk");
        Baytlar ham;
        for (std::uint32_t s : mz)
            if (!sektor_ekle(s, ham)) return hata(neden, "küçük FAT dosya dışında");
        std::vector<std::uint32_t> minifat(ham.size() / 4);
        for (std::size_t i = 0; i < minifat.size(); ++i) minifat[i] = u32(&ham[4 * i]);
        std::vector<std::uint32_t> z;
        // Rounded up, so a last partial sector counts: an area of 100 bytes has (100 + 63) / 64 =
        // 2 small sectors.
        if (!zincir(minifat, g.ilk, z) || z.size() > (mini.size() + 63) / 64) return hata(neden, "küçük sektör zinciri bozuk");
        cikti.clear();
        for (std::uint32_t s : z) {
            const std::uint64_t yer = std::uint64_t(s) * 64;
            if (yer >= mini.size()) return hata(neden, "küçük sektör alan dışında");
            // The area's last small sector may be cut short. It is not filled up here; the size
            // check after the loop decides whether enough was read.
            const std::size_t var = std::min<std::size_t>(64, mini.size() - std::size_t(yer));
            cikti.insert(cikti.end(), mini.begin() + std::ptrdiff_t(yer), mini.begin() + std::ptrdiff_t(yer + var));
        }
        if (cikti.size() < g.boyut) return hata(neden, "akış zincirinden uzun");
        cikti.resize(std::size_t(g.boyut));
        return true;
    }

    const Baytlar& d_;
    unsigned kaydirma_ = 9;
    std::size_t sektor_ = 512;
    std::uint32_t fat_sayisi_ = 0, dizin_ilk_ = 0, mini_sinir_ = 4096, minifat_ilk_ = 0, difat_ilk_ = 0,
                  difat_sayisi_ = 0;
    std::vector<std::uint32_t> fat_;
    std::vector<Girdi> girdiler_;
};

// ---- BIFF records ------------------------------------------------------------------------------

enum : std::uint16_t {
    MULRK = 0x00BD,
    NUMBER = 0x0203,
    RK = 0x027E,
    FORMULA = 0x0006,
    // The underscore keeps the name apart from the C library's EOF macro.
    EOF_ = 0x000A,
    FILEPASS = 0x002F,
    CONTINUE = 0x003C,
    WINDOW1 = 0x003D,
    CODEPAGE = 0x0042,
    BOUNDSHEET = 0x0085,
    XF = 0x00E0,
    STRING = 0x0207,
    ARRAY = 0x0221,
    TABLE = 0x0236,
    FORMAT = 0x041E,
    SHRFMLA = 0x04BC,
    BOF = 0x0809,
};

// Holds positions in the stream, not copies; they count only after kayit has returned true.
struct Kayit {
    std::uint16_t tur = 0;
    std::size_t veri = 0;   // first data byte in the stream
    std::size_t boyut = 0;  // data length
    std::size_t sonraki = 0;
};

// The record at `yer`, when its header and its whole data lie inside the stream.
bool kayit(const Baytlar& a, std::size_t yer, Kayit& k) {
    // The position is compared before the subtraction, so the unsigned difference cannot wrap.
    if (yer > a.size() || a.size() - yer < 4) return false;
    k.tur = u16(&a[yer]);
    k.boyut = u16(&a[yer + 2]);
    k.veri = yer + 4;
    if (a.size() - k.veri < k.boyut) return false;
    // At least four bytes past `yer` even for an empty record, so a loop that steps by sonraki
    // reaches the end. A record at 10 with 6 data bytes has veri 14 and sonraki 20.
    k.sonraki = k.veri + k.boyut;
    return true;
}

// Reads single records with what the globals have told so far: the text form, the code page and
// the formats. Those fields have to be filled before cells are read. The stream is held by
// reference and must live longer than this object.
struct Okuyucu {
    explicit Okuyucu(const Baytlar& akis) : a(akis) {}
    const Baytlar& a;
    bool biff8 = true;
    std::uint16_t kod_sayfasi = 1252;
    std::map<std::uint16_t, std::string> bicimler;  // FORMAT: number -> code
    std::vector<std::uint16_t> xf_bicimi;           // XF index -> format number

    // A BIFF8 text of `n` characters from `p` (the flags byte first), within `son`. Returns
    // the position after it, or 0 when it does not fit.
    std::size_t biff8_metin(std::size_t p, std::size_t son, std::size_t n, std::string& cikti) const {
        if (p >= son) return 0;
        const bool genis = a[p] & 0x01;
        ++p;
        // `n` counts characters, not bytes: five of them take ten bytes in the wide form and five
        // in the narrow one.
        const std::size_t bayt = genis ? 2 * n : n;
        if (son - p < bayt) return 0;
        Utf16 u;
        // A narrow byte is the low half of a UTF-16 unit, so no code page is involved.
        for (std::size_t i = 0; i < n; ++i) u.ekle(genis ? u16(&a[p + 2 * i]) : a[p + i]);
        cikti = u.bitir();
        return p + bayt;
    }

    std::string sekiz(std::size_t p, std::size_t n) const { return n ? sekiz_bit(a.data() + p, n, kod_sayfasi) : std::string(); }

    // The character count takes two bytes in BIFF8 and one in BIFF5. A record too short for its
    // own count is passed over, and cells with that number then have no code of their own; a
    // repeated number replaces the earlier code.
    void format_oku(const Kayit& k) {
        const std::size_t son = k.sonraki;
        if (k.boyut < 3) return;
        const std::uint16_t no = u16(&a[k.veri]);
        std::string kod;
        if (biff8) {
            if (k.boyut < 5) return;
            const std::size_t n = u16(&a[k.veri + 2]);
            if (!biff8_metin(k.veri + 4, son, n, kod)) return;
        } else {
            const std::size_t n = a[k.veri + 2];
            if (k.boyut - 3 < n) return;
            kod = sekiz(k.veri + 3, n);
        }
        bicimler[no] = std::move(kod);
    }

    // The sheet's position comes first, its type at offset 5, the character count at 6 and the
    // name from 7. On false the caller refuses the whole workbook.
    bool sayfa_bilgisi(const Kayit& k, std::uint32_t& yer, std::uint8_t& tur, std::string& ad) const {
        if (k.boyut < 8) return false;
        yer = u32(&a[k.veri]);
        tur = a[k.veri + 5];
        const std::size_t n = a[k.veri + 6];
        if (biff8) return biff8_metin(k.veri + 7, k.sonraki, n, ad) != 0;
        if (k.boyut - 7 < n) return false;
        ad = sekiz(k.veri + 7, n);
        return true;
    }

    // The text of a STRING record, with the CONTINUE records after it. False when the text
    // does not fit what is there. Excel and LibreOffice begin every CONTINUE record of a text
    // with a flags byte again and never split a character; gnumeric continues the bytes as
    // they are, a two-byte character possibly split. The reading that ends exactly where the
    // records end is the one the file means; with none such, the one that fits at all.
    bool string_kaydi(const Kayit& k, std::string& cikti) const {
        std::string yedek;
        bool yedek_var = false;
        for (const bool bayrakli : {true, false}) {
            // BIFF5 texts have no flags byte, so just the plain reading is tried. In BIFF8 the
            // flagged reading goes first and thus also wins as the fallback when neither ends
            // exactly.
            if (!biff8 && bayrakli) continue;
            bool tam = false;
            std::string m;
            if (!string_oku(k, bayrakli, m, tam)) continue;
            if (tam) {
                cikti = std::move(m);
                return true;
            }
            if (!yedek_var) {
                yedek = std::move(m);
                yedek_var = true;
            }
        }
        if (yedek_var) cikti = std::move(yedek);
        return yedek_var;
    }

    // p and son bound the current piece of the text. Each pass takes what that piece holds and
    // then moves on to the next CONTINUE record, until `kalan` characters are read or no such
    // record follows.
    bool string_oku(const Kayit& k, bool bayrakli, std::string& cikti, bool& tam) const {
        // Two bytes of character count, and in BIFF8 the flags byte after them.
        const std::size_t bas = biff8 ? 3 : 2;
        if (k.boyut < bas) return false;
        std::size_t kalan = u16(&a[k.veri]);
        bool genis = biff8 && (a[k.veri + 2] & 0x01);
        std::size_t p = k.veri + bas, son = k.sonraki;
        Utf16 u;
        std::string sekizli;
        int yarim = -1;  // the first byte of a two-byte character split between records
        while (kalan > 0) {
            if (genis) {
                if (yarim >= 0 && p < son) {
                    // The low byte came from the record before and the high byte starts this one:
                    // 0x1E and then 0x01 make 0x011E.
                    u.ekle(std::uint16_t(yarim | (a[p] << 8)));
                    yarim = -1;
                    ++p;
                    --kalan;
                }
                const std::size_t al = std::min(kalan, (son - p) / 2);
                for (std::size_t i = 0; i < al; ++i) u.ekle(u16(&a[p + 2 * i]));
                kalan -= al;
                p += 2 * al;
                if (kalan > 0 && p + 1 == son) {
                    if (bayrakli) return false;  // a split character: not this kind of file
                    yarim = a[p];
                    ++p;
                }
            } else {
                const std::size_t al = std::min(kalan, son - p);
                if (biff8) {
                    for (std::size_t i = 0; i < al; ++i) u.ekle(a[p + i]);
                } else {
                    sekizli += sekiz(p, al);
                }
                kalan -= al;
                p += al;
            }
            if (kalan == 0) break;
            Kayit d;
            // The continuation has to follow directly and hold at least one byte, which the
            // flagged reading takes as its flags.
            if (!kayit(a, son, d) || d.tur != CONTINUE || d.boyut < 1) return false;
            p = d.veri;
            son = d.sonraki;
            if (bayrakli) {
                // A value above 1 is no flags byte but text going on, so this reading is given up
                // and string_kaydi tries the other one.
                if (a[p] > 0x01) return false;
                // The width can change from record to record, so a text may begin narrow and go on
                // wide.
                genis = a[p] & 0x01;
                ++p;
            }
        }
        tam = p == son;
        cikti = biff8 ? u.bitir() : std::move(sekizli);
        return true;
    }

    // A number cell's format, kept when it is one of the workbook's own.
    void bicimli(std::uint32_t satir, std::uint16_t sutun, std::uint16_t xf, Sayfa& s) const {
        // An index beyond the XF records read leaves the cell out and does not fail the workbook.
        if (xf >= xf_bicimi.size()) return;
        const auto it = bicimler.find(xf_bicimi[xf]);
        if (it == bicimler.end()) return;
        s.bicimliler.push_back({satir, sutun, it->first});
        s.bicim_kodlari.emplace(it->first, it->second);
    }

    // Unlike bicimli, this passes the number on even when no FORMAT record belongs to it;
    // bicim_kodu is then left as it was.
    void bicim(std::uint16_t xf, FormulHucresi& h) const {
        if (xf >= xf_bicimi.size()) return;
        h.bicim_no = xf_bicimi[xf];
        const auto it = bicimler.find(h.bicim_no);
        if (it != bicimler.end()) h.bicim_kodu = it->second;
    }

    // One FORMULA record's cell; `k` the record, `sonra` the position of the record after it.
    FormulHucresi formul(const Kayit& k) const {
        FormulHucresi h;
        // Row at 0, column at 2, XF at 4 and the eight-byte result at 6. Row and column are read
        // unchecked, so the caller must have made sure of four data bytes.
        const std::uint8_t* p = &a[k.veri];
        h.satir = u16(p);
        h.sutun = u16(p + 2);
        if (k.boyut < 20) return h;  // no room for a result: Yok
        const std::uint8_t* r = p + 6;
        // As a double, eight bytes ending in 0xFF 0xFF would be no number, so the format uses them
        // for other results: r[0] gives the kind and r[2] the value of a truth value or an error.
        if (r[6] == 0xFF && r[7] == 0xFF) {
            switch (r[0]) {
            case 0: {  // a text, in the STRING record that follows (after a shared or array formula)
                std::size_t yer = k.sonraki;
                Kayit s;
                while (kayit(a, yer, s) && (s.tur == SHRFMLA || s.tur == ARRAY || s.tur == TABLE)) yer = s.sonraki;
                // A missing or unreadable text leaves the kind unset, so it stays distinct from
                // the empty text of kind 3.
                if (!kayit(a, yer, s) || s.tur != STRING || !string_kaydi(s, h.metin)) return h;
                h.tur = FormulHucresi::Tur::Metin;
                return h;
            }
            case 1:
                h.tur = FormulHucresi::Tur::Mantik;
                h.mantik = r[2] != 0;
                return h;
            case 2: {
                const char* kod = nullptr;
                switch (r[2]) {
                case 0x00: kod = "#NULL!"; break;
                case 0x07: kod = "#DIV/0!"; break;
                case 0x0F: kod = "#VALUE!"; break;
                case 0x17: kod = "#REF!"; break;
                case 0x1D: kod = "#NAME?"; break;
                case 0x24: kod = "#NUM!"; break;
                case 0x2A: kod = "#N/A"; break;
                // An unknown error code gives a cell without a result, not a failure.
                default: return h;
                }
                h.tur = FormulHucresi::Tur::Hata;
                h.metin = kod;
                return h;
            }
            // An empty text; no STRING record is looked for.
            case 3:
                h.tur = FormulHucresi::Tur::Metin;
                return h;
            default: return h;
            }
        }
        double x = 0;
        // Copied because `r` may be unaligned. Unlike u16 and u32, this takes the bytes in the
        // host's order, so the host has to be little-endian.
        std::memcpy(&x, r, sizeof x);
        if (!std::isfinite(x)) return h;
        h.tur = FormulHucresi::Tur::Sayi;
        h.sayi = x;
        bicim(u16(p + 4), h);
        return h;
    }
};

} // namespace

// Makes a name such as "AB10" from zero-based numbers. The letters count in base 26 without a
// zero, hence the c - 1: column 27 starts with c = 28, where 27 % 26 = 1 gives B, and then c = 27
// / 26 = 1 gives A in front of it. The row is widened so that adding one cannot wrap.
std::string hucre_adi(std::uint32_t satir, std::uint16_t sutun) {
    std::string harf;
    for (std::uint32_t c = std::uint32_t(sutun) + 1; c > 0; c = (c - 1) / 26) harf.insert(harf.begin(), char('A' + (c - 1) % 26));
    return harf + std::to_string(std::uint64_t(satir) + 1);
}

// `satir_siniri` keeps the rows 0 to satir_siniri - 1; zero means no limit. Sheets finished before
// a failure stay in the result, so the caller has to look at tamam.
Kitap formul_sonuclari(const Baytlar& dosya, std::uint32_t satir_siniri) {
    Kitap kitap;
    Baytlar akis;
    Bilesik b(dosya);
    if (!b.kitap_akisi(akis, kitap.neden)) return kitap;

    Okuyucu o(akis);
    Kayit k;
    if (!kayit(akis, 0, k) || k.tur != BOF || k.boyut < 4) {
        kitap.neden = "kitap BOF kaydıyla başlamıyor";
        return kitap;
    }
    const std::uint16_t surum = u16(&akis[k.veri]);
    if (surum != 0x0600 && surum != 0x0500) {
        kitap.neden = "BIFF sürümü tanınmadı";
        return kitap;
    }
    o.biff8 = surum == 0x0600;
    kitap.biff8 = o.biff8;
    if (o.biff8) o.kod_sayfasi = 1200;

    struct Tabaka {
        std::uint32_t yer;
        std::string ad;
    };
    std::vector<Tabaka> sayfalar;
    // The selected tab (WINDOW1's itabCur) counts every sheet, charts too.
    int sekme = 0, etkin_sekme = 0, etkin_sayfa = -1;
    bool son = false;
    for (std::size_t yer = k.sonraki; !son;) {
        // The globals must reach their EOF_ record, since a cut here could hide sheets or formats;
        // a cut inside a sheet is tolerated further down.
        if (!kayit(akis, yer, k)) {
            kitap.neden = "kitap kayıtları yarıda kesiliyor";
            return kitap;
        }
        yer = k.sonraki;
        switch (k.tur) {
        case EOF_: son = true; break;
        case FILEPASS: kitap.neden = "kitap şifreli"; return kitap;
        case CODEPAGE:
            if (k.boyut >= 2) o.kod_sayfasi = u16(&akis[k.veri]);
            break;
        case WINDOW1:
            if (k.boyut >= 12) etkin_sekme = u16(&akis[k.veri + 10]);
            break;
        case FORMAT: o.format_oku(k); break;
        case XF:
            // Cells refer to an XF by its place among these records, so the list keeps the file's
            // order.
            if (k.boyut >= 4) o.xf_bicimi.push_back(u16(&akis[k.veri + 2]));
            break;
        case BOUNDSHEET: {
            std::uint32_t y = 0;
            std::uint8_t tur = 0;
            std::string ad;
            if (!o.sayfa_bilgisi(k, y, tur, ad)) {
                kitap.neden = "sayfa kaydı bozuk";
                return kitap;
            }
            // Type 0 is a worksheet; the others just move the tab count on.
            if (tur == 0) {
                if (sekme == etkin_sekme) etkin_sayfa = int(sayfalar.size());
                sayfalar.push_back({y, std::move(ad)});
            }
            ++sekme;
            break;
        }
        default: break;
        }
    }

    // When the selected tab is no worksheet, the first sheet counts as active; the index is 0 for
    // an empty list too.
    kitap.etkin = std::max(etkin_sayfa, 0);
    for (const Tabaka& t : sayfalar) {
        Sayfa s;
        s.ad = t.ad;
        if (!kayit(akis, t.yer, k) || k.tur != BOF) {
            kitap.neden = "'" + t.ad + "' sayfasının başı bulunamadı";
            return kitap;
        }
        // Embedded charts carry their own BOF ... EOF inside the sheet.
        int derinlik = 1;
        // Cell records count at depth 1 alone, so values that an embedded chart carries at depth 2
        // are not taken for cells of the sheet.
        for (std::size_t yer = k.sonraki; derinlik > 0;) {
            if (!kayit(akis, yer, k)) break;  // a sheet cut short: what was there counts
            yer = k.sonraki;
            if (k.tur == BOF) ++derinlik;
            else if (k.tur == EOF_) --derinlik;
            else if ((k.tur == NUMBER || k.tur == RK) && derinlik == 1 && k.boyut >= 6) {
                const std::uint32_t r = u16(&akis[k.veri]);
                if (satir_siniri == 0 || r < satir_siniri) o.bicimli(r, u16(&akis[k.veri + 2]), u16(&akis[k.veri + 4]), s);
            } else if (k.tur == MULRK && derinlik == 1 && k.boyut >= 12) {
                // row, first column, (XF, RK) per column, last column
                const std::uint32_t r = u16(&akis[k.veri]);
                const std::uint16_t ilk = u16(&akis[k.veri + 2]);
                // Row, first and last column take six bytes, and each column between them another
                // six: 18 data bytes give (18 - 6) / 6 = 2 columns, with their XF at offsets 4 and
                // 10.
                const std::size_t n = (k.boyut - 6) / 6;
                if (satir_siniri == 0 || r < satir_siniri)
                    for (std::size_t j = 0; j < n; ++j)
                        o.bicimli(r, std::uint16_t(ilk + j), u16(&akis[k.veri + 4 + 6 * j]), s);
            } else if (k.tur == FORMULA && derinlik == 1) {
                // formul reads the row and the column without a check of its own, so shorter
                // records have to stop here.
                if (k.boyut < 4) {
                    kitap.neden = "'" + t.ad + "' sayfasında bozuk formül kaydı";
                    return kitap;
                }
                FormulHucresi h = o.formul(k);
                // yer already points at the next record, so skipping this one cannot stall the
                // loop.
                if (satir_siniri > 0 && h.satir >= satir_siniri) continue;
                s.hucreler.push_back(std::move(h));
            }
        }
        kitap.sayfalar.push_back(std::move(s));
    }
    kitap.tamam = true;
    return kitap;
}

} // namespace altyapi::biff
