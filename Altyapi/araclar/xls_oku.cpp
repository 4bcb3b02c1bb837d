// Reader of legacy Excel workbooks (.xls, BIFF) through FreeXL, run by XlsKitap as a child
// process under a time and memory limit: a damaged workbook that makes the library read
// out of bounds or crash takes this small program down, never the application. FreeXL
// leaves formula cells out; their last calculated values come from our own reading of the
// workbook stream (biff_formul.h) and are merged into each sheet.
//
//   xls_oku <workbook>   every sheet's cells on standard output (the stream of xls_akisi.h)
//   xls_oku --satir N <workbook>   the same, each sheet cut to its first N rows
//   xls_oku --surum      the library's version
//
// Exit code 0 whenever the stream is complete, also when it reports the workbook as
// unreadable; anything else (a crash, a limit) leaves the stream without its end mark.
#include "Altyapi/xls_akisi.h"
#include "Altyapi/biff_formul.h"

#include <freexl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using namespace altyapi::xls_akisi;

void bayt(std::uint8_t b) { std::fputc(b, stdout); }

void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bayt(std::uint8_t(v >> (8 * i)));
}

void u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) bayt(std::uint8_t(v >> (8 * i)));
}

void metin(const char* m) {
    const std::size_t n = m ? std::strlen(m) : 0;
    u32(std::uint32_t(n));
    if (n) std::fwrite(m, 1, n, stdout);
}

void metin(const std::string& m) { metin(m.c_str()); }

Kategori kategori(int kod) {
    switch (kod) {
    case FREEXL_FILE_NOT_FOUND: return DOSYA_YOK;
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return BICIM_DISI;
    case FREEXL_INSUFFICIENT_MEMORY: return BELLEK;
    default: return BOZUK;
    }
}

std::string kod_metni(int kod) { return "FreeXL " + std::to_string(kod); }

