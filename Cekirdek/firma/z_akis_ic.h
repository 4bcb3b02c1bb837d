#pragma once
// What the files of the Z flow share among themselves.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <QList>
#include <QSet>
#include <QString>
#include <map>
#include <memory>

namespace cekirdek::z_akis::ic {

using altyapi::Json;

gunluk::Gunlukcu log();
// Local time now as YYYY-MM-DD HH:MM.
QString simdi();
// The record's number (0 when missing or not a number).
int no_of(const Json& kayit);
// The map members of a JSON list; none for anything else.
QList<Json> nesneler(const Json& liste);
Json dizi(const QList<Json>& l);
// A number rounded to cents; 0 when it does not read.
double yuvarla(const Json& j);
// Null or a blank text.
bool bos_mu(const Json& j);

// The module key of the Z voucher in the shared history store and the output kind.
inline const QString Z_MODULU = QStringLiteral("z_raporu");

// A voucher of a result as the production record and the history store it.
Json fis_json(const ZFisi& f);
// Collection kind -> amount.
Json tahsilat_json(const std::map<QString, double>& d);
// Sets the file's modification time to now; a failure is ignored.
void dokun(const QString& yol);

// A pool or history file read raw: `okundu` when it is missing (empty `veri`) or parsed as a
// map whose `kayitlar`, when present, is a list.
struct HamOkuma {
    bool okundu = false;
    std::shared_ptr<const Json> dosya;  // the file's object (kept by the file's signature, shared)
    QString hata;
    const Json& veri() const;           // the object, or an empty one
};
HamOkuma ham_oku(const QString& yol);

// The next record number: one above the larger of the pool's `son_no` and the highest `no`.
int sonraki_no(const QString& dizin, const QList<Json>& liste);

// Whether a pool record is in the work area: no archive mark, or a mark that names no row of
// its history (the Z history for Z ids, the shared history store's business-ledger Z rows for
// `isletme_z_` ids) while that history reads as valid. A row dropped from a history whose
// records could not be un-stamped thus never hides the records for good.
class AktiflikSinayici {
public:
    explicit AktiflikSinayici(const QString& dizin);
    bool operator()(const Json& kayit) const;

private:
    bool z_gecerli_ = false;
    QSet<QString> z_idler_;
    bool isletme_gecerli_ = false;
    QSet<QString> isletme_idler_;
};

} // namespace cekirdek::z_akis::ic
