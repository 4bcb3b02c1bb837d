#pragma once
// Chart sync with Velon, one direction only: the chart downloaded from Velon replaces the
// company's chart when its content ({code: name}) differs. Velon makes a new file at every
// download, so files are never compared by bytes; an unchanged chart is left untouched, because
// a fresh chart file would make every produced voucher of the company look stale. The download
// must pass the engine's chart reader first, and it goes in through the manual upload's door
// (hesap_plani_ekle). Deleted accounts still named in the company's definitions are reported;
// Velon's chart is the authority all the same.
//
// Every sync, changed or not, is recorded in `Hesap_Plani/velon_esitleme.json` (schema store,
// newest first, 20 records). `dizin` is always the company folder, `firma_adi` the company key.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/firma/firma_silme.h"  // Yukleme
#include "Fis_Ortak/hesap_plani.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::plan_esitle {

using altyapi::Json;
// {code: name} in the order of the chart's rows.
using Plan = fis_ortak::HesapPlani;

inline const QString ILK = QStringLiteral("ilk");                  // the company had no readable chart
inline const QString DEGISMEDI = QStringLiteral("degismedi");      // same content, nothing written
inline const QString GUNCELLENDI = QStringLiteral("guncellendi");  // the chart was replaced

inline const QString ISLETME_MESAJI =
    QStringLiteral("İşletme defterinde hesap planı kullanılmaz — Velon ile eşitlenecek bir plan yok.");
inline const QString GECMIS_DOSYASI = QStringLiteral("velon_esitleme.json");
inline constexpr int SEMA = 1;
inline constexpr int GECMIS_SINIRI = 20;
inline constexpr int KISA_LISTE = 6;

struct AdDegisimi {
    QString kod, eski, yeni;
    bool operator==(const AdDegisimi&) const = default;
};

// Difference of two charts; each list in code order.
struct PlanFarki {
    QList<QPair<QString, QString>> eklenen;  // in Velon's chart only
    QList<QPair<QString, QString>> silinen;  // in the current chart only
    QList<AdDegisimi> adi_degisen;
    bool bos() const { return eklenen.isEmpty() && silinen.isEmpty() && adi_degisen.isEmpty(); }
};

struct PlanEsitleme {
    QString durum;                               // ILK, DEGISMEDI or GUNCELLENDI
    int toplam = 0;                              // accounts in Velon's chart
    PlanFarki fark;
    QMap<QString, QStringList> kullanilan_silinen;  // deleted code -> definition files naming it
    std::optional<firma::Yukleme> yukleme;       // none when nothing was written
};

// Syncs the company `firma_adi` with the downloaded chart `indirilen` (a temporary file the
// caller deletes). Value errors (DegerHatasi) for a missing company folder, a business-ledger
// company and a missing download; MotorHatasi for a download the chart reader refuses, the
// chart left as it was.
PlanEsitleme esitle(const QString& firma_adi, const QString& indirilen);

// Names compared with blank runs reduced and ends trimmed.
PlanFarki karsilastir(const Plan& eski, const Plan& yeni);
// The codes whose quoted JSON form ("120.01" with its quotes) occurs in a `*.json` file directly
// inside the company's `Firma_Ozel_Kurallar/`, with those file names in path order.
QMap<QString, QStringList> kullanilan_kodlar(const QString& dizin, const QStringList& kodlar);
// The company's current chart; empty without one or when it cannot be read.
Plan mevcut_plan(const QString& dizin);
// A downloaded chart through the engine's reader; MotorHatasi "… mevcut plana dokunulmadı."
// with the reader's text when it refuses the file.
Plan _plan_oku(const QString& yol);

QString gecmis_yolu(const QString& dizin);
// History records, newest first; the newest or an empty object.
QList<Json> gecmis(const QString& dizin);
Json son_esitleme(const QString& dizin);
// "01.10.2026 14:05"; empty when the record has no readable `zaman`.
QString zaman_metni(const Json& kayit);
// One-line summary of a record.
QString kayit_ozeti(const Json& kayit);
// The notification paragraph of a sync.
QString ozet_metni(const QString& firma_adi, const PlanEsitleme& s);

} // namespace cekirdek::plan_esitle
