#pragma once
// Lasting program settings in the per-user file `ayarlar.json`, and where the data lives.
//
// Getters read the file at every call and never raise; a file that does not parse is not
// parsed again while it stays the same (path, modification time, size). Setters raise
// `cekirdek::DegerHatasi` with a finished sentence and apply nothing before every check passed.
// Every writer of the file goes through one read-change-write lock (`degistir`), which also
// holds the store lock of the file (DepoKilidi) against a second program on the same per-user
// folder, so two writers never lose each other's key, and a file that exists but cannot be
// read at the moment is never replaced.
#include "Altyapi/json_yazici.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace cekirdek::ayarlar {

using altyapi::Json;

inline constexpr int SEMA = 1;
inline constexpr char ORTAM_ANAHTARI[] = "VELON_VERI_KOKU";

// Folders of the data root beside `Firmalar/` whose contents other modules own: the office
// library and the office-wide stores. Backups and the data-folder move carry them along.
inline constexpr char KUTUPHANE_DIZIN_ADI[] = "Kutuphane";
inline const QString OFIS_DIZIN_ADI = QStringLiteral("Ofis");

// ---- Per-user folder and the settings file (environment read at every call) ----
// `Kalemto` in APPDATA, else `.config/Kalemto` in the home folder.
QString kullanici_dizini();
QString AYAR_DOSYASI();  // kullanici_dizini()/ayarlar.json
// The robots' per-user local folder (their settings files and browser profiles): `Kalemto` in
// LOCALAPPDATA, else `.local/share/Kalemto` in the home folder.
QString yerel_dizin();

// ---- Generic access ----
// The whole settings object (an empty object when missing or unreadable).
Json oku();
// One key; `varsayilan` when missing.
Json deger(const QString& anahtar, const Json& varsayilan = Json());
// Read-change-write under the settings lock: `degisiklik` edits the object; the result is
// written. False (nothing written, logged) when the file exists but cannot be read now, or
// when the write was refused or failed.
bool degistir(const std::function<void(Json&)>& degisiklik);
// Stores one key (under the lock); false when not written.
bool deger_yaz(const QString& anahtar, const Json& deger);
// Removes one key (under the lock); false when not written.
bool deger_sil(const QString& anahtar);

// ---- Data root and folders ----
QString varsayilan_veri_koku();
QString veri_koku();
// The value of VELON_VERI_KOKU while it decides the data root (set, not blank, an existing
// folder), else empty text.
QString ortam_koku();
// While `ortam_koku()` is not empty: the sentence that refuses a change or move of the data
// root, naming the variable and its value; else empty text. `veri_koku_denetle` (so also
// `veri_koku_ayarla`) and `varsayilana_don` raise it before they touch anything.
QString ortam_kilidi();
bool varsayilan_mi();
QString firmalar_dizini();
int firma_sayisi(const QString& yol);
QString bulut_uyarisi(const QString& yol);
// The checks a data root must pass before it is stored: the folder exists, its `Firmalar`
// sub-folder can be created (it is left created) and written (`yazma_denemesi`). Stores and
// applies nothing; the absolute root, or DegerHatasi with the sentence of the refusal (first
// of all `ortam_kilidi`). A move runs these before it copies anything, so that a root refused
// later cannot leave the data renamed away.
QString veri_koku_denetle(const QString& yol);
// `veri_koku_denetle`, then the root stored and applied.
QString veri_koku_ayarla(const QString& yol);
void varsayilana_don();
QString varsayilan_yedek_dizini();
QString yedek_dizini();
QString yedek_dizini_ayarla(const QString& yol);
void yedek_varsayilana_don();
QString guncelleme_kaynagi();
QString guncelleme_kaynagi_ayarla(const QString& yol);
QString beyanname_klasoru();
QString beyanname_klasoru_ayarla(const QString& yol);
QString musteri_listesi_klasoru();
QString musteri_listesi_klasoru_ayarla(const QString& yol);
// Re-points the engines' data root, the companies folder, the backup folder and the
// deleted-items folder (see paket.h). Touches no file.
void uygula();

// Write test: `.yazma_denemesi` holding "x" created and removed; the system's reason on failure
// (`altyapi::dosya_nedeni`).
std::optional<QString> yazma_denemesi(const QString& klasor);
// Tests only: an error text for a folder whose write test is to fail (empty: the real test
// runs). An empty function removes the hook.
using YazmaDenetcisi = std::function<QString(const QString& klasor)>;
void yazma_denetcisi_koy(YazmaDenetcisi denetci);

// ---- Switches ----
bool sunucu_iletisimi();
bool sunucu_iletisimi_ayarla(bool acik);
bool ekstre_sonrasi_calistir();
bool ekstre_sonrasi_calistir_ayarla(bool acik);
bool toplu_sonrasi_yz();
bool toplu_sonrasi_yz_ayarla(bool acik);
bool beyanname_sorguyla_indir();
bool beyanname_sorguyla_indir_ayarla(bool acik);
bool basit_gorunum();
bool basit_gorunum_ayarla(bool acik);

// ---- Office payment account ----
struct BuroOdeme {
    QString iban;
    QString alici;
    bool goster = true;
};
BuroOdeme buro_odeme();
BuroOdeme buro_odeme_ayarla(const QString& iban, const QString& alici);
bool buro_odeme_goster_ayarla(bool acik);
QString iban_bicimle(const QString& iban);

// ---- E-declaration API schedule ----
struct EbeyanZamanlama {
    QString kip = QStringLiteral("kapali");  // "kapali", "gunluk", "saatlik"
    int bas = 8;
    int bit = 20;
    int aralik = 3;
    QString son;  // YYYY-MM-DD HH:MM:SS of the last query, or empty
};
EbeyanZamanlama ebeyan_api_zamanlama();
EbeyanZamanlama ebeyan_api_zamanlama_ayarla(std::optional<QString> kip = {}, std::optional<int> bas = {},
                                            std::optional<int> bit = {}, std::optional<int> aralik = {},
                                            std::optional<QString> son = {});

// ---- Accounting programs ----
struct Program {
    const char* kod;
    const char* ad;
};
const std::vector<Program>& PROGRAMLAR();
inline const QStringList URETIMI_OLAN{QStringLiteral("velon")};
inline constexpr char VARSAYILAN_PROGRAM[] = "velon";
QString program_adi(const QString& kod);
QString program_adi_buyuk(const QString& kod);
QStringList muhasebe_programlari();
QStringList muhasebe_programlari_ayarla(const QStringList& kodlar);
QString uretim_programi();
QString uretim_programi_adi();
QStringList uretimi_bekleyen_programlar();

// ---- Home-page widgets ----
struct Widget {
    const char* kod;
    QString baslik;
    QString aciklama;
};
const std::vector<Widget>& ANA_SAYFA_WIDGETLARI();
struct WidgetSablonu {
    QString kod;
    QString etiket;
    QStringList widgetlar;
};
const std::vector<WidgetSablonu>& ANA_SAYFA_SABLONLARI();
QStringList ana_sayfa_widgetlari();
// Stores the catalogue codes of the list, each once, in its order; an empty list is stored as
// such (every widget off). No list at all removes the key: back to the default list.
QStringList ana_sayfa_widgetlari_ayarla(const QStringList& kodlar);
QStringList ana_sayfa_widgetlari_ayarla(std::nullopt_t);
QStringList ana_sayfa_widget_gizle(const QString& kod);

} // namespace cekirdek::ayarlar
