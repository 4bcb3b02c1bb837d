#pragma once
// The home page in one pass: the pending jobs, the figure boxes, the recent operations and
// one summary card per office module. Nothing new is produced here: no engine runs, no
// statement or workbook is opened, no network is asked and no file is written; every number
// comes from records already on disk (the company list and each company's output listing,
// the movement archives, the office stores under `Ofis/`).
//
// The office modules sit above this one, so their cards are filled from above: each office
// module installs the filler of its card slot once at start (`ofis_kaynagini_ayarla`). A slot
// without a filler shows its cards as an office without that module's data sees them, and
// its store is not read.
//
// Two rules hold for every number. A figure whose source cannot be read is left out, never
// shown as 0, since a zero would say that no work was done. And the company list and each
// company's output listing are read once and shared by the jobs, the figures and the cards.
// Every source and every part is read inside its own guard: a failing one leaves only its own
// part empty. Runs on the GUI thread and only reads.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/banka/bekleyen_isler.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

namespace cekirdek::pano {

// One figure box.
struct Olcu {
    QString ad;                   // title
    QString deger;                // value text
    QString alt;                  // sub-line
    std::optional<double> oran;   // share 0..1 drawn as a bar under the box, or none
    QString ipucu;                // tooltip
    bool operator==(const Olcu&) const = default;
};

// One module card.
struct ModulWidget {
    QString kod;                  // card code
    QString baslik;               // title
    QString deger;                // large value text
    QString alt;                  // sub-line
    QString etiket;               // badge text
    QString seviye = QStringLiteral("eylem");  // hata, uyari, eylem or ok
    std::optional<double> oran;   // share 0..1 drawn as a bar, or none
    QString dipnot;               // footnote
    QString hedef;                // page to open: beyanname, musteri_cari, entegrasyon or firmalar
    QString eylem_metni;          // text of the navigation button
    QString ipucu;                // tooltip
    bool operator==(const ModulWidget&) const = default;
};

// The whole home-page bundle.
struct Pano {
    QList<bekleyen_isler::Is> isler;            // pending jobs in priority order
    QList<Olcu> olculer;                        // figure boxes
    QList<bekleyen_isler::SonIslem> son;        // recent operations
    std::map<QString, ModulWidget> widgetlar;   // card code -> card
};

// Card codes.
inline const QString FIS_OZETI = QStringLiteral("fis_ozeti");
inline const QString BEYANNAME = QStringLiteral("beyanname");
inline const QString MUSTERI_CARI = QStringLiteral("musteri_cari");
inline const QString GIB_TEBLIGAT = QStringLiteral("gib_tebligat");
inline const QString ENTEGRASYON = QStringLiteral("entegrasyon");
inline const QString KDV2_TEVKIFAT = QStringLiteral("kdv2_tevkifat");
inline const QString Z_MODULLER = QStringLiteral("z_moduller");
inline const QString SON_ISLEMLER = QStringLiteral("son_islemler");

// Company key -> its output records.
using CiktiHaritasi = std::map<QString, QList<firma::Cikti>>;

// A count with "." between thousands: 1234567 -> "1.234.567".
QString sayi_metni(qint64 n);
// Money with two decimals, "." between thousands and "," before the decimals; a leading "-"
// only below -0.004; "0,00" for a value that is no number: 12345.6 -> "12.345,60".
QString para_metni(double x);

// Everything the home page shows. `en_fazla` (when positive) cuts only the job list, after
// sorting; the figures always count every company. `firmalar` is a company list the caller
// has already read; otherwise it is read here (a failure of that read gives an empty bundle).
// `bugun` (today when not given) fixes the current month and year of the office cards.
Pano pano(int en_fazla = 0, const std::optional<QList<firma::Firma>>& firmalar = std::nullopt,
          const QDate& bugun = QDate());

// The figure boxes, each only when its source has something.
QList<Olcu> olculer(const QList<firma::Firma>& firmalar, const CiktiHaritasi& ciktilar_haritasi);

// The module cards under the data root `kok` (the current one when empty): the office slots
// filled by their installed fillers, then the Z, POS and sub-module card. Each block is
// guarded on its own and a failing one leaves out only its card(s).
std::map<QString, ModulWidget> modul_widgetlari(const QList<firma::Firma>& firmalar,
                                                const CiktiHaritasi& ciktilar_haritasi, const QString& kok = {},
                                                const QDate& bugun = QDate());

// ---- Office cards, filled from above ------------------------------------------------------

// What one pass of the module cards gives the office fillers, in slot order.
struct KartGirdisi {
    QString kok;   // the data root
    QDate bugun;   // fixes the current month and year
    // Stores an earlier filler of this pass has read, by file name, for a later filler that
    // needs the same store: each store is read once per pass.
    std::map<QString, altyapi::Json> okunanlar;
};

// Fills the cards of one slot, which it gets in their empty face, from its module's own data.
// A filler that throws leaves its slot's cards out (and the pass logs why).
using KartDoldurucu = std::function<void(KartGirdisi& girdi, std::map<QString, ModulWidget>& kartlar)>;

// The office slots in the order they are filled: BEYANNAME, MUSTERI_CARI, GIB_TEBLIGAT and
// ENTEGRASYON; the integration slot holds the radar KDV2_TEVKIFAT too.
const QStringList& OFIS_YUVALARI();

// Installs the filler of the office slot `yuva`, replacing an earlier one; an empty function
// removes it. A name outside OFIS_YUVALARI is never filled. Safe from any thread; a pass that
// has already started keeps the fillers it began with.
void ofis_kaynagini_ayarla(const QString& yuva, KartDoldurucu doldurucu);
// Removes every office filler: all office cards show their empty face.
void ofis_kaynaklarini_sifirla();

} // namespace cekirdek::pano
