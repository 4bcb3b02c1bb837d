#pragma once
// The quick-voucher upload (`--rapor-indir hizli-fis`): a business-ledger company's quick-voucher
// CSV goes into Velon's "Gelir Gider Girişi (Hızlı Fiş)" screen, Velon's reading is proved to
// be the file's, three coded fields are made to go with codes Velon recognises, the vouchers
// are cut and every document is found again in Velon's income or expense list.
//
// Four guards: nothing is uploaded when a document of the file already stands in Velon's
// lists, nor over rows already saved on the screen; nothing is cut unless Velon's reading
// matches the file and every coded field is prepared; a stop after the upload clears the rows
// this job uploaded (never the screen's bulk clear, which deletes on the server).
#include "Velon_Gonder/surucu.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace velon_robot {

inline constexpr int _HF_SATIR_SINIRI = 400;  // rows of the screen read (0 to 399)
inline const QString HF_EKRAN_ADRESI = QStringLiteral("hizliFisPopUp.do");

// The coded fields, in their order, and their labels in messages.
const QStringList& _HF_ALANLAR();
QString hf_alan_etiketi(const QString& alan);

// The page scripts (betikler/hf_*.js).
QString _HF_SATIR_JS();
QString _HF_ALAN_KONTROL_JS();

// One expected row of the file.
struct HizliFisSatiri {
    QString tarih;  // DD.MM.YYYY as written
    QString no;
    double toplam = 0;
    QString islem;  // "Gelir" or "Gider"
};
// One row of the screen as `_HF_SATIR_JS` reads it.
struct EkranSatiri {
    int sira = 0;
    QString tarih, no, toplam, kat;
    bool dolu() const { return !tarih.isEmpty() || !no.isEmpty(); }
};
// One problem of the field preparation; a form-level one has row -1 and field "form".
struct AlanSorunu {
    int satir = -1;
    QString alan;
    QString data_value;
    QString gonderilen;
    QString metin;
};

// The amount of a text: trimmed, every "." dropped, "," as the decimal point, rounded to two
// decimals; 0 for an empty or unreadable text.
double _tl_sayi(const QString& metin);
// The expected rows of a quick-voucher CSV (code page 1254, ";" between fields, the first
// non-blank line the header, blank lines skipped), its four columns found by their header
// texts; a missing column or a short row gives an empty value. An unreadable file has none.
QList<HizliFisSatiri> hizli_fis_csv_oku(const QString& yol);
// Empty when Velon's reading agrees with the file, else the first failing test's reason.
QString hizli_fis_karsilastir(const QList<HizliFisSatiri>& beklenen, const QList<EkranSatiri>& ekran);
// "<label> <n> satır" per field in the order first met, joined by ", ", with " — " and the
// first 160 characters of the first form-level problem's text.
QString hizli_fis_alan_ozeti(const QList<AlanSorunu>& sorunlar);
// Velon's red rejection note in a page source (the first `velonNotYaz("<span class=red…"`
// call), as plain text; empty when there is none.
QString hizli_fis_hata_notu(const QString& kaynak);
// Whether one list row belongs to the document: with "/" as "." in both, the row holds the
// date, and the number as a whole word outside the date's own text and outside any longer
// written number (a short number such as 10 stands in every date of October, 1 in 1.180,00);
// a row without a number is matched by its date.
bool hf_satir_eslesir(const QString& satir, const QString& tarih, const QString& no);
// The search range of the rows: the earliest and the latest non-empty document date, compared
// as dates, with "/" for "."; empty when no row has a readable date.
QPair<QString, QString> hf_arama_araligi(const QList<HizliFisSatiri>& satirlar);
// The month (MM) for the period box when every date of at least five characters shares one,
// else empty.
QString hf_ay(const QList<HizliFisSatiri>& satirlar);
// The (date, number) pair a row is found by; a row without a number is found by its date.
QPair<QString, QString> hf_anahtar(const HizliFisSatiri& satir);

// Clears the screen's rows and saves the empty screen (every error swallowed); only for rows
// this job uploaded. The driver must be in the screen's document.
void _hf_temizle(Surucu& s);
// The file's documents in Velon's income and expense lists: the pairs found and whether the
// lists were really read. Ends at the top document.
struct ListeAramasi {
    QSet<QPair<QString, QString>> bulunan;
    bool okundu = false;     // every list the rows need was read
    QSet<QString> okunan;    // the operations ("Gelir", "Gider") whose list was read
};
ListeAramasi _hf_listede_ara(Surucu& s, const QList<HizliFisSatiri>& satirlar);

// The job's result: an exit code when the session went back (the driver is then released),
// else the summary.
struct HizliFisSonucu {
    std::optional<int> kod;
    QString ozet;
};
// `listesiz`: the user chose to go on when Velon's lists cannot be read before the upload (the
// duplicate check cannot be made); without it such a job stops before anything is uploaded.
HizliFisSonucu _hizli_fis_yukle(std::unique_ptr<Surucu>& s, const QString& csv_yolu, const QString& kayit_dizini, bool kuru,
                                bool listesiz = false);

} // namespace velon_robot