int kitap_hatasi(Kategori k, const std::string& ayrinti, const void* h) {
    bayt(KITAP_HATASI);
    bayt(k);
    metin(ayrinti);
    bayt(SON);
    if (h) freexl_close(h);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

void sayfa_hatasi(int kod) {
    bayt(SAYFA_HATASI);
    bayt(kategori(kod));
    metin(kod_metni(kod));
}

void sayfa_hatasi(Kategori k, const std::string& ayrinti) {
    bayt(SAYFA_HATASI);
    bayt(k);
    metin(ayrinti);
}

void f64(double x) {
    std::uint64_t bitler = 0;
    static_assert(sizeof(bitler) == sizeof(x));
    std::memcpy(&bitler, &x, sizeof(bitler));
    u64(bitler);
}

void hucre_basi(std::uint32_t r, std::uint32_t c, std::uint8_t tur) {
    bayt(HUCRE);
    u32(r);
    u32(c);
    bayt(tur);
}

// `formuller`: the formula cells of this sheet, or nothing when they could not be matched to
// it (the sheet then fails when the workbook has formula cells that belong to no sheet).
void sayfa_yaz(const void* h, unsigned short indeks, unsigned int sinir, const altyapi::biff::Sayfa* formuller,
               bool eslesmeyen_formul) {
    bayt(SAYFA);
    u32(indeks);
    int k = freexl_select_active_worksheet(h, indeks);
    if (k != FREEXL_OK) return sayfa_hatasi(k);
    unsigned int satirlar = 0;
    unsigned short sutunlar = 0;
    k = freexl_worksheet_dimensions(h, &satirlar, &sutunlar);
    if (k != FREEXL_OK) return sayfa_hatasi(k);
    // BIFF addresses at most 65536 rows and 256 columns; more is a damaged dimension record.
    if (satirlar > 65536 || sutunlar > 256) return sayfa_hatasi(BOZUK, "sayfa boyutu sınır dışı");
    if (!formuller && eslesmeyen_formul) return sayfa_hatasi(BOZUK, "formül hücreleri sayfalara eşlenemedi");
    std::set<std::uint32_t> formul_yeri;
    std::map<std::uint32_t, std::uint16_t> bicim_no;  // number cells in a format of the workbook's own
    if (formuller)
        for (const altyapi::biff::BicimliHucre& b : formuller->bicimliler)
            if (b.sutun < 256) bicim_no[b.satir * 256u + b.sutun] = b.bicim_no;
    if (formuller) {
        for (const altyapi::biff::FormulHucresi& f : formuller->hucreler) {
            if (f.sutun >= 256) return sayfa_hatasi(BOZUK, "formül hücresi sınır dışı");
            if (f.tur == altyapi::biff::FormulHucresi::Tur::Yok) return sayfa_hatasi(FORMUL_YOK, altyapi::biff::hucre_adi(f.satir, f.sutun));
            formul_yeri.insert(f.satir * 256u + f.sutun);
        }
    }
    if (sinir > 0 && satirlar > sinir) satirlar = sinir;
    // Cells are checked before any is written, so a failing cell gives a sheet error alone.
    for (unsigned int r = 0; r < satirlar; ++r) {
        for (unsigned short c = 0; c < sutunlar; ++c) {
            FreeXL_CellValue v;
            k = freexl_get_cell_value(h, r, c, &v);
            if (k != FREEXL_OK) return sayfa_hatasi(k);
        }
    }
    bayt(BOYUT);
    u32(satirlar);
    u32(sutunlar);
    for (unsigned int r = 0; r < satirlar; ++r) {
        for (unsigned short c = 0; c < sutunlar; ++c) {
            if (formul_yeri.count(r * 256u + c)) continue;
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
            std::uint8_t tur = 0;
            switch (v.type) {
            case FREEXL_CELL_INT: tur = TAMSAYI; break;
            case FREEXL_CELL_DOUBLE: tur = ONDALIK; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: tur = METIN; break;
            case FREEXL_CELL_DATE: tur = TARIH; break;
            case FREEXL_CELL_DATETIME: tur = TARIH_SAAT; break;
            case FREEXL_CELL_TIME: tur = SAAT; break;
            default: continue;
            }
            if (tur >= METIN && !v.value.text_value) continue;
            // A date cell says in which writing its format shows it.
            const auto no = tur == TARIH || tur == TARIH_SAAT ? bicim_no.find(r * 256u + c) : bicim_no.end();
            if (no != bicim_no.end()) {
                hucre_basi(r, c, tur == TARIH ? TARIH_KODLU : TARIH_SAAT_KODLU);
                metin(v.value.text_value);
                u32(no->second);
                metin(formuller->bicim_kodlari.at(no->second));
                continue;
            }
            hucre_basi(r, c, tur);
            if (tur == TAMSAYI) {
                u64(std::uint64_t(std::int64_t(v.value.int_value)));
            } else if (tur == ONDALIK) {
                f64(v.value.double_value);
            } else {
                metin(v.value.text_value);
            }
        }
    }
    if (formuller) {
        for (const altyapi::biff::FormulHucresi& f : formuller->hucreler) {
            switch (f.tur) {
            case altyapi::biff::FormulHucresi::Tur::Sayi:
                hucre_basi(f.satir, f.sutun, FORMUL_SAYI);
                f64(f.sayi);
                u32(f.bicim_no);
                metin(f.bicim_kodu);
                break;
            case altyapi::biff::FormulHucresi::Tur::Metin:
                hucre_basi(f.satir, f.sutun, METIN);
                metin(f.metin);
                break;
            case altyapi::biff::FormulHucresi::Tur::Mantik:
                hucre_basi(f.satir, f.sutun, MANTIK);
                bayt(f.mantik ? 1 : 0);
                break;
            case altyapi::biff::FormulHucresi::Tur::Hata:
                hucre_basi(f.satir, f.sutun, HATA);
                metin(f.metin);
                break;
            case altyapi::biff::FormulHucresi::Tur::Yok: break;  // refused above
            }
        }
    }
    bayt(SAYFA_SONU);
}

// The whole file, for the formula reading; empty when it cannot be read.
std::vector<std::uint8_t> dosya_baytlari(const char* yol) {
    std::vector<std::uint8_t> b;
    std::FILE* f = std::fopen(yol, "rb");
    if (!f) return b;
    std::uint8_t parca[65536];
    for (std::size_t n; (n = std::fread(parca, 1, sizeof parca, f)) > 0;) b.insert(b.end(), parca, parca + n);
    std::fclose(f);
    return b;
}

// For the reader's own tests: KALEMTO_XLS_OKU_SINAMA makes this program break the way a
// damaged workbook could make it break ("cok": abort mid-stream, "bekle": never end,
// "bellek": ask for more memory than its limit allows).
void sinama_kancasi() {
    const char* s = std::getenv("KALEMTO_XLS_OKU_SINAMA");
    if (!s) return;
    if (std::strcmp(s, "cok") == 0) {
        bayt(KITAP);
        std::fflush(stdout);
        std::abort();
    }
    if (std::strcmp(s, "bekle") == 0) {
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (std::strcmp(s, "bellek") == 0) {
        std::vector<char> yer(std::size_t(512) << 20, 1);  // throws under the limit: abort
        std::fwrite(yer.data(), 1, 0, stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (argc == 2 && std::strcmp(argv[1], "--surum") == 0) {
        std::printf("FreeXL %s\n", freexl_version());
        return 0;
    }
    unsigned int sinir = 0;
    if (argc == 4 && std::strcmp(argv[1], "--satir") == 0) {
        char* son = nullptr;
        const unsigned long n = std::strtoul(argv[2], &son, 10);
        if (!son || *son != '\0' || n == 0 || n > 65536) argc = 0;
        sinir = static_cast<unsigned int>(n);
        argv += 2;
        argc -= 2;
    }
    if (argc != 2) {
        std::fprintf(stderr, "kullanım: xls_oku [--satir N] <dosya.xls> | --surum\n");
        return 2;
    }
    std::fwrite(IMZA, 1, IMZA_UZUNLUGU, stdout);
    sinama_kancasi();

    const void* h = nullptr;
    const int k = freexl_open(argv[1], &h);
    if (k != FREEXL_OK) return kitap_hatasi(kategori(k), kod_metni(k), h);
    unsigned int bilgi = 0;
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &bilgi) == FREEXL_OK && bilgi == FREEXL_BIFF_OBFUSCATED)
        return kitap_hatasi(SIFRELI, {}, h);
    bool tarih_1904 = false;
    if (freexl_get_info(h, FREEXL_BIFF_DATEMODE, &bilgi) == FREEXL_OK) tarih_1904 = bilgi == FREEXL_BIFF_DATEMODE_1904;
    unsigned int sayi = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sayi) != FREEXL_OK || sayi == 0 || sayi > 0xFFFF)
        return kitap_hatasi(BOZUK, "sayfa yok", h);
    for (unsigned int i = 0; i < sayi; ++i) {
        const char* ad = nullptr;
        if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &ad) != FREEXL_OK || !ad)
            return kitap_hatasi(BOZUK, "sayfa adı okunamadı", h);
    }
    std::vector<std::string> adlar;
    for (unsigned int i = 0; i < sayi; ++i) {
        const char* ad = nullptr;
        freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &ad);
        adlar.emplace_back(ad ? ad : "");
    }

    // The formula results, each sheet of ours matched to FreeXL's: in order when both count
    // the same sheets, else by name.
    const altyapi::biff::Kitap formul = altyapi::biff::formul_sonuclari(dosya_baytlari(argv[1]), sinir);
    if (!formul.tamam) return kitap_hatasi(BOZUK, "formül sonuçları okunamadı: " + formul.neden, h);
    std::vector<const altyapi::biff::Sayfa*> eslesen(sayi, nullptr);
    bool eslesmeyen_formul = false;
    if (formul.sayfalar.size() == sayi) {
        for (unsigned int i = 0; i < sayi; ++i) eslesen[i] = &formul.sayfalar[i];
    } else {
        std::vector<bool> kullanildi(formul.sayfalar.size(), false);
        for (unsigned int i = 0; i < sayi; ++i)
            for (std::size_t j = 0; j < formul.sayfalar.size(); ++j)
                if (!kullanildi[j] && formul.sayfalar[j].ad == adlar[i]) {
                    eslesen[i] = &formul.sayfalar[j];
                    kullanildi[j] = true;
                    break;
                }
        for (std::size_t j = 0; j < formul.sayfalar.size(); ++j)
            if (!kullanildi[j] && !formul.sayfalar[j].hucreler.empty()) eslesmeyen_formul = true;
    }

    // The sheet the workbook was saved on, by our reading of its window.
    std::uint32_t etkin = 0;
    if (std::size_t(formul.etkin) < formul.sayfalar.size()) {
        if (formul.sayfalar.size() == sayi) etkin = std::uint32_t(formul.etkin);
        else
            for (unsigned int i = 0; i < sayi; ++i)
                if (adlar[i] == formul.sayfalar[std::size_t(formul.etkin)].ad) {
                    etkin = i;
                    break;
                }
    }

    bayt(KITAP);
    bayt(tarih_1904 ? 1 : 0);
    u32(sayi);
    for (const std::string& ad : adlar) metin(ad);
    u32(etkin);
    for (unsigned int i = 0; i < sayi; ++i)
        sayfa_yaz(h, static_cast<unsigned short>(i), sinir, eslesen[i], eslesmeyen_formul);
    bayt(SON);
    freexl_close(h);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
