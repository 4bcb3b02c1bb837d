#pragma once
// What the parts of the declaration pool module share among themselves: tolerant readers of
// record fields, the module's logger, the guarded join of a stored relative path, and the
// text of a notice PDF.
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <optional>

namespace altyapi {
class XlsxYazici;
}

namespace cekirdek::beyanname_takip::ic {

// A key of a map, or null (no insertion, any type of `j`).
const Json& al(const Json& j, const char* anahtar);
// A text as it is, a whole number in digits; anything else is empty.
QString metin(const Json& j);
inline QString metin(const Json& j, const char* anahtar) { return metin(al(j, anahtar)); }
// A whole number (also a float without fraction); nothing for anything else.
std::optional<int> tamsayi(const Json& j);
// A set flag: true, a non-zero number or a non-empty text.
bool dogru(const Json& j);
// A map as it is, else an empty map.
Json harita(const Json& j);
// `sayi` in at least `genislik` digits, zero-padded.
QString basamakli(int sayi, int genislik);

gunluk::Gunlukcu log();

// `klasor` itself, or the declaration files folder in force when it is empty.
QString klasor_ya_da_gecerli(const QString& klasor);
// The absolute path of a relative path stored under the files folder `klasor`; empty for an
// empty or absolute path and for one that leads out of the folder.
QString tam_yol(const QString& klasor, const QString& goreli);
// A path under `klasor` as it is stored: relative, "/" separated.
QString goreli_yol(const QString& klasor, const QString& yol);

// The text of a notice: its first three pages' text joined by line breaks. Raises the PDF
// layer's failure.
QString fis_metni(const QString& yol);
// The sentence of a failure while reading or writing a notice or an archive (logged).
QString hata_cumlesi(const std::exception& e, const QString& yol);

// A file a robot left beside its result file `sonuc_yolu`: the path when it names a regular
// file directly in that folder (and not the result file itself), else empty.
QString sonuc_klasorundeki_dosya(const QString& yol, const QString& sonuc_yolu);
// A robot's UTF-8 JSON result file as a map (an empty file: an empty map). Raises when the file
// cannot be opened or holds no JSON map.
Json sonuc_dosyasi_oku(const QString& yol);
// Now as the office stores write times, YYYY-MM-DD HH:MM:SS.
QString simdiki_zaman();

// Saves a workbook at `yol`; a failure raises a file error naming `yol`.
void kitap_kaydet(altyapi::XlsxYazici& kitap, const QString& yol);

// Moves a delivered file over `hedef` (its folder made first; across drives a copy replaces
// it, then the source goes); empty on success, else the user sentence naming `hedef`.
QString tasi(const QString& kaynak, const QString& hedef);

// A version as a record of its own: the record with the version's `velon`, `dosyalar` and
// `tahakkuk`.
Json surum_kaydi_olarak(const Json& kayit, const Json& surum);

// A record first seen now, in the pool's key order: who, which declaration and period, its
// approval and what Velon knows of it; no files, accrual or history yet.
struct YeniKayit {
    QString kimlik, vkn, tckn, firma, kisa_ad, tur;
    Donem donem;
    Json onay;
    Json velon;
    QString simdi;
};
Json yeni_kayit(const YeniKayit& k);

} // namespace cekirdek::beyanname_takip::ic
