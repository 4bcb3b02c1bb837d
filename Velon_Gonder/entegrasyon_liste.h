#pragma once
// The reading steps of the smart integration run, one source of one company at a time:
// Velon's own document search over the range (which never reaches an outside service), the
// separate list of the fuel documents, the e-archive query screen that completes the e-archive
// purchases, and the invoice detail dumps (Velon's Excel dump of the ticked rows) that the
// invoice centre asks for. Each answers a record of the source record in `entegrasyon.json`.
#include "Altyapi/json_yazici.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/surucu.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace velon_robot {

using altyapi::Json;

inline constexpr int _AEN_SAYFA_BOYU = 500;    // rows of one page of the document search
inline constexpr int _AEN_SAYFA_SINIRI = 10;   // pages of the document search
inline constexpr int _AEN_IVD_SAYFA_SINIRI = 20;
inline constexpr int _FATURA_DOKUM_PARTI = 10;  // invoices per detail dump
// Sources that never get a detail dump.
const QSet<QString>& _FATURA_DOKUM_YOK();

// The detail record's failure when the browser would not download into the robot's own
// temporary folder: nothing may be picked out of, or deleted in, the user's Downloads folder.
inline const QString DOKUM_KLASORU_YOK =
    QStringLiteral("Velon fatura dökümü alınmadı: tarayıcı geçici indirme klasörünü kabul etmedi.");

// {satirlar, hata[, kilit]}.
Json _aen_liste(Surucu& s, const QString& kod, const QString& ilk, const QString& son);
Json _aen_liste_utts(Surucu& s, const QString& kod);
// The document rows of `fatura` attribute texts: each parsed object unchanged; missing or
// unparsable ones left out.
Json aen_fatura_satirlari(const QJsonArray& nitelikler);
// A UTTS row from the cell texts of one row.
Json aen_utts_satiri(const QStringList& hucreler);

// {satirlar, hata, notlar}; `sorgu` the run's fetch flag.
Json _aen_ivd(Surucu& s, const MenuKayitlari& menu, const QString& ilk, const QString& son, bool sorgu);
bool _aen_ivd_bekle(Surucu& s, const QString& parca, double sure_sn = 90);

// {satirlar, hata}. `indirme` the robot's temporary download folder (empty: none).
Json _fatura_detay_indir(Surucu& s, const QString& kod, const Json& satirlar, const QStringList& bilinen,
                         const QString& indirme);
// The numbers a detail dump asks for: every listed `belge_numarasi` in list order, without
// empty and known ones.
QStringList aen_dokum_numaralari(const Json& satirlar, const QStringList& bilinen);
// The rows of Velon's invoice dump workbook; raises std::runtime_error with the reason when
// it cannot be read.
Json fatura_dokum_oku(const QString& yol);
// Closes the browser's downloads tabs and returns to Velon's tab.
void _fatura_indirme_kapat(Surucu& s);

} // namespace velon_robot
