#pragma once
// The robot's `--rapor-indir <kind>` dispatcher: the table of the 14 report kinds, the frame
// every kind shares (the session gate, Velon's window, switching to the asked company with its
// verification and the period-year rule, the dump folder, the result line "INDIRILEN:" and
// switching back to the company that was open), and the standard download of Velon's own
// reports as Excel files: the screen from its menu address, the form with its report type,
// dates clipped into the open period and fields under their synonyms, 'Rapor', and the one
// new file of the download folder moved to its target without overwriting anything.
//
// Special kinds read or write through a screen of their own; their jobs register under the
// kind's `ozel` name in `ozel_isler()`. A special kind without a registered job stops with
// "DURDU: bu iş bu sürümde henüz yok.".
#include "Velon_Gonder/surucu.h"
#include "Velon_Gonder/velon_robot.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace velon_robot {

inline constexpr int _RAPOR_SN = 420;  // the download is awaited this long after 'Rapor'

// One part of a screen run one after another: (choice text, label, file name).
struct RaporParcasi {
    QString secim;
    QString etiket;
    QString dosya;
};

// One report kind.
struct RaporEkrani {
    QString ipucu;    // piece of the screen's menu address; empty for special kinds
    QString form;     // the report form in the content frame; empty: found on the screen
    QString etiket;
    QString secim;    // option chosen in the screen's select boxes first
    QStringList turler{QStringLiteral("LIST"), QStringLiteral("EXC"), QStringLiteral("XLSX")};
    QList<RaporParcasi> parcalar;
    QMap<QString, QStringList> esanlam;  // logical field → its form names
    bool tarih_kesfet = false;
    QString fis_tipi;  // the voucher-type box's id
    QString ozel;      // the special job
};

// The 14 kinds by their key.
const QMap<QString, RaporEkrani>& RAPOR_EKRANLARI();

// Extra fields of a job: field name → value, in the order built.
using Alanlar = QList<QPair<QString, QString>>;
// Synonym groups: logical name → (form names, value).
using EsanlamGruplari = QMap<QString, QPair<QStringList, QString>>;

// The dates of the fields clipped into the open period (`bas`–`bit`, DD/MM/YYYY): the first
// start field ("ILK"/"BAS" in its name) and the first end field ("SON"/"BIT") together; a side
// that changed is written to every field of its side. Whether anything changed.
bool tarih_alanlari_kirp(Alanlar& alanlar, const QString& bas, const QString& bit);

// What a special job answers: an exit code when it handed the session back, else its summary
// and result path.
struct OzelSonuc {
    std::optional<int> kod;
    QString ozet;
    QString yol;
};
// A special job: the attached driver (a job that hands the session back releases it, as the
// session-dropped exit does), the target, the run's dump folder and the extra fields.
using OzelIs = std::function<OzelSonuc(std::unique_ptr<Surucu>& s, const QString& hedef, const QString& kayit_dizini,
                                       const EkAlanlar& ek)>;
// The special jobs by the kinds' `ozel` names; the jobs of later builds register here.
QMap<QString, OzelIs>& ozel_isler();

// Steps F and G on the driver (the content frame's form): clipping and synonym resolution;
// the fields are changed in place. `_esanlam_coz` stops when a group has no field on the form.
void _tarihleri_doneme_kirp(Surucu& s, Alanlar& alanlar, EsanlamGruplari& gruplar);
void _esanlam_coz(Surucu& s, const RaporEkrani& ekran, const QString& form, Alanlar& alanlar,
                  const EsanlamGruplari& gruplar, const QString& kayit_dizini);

// `--rapor-indir`: 0 after the result line, 3 or 4 when the session is not usable; a stop
// ends the run with 1.
int rapor_indir(const QString& tur, const QString& hedef, const QString& firma, const QString& donem,
                const QString& sirket_id, const EkAlanlar& ek);

} // namespace velon_robot
