#pragma once
// Schema-versioned JSON stores: the one reader `oku` and the one writer `yaz` of every JSON
// record store the core layer writes.
//
// A store whose top level is an object carries an integer `_sema`. Older stores are migrated
// step by step (a copy goes to `.Eski` first); a store written by a newer schema is read
// unchanged and never overwritten; an unreadable store is copied to `.Eski` and read as the
// store's empty value. Writes go to `<file>.yeni` and then replace the store atomically.
// No file-system failure is raised: readers get data, writers get true or false.
#include "Altyapi/json_yazici.h"

#include <QString>
#include <functional>
#include <map>

namespace cekirdek::sema {

using altyapi::Json;

// One migration step: data of the preceding form → data of the target form (may throw).
using Goc = std::function<Json(const Json&)>;
// Target schema number → step.
using Gocler = std::map<int, Goc>;

// Read state of a file. `okunamadi`: the file exists but cannot be opened right now (held
// by another program, no permission); readers treat it like `yok`, a read-change-write must
// not replace the store from it.
enum class Durum { yok, okunamadi, bozuk, tamam };

struct Okuma {
    Durum durum = Durum::yok;
    Json veri;      // the parsed content when durum == tamam
    QString hata;   // technical detail
};

// Reads the file as UTF-8 JSON (no byte-order mark, valid UTF-8); writes nothing.
Okuma dosya_oku(const QString& yol);

// The data of a store (see the header comment). `durum`, when given, receives the state of
// the file as read.
Json oku(const QString& yol, int sema = 1, const Gocler& gocler = {}, const Json& bos = Json::object(),
         Durum* durum = nullptr);

// The refusals of `yaz` as the user reads them.
inline const QString YENI_SURUM_CUMLESI =
    QStringLiteral("Kayıt dosyası programın daha yeni bir sürümüyle yazılmış; bu sürüm onun üzerine yazmaz, dosya olduğu "
                   "gibi duruyor. Programı güncelleyip yeniden deneyin.");
inline const QString YEDEKSIZ_CUMLESI =
    QStringLiteral("Kayıt dosyası bozuk ve kopyası (.Eski) alınamadı; değişiklik yazılmadı, dosya olduğu gibi duruyor.");

// Writes the store; false when refused (newer schema; a damaged store whose copy cannot be
// kept in `.Eski` first, so nothing of it is lost) or failed (logged).
bool yaz(const QString& yol, const Json& veri, int sema = 1);

// What a read-change-write learnt of the store when it read it, under the store's lock, just
// before writing: the file's state and, when it read, its schema number (`dosya_semasi`).
struct Okunan {
    Durum durum = Durum::yok;
    int sema = 0;
};
// `yaz` deciding on what the caller read (`okunan`, when given) instead of parsing the whole
// file again. A store the caller found damaged is looked at again (the change may itself have
// rewritten it).
bool yaz(const QString& yol, const Json& veri, int sema, const Okunan* okunan);

// Why the last write of a store on this thread failed, as a sentence for the user: the
// system's reason (a full disk, a read-only disk, …), the refusal of a newer schema, or what
// an owner set with `yazim_nedeni_ayarla` (its lock's refusal). Empty after a write that
// went through. The log keeps the detail.
QString son_yazim_nedeni();
void yazim_nedeni_ayarla(const QString& neden);
// The sentence a screen shows for a failed write of a user's work: the last reason when it is
// the disk's own (no space left, a read-only disk) or the writer's refusal (a newer schema, a
// damaged store whose copy could not be kept), else `varsayilan` (the store's sentence, such as
// a pool that another program holds).
QString yazim_cumlesi(const QString& varsayilan);

// True when the file reads and its schema number is above `sema`.
bool salt_okunur_mu(const QString& yol, int sema = 1);

// A whole number of a stored value: an integer held within ±1e9, a finite fraction cut
// towards zero and held likewise; anything else 0.
int tamsayi(const Json& j);

// Whole-number `_sema` of an object; 0 when missing, empty, non-numeric or not an object.
int dosya_semasi(const Json& veri);

// Copies the store into `.Eski` beside it ("<stem> YYYYmmdd_HHMMSS<ext>", times preserved);
// the copy's path, or empty text when the copy failed.
QString arsivle(const QString& yol, const QString& sebep = {});

// Tolerant read for engine-owned stores: no schema field, never writes.
Json motor_oku(const QString& yol, const Json& bos = Json::object());

// The replace step of `yaz`. `tutuluyor` is set when the system refused because another
// process holds the file (access denied, sharing violation): the write then retries.
struct YerDegistirmeSonucu {
    QString hata;            // empty on success
    bool tutuluyor = false;
};
using YerDegistirici = std::function<YerDegistirmeSonucu(const QString& gecici, const QString& hedef)>;
// Replaces the platform replace (tests inject held files); an empty function restores it.
void yer_degistirici_ayarla(YerDegistirici yd);
// Wait before retry number `deneme` (1-based): 20 ms × deneme. Tests may replace the sleep.
void bekleyici_ayarla(std::function<void(int ms)> bekle);

inline constexpr int YAZMA_DENEMESI = 12;

} // namespace cekirdek::sema
