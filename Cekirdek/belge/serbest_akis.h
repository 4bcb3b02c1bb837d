#pragma once
// The free-voucher record pool of a balance-sheet company and the reading of its loose
// documents into it: receipts, invoice images and PDFs through the AI layer (one request per
// file), Excel lists deterministically. Each document becomes one unapproved ("taslak")
// record; reading never assigns an account, and the amounts and VAT of the document are never
// made up. A document that cannot be read still gets its copy and an empty record that the
// user fills in by hand.
//
// The pool `Fis_Raporu/serbest_fis_kayitlari.json` is written only through `_havuz_yaz`, read
// through the free-voucher engine's tolerant reader. `belge_oku` runs on a worker thread of
// the job slot; everything else is called on the GUI thread.
#include "Altyapi/json_yazici.h"
#include "Fis_Ortak/havuz.h"

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace cekirdek::serbest_akis {

using altyapi::Json;

inline const QString TASLAK = fis_ortak::TASLAK;
inline const QString ONAYLI = fis_ortak::ONAYLI;

// Accepted files: images, PDF, then Excel lists (compared on the lower-cased name).
inline const QStringList BELGE_UZANTILARI{QStringLiteral(".png"), QStringLiteral(".jpg"),  QStringLiteral(".jpeg"),
                                          QStringLiteral(".webp"), QStringLiteral(".gif"), QStringLiteral(".pdf"),
                                          QStringLiteral(".xlsx"), QStringLiteral(".xls")};

inline const QString ACIKLAMA = QStringLiteral(
    "Serbest fiş kayıt havuzu — belgeden okunan/elle girilen kayıtlar. Fişe yalnız durum='onayli' ve hesabı "
    "atanmış kayıtlar girer (motor: Serbest_Fis_Aktarim).");

inline const QString ISLETME_MESAJI = QStringLiteral(
    "Bu firma İŞLETME DEFTERİ (2. sınıf) tutuyor — serbest fiş çift taraflı kayıt olduğu için bu firmada "
    "kullanılmaz. Defter türü yanlışsa Firma Yönetimi › 'Düzenle…' ile değiştirin.");

// The direction a document type always has (collection receipts are income, payment receipts
// expense); empty for every other type.
QString _yon_turden(const QString& tur);

// One file name (or archive name) with its message.
using DosyaMesaji = QPair<QString, QString>;

// The result of one reading job.
struct SerbestOkumaSonucu {
    QString firma;
    int dosya_sayisi = 0;           // files read, after archive expansion
    QList<int> eklenen;             // numbers of the records added
    int mukerrer = 0;               // duplicates skipped
    int sorunlu = 0;                // added records with problems
    QList<DosyaMesaji> hatalar;     // (file name, message)
    QList<DosyaMesaji> arsiv_notlari;  // (archive name, note)

    QString durum_metni() const;
};

// The stored production record as a pool write should leave it: kept (the default), replaced
// by a value, or removed.
struct SonUretim {
    enum class Tur { Koru, Degistir, Kaldir };
    Tur tur = Tur::Koru;
    Json deger;
    SonUretim() = default;
    SonUretim(Json d) : tur(Tur::Degistir), deger(std::move(d)) {}
    static SonUretim kaldir() {
        SonUretim s;
        s.tur = Tur::Kaldir;
        return s;
    }
};

// A document that could not be copied into the company folder: the system's reason.
class KopyaHatasi : public std::runtime_error {
public:
    explicit KopyaHatasi(const QString& neden) : std::runtime_error(neden.toStdString()), neden_(neden) {}
    const QString& neden() const { return neden_; }

private:
    QString neden_;
};

// Progress of a reading: whole percent and a line for the user.
using Ilerleme = std::function<void(int yuzde, const QString& mesaj)>;

// ---- The pool -----------------------------------------------------------------------------

// The whole pool, archived records included. A bad company key is refused (DegerHatasi).
QList<Json> kayitlar(const QString& firma);
// True when the record has no (or an empty) `rapor_id`.
bool aktif_mi(const Json& kayit);
QList<Json> aktif_kayitlar(const QString& firma);
// True when the company keeps the business ledger; any failure counts as false.
bool isletme_mi(const QString& firma);

// Writes the pool of the company folder `dizin`; false when the folder cannot be made or the
// write is refused (newer schema) or fails.
bool _havuz_yaz(const QString& dizin, const QList<Json>& liste, const SonUretim& son_uretim = {});
// The stored production record, or an empty object.
Json _son_uretim_oku(const QString& dizin);

// Adds one record laid over the defaults; its number, or 0 when the pool write failed.
int kayit_ekle(const QString& firma, const Json& alanlar);
// Deletes the records in one write, then the copies no remaining record uses; the count
// deleted (0 when nothing matched or the write failed, and then no copy is deleted).
int kayitlari_sil(const QString& firma, const QList<int>& nolar);
// Whether two records are one document.
bool ayni_belge(const Json& a, const Json& b);
// The record's data problems, in order; empty when none.
QStringList dogrula(const Json& kayit);
// ("mukerrer", number of the existing record) or ("eklendi", new number; 0 when unwritten).
QPair<QString, int> kayit_dus(const QString& firma, const Json& kayit);

// Copies one document into `Serbest_Fis/`; its path relative to the company folder. Raises
// KopyaHatasi.
QString belge_kaydet(const QString& firma, const QString& kaynak);

// ---- Reading ------------------------------------------------------------------------------

// One AI-read document as pool fields.
Json _yz_kayit_cevir(const Json& belge, const QString& belge_yolu, const QString& kaynak_dosya);
// One Excel list read into taslak records; raises MotorHatasi.
QList<Json> _excel_liste_oku(const QString& yol);
// Reads documents and archives of documents into the pool; raises MotorHatasi.
SerbestOkumaSonucu belge_oku(const QString& firma, const QStringList& yollar, const Ilerleme& ilerleme = {});
// The same for paths that are no archives.
SerbestOkumaSonucu _belge_oku_ic(const QString& firma, const QStringList& yollar, const Ilerleme& ilerleme = {});

} // namespace cekirdek::serbest_akis

// Carried from the reading worker to the free-voucher tab in a QVariant.
Q_DECLARE_METATYPE(cekirdek::serbest_akis::SerbestOkumaSonucu)
