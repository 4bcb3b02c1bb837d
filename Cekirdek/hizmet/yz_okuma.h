#pragma once
// AI readings of what a person would otherwise type: a photographed Z report or fiscal-memory
// Z listing (`z_raporu_oku`), a receipt, invoice or bank receipt as an image or PDF, or an
// expense list given as text (`belge_oku`), and the choice of a business-ledger company's
// learned entry pattern for each new expense document (`isletme_kalip_sec`).
//
// One photo or document is one request. What comes back is raw reading: the callers turn it
// into draft records and compute every split and acceptance check themselves. Nothing here
// writes a record; a pattern choice passes the deterministic filter `isletme_kalip_suz`.
#include "Altyapi/json_yazici.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::yz_okuma {

using altyapi::Json;

inline constexpr int _JSON_MAX = 8192;
inline constexpr int _BELGE_MAX_TOKEN = 16000;  // many receipts in one image
inline constexpr int _GEREKCE_KAR = 200;
inline constexpr qint64 _BELGE_SINIR = 8388608;  // PDF documents, as images
inline const QString BILINMIYOR = QStringLiteral("BILINMIYOR");

// Document kinds of a reading; the callers check a reading's kind against this list.
inline const QStringList BELGE_TURLERI{QStringLiteral("okc_fisi"), QStringLiteral("fatura"),
                                       QStringLiteral("dekont"),   QStringLiteral("tahsilat"),
                                       QStringLiteral("tediye"),   QStringLiteral("diger")};

// A Z reading: the report objects as read, and the photographed period sub-total block.
struct ZOkumasi {
    QList<Json> raporlar;
    std::optional<Json> kontrol;
};

// A new expense document of a business-ledger company (its total is not sent).
struct GiderBelgesi {
    int no = 0;          // record number
    QString tur;         // document kind
    QString satici;
    QString kalemler;
    double toplam = 0;
    QString oranlar;     // "%20, %10"
};

// A summary of one learned entry pattern of the company.
struct Kalip {
    QString id;
    QString belge_turu;   // document type
    QString db;           // document type of the ledger
    QString alt_tur;      // record sub-type with its name
    int adet = 0;         // past vouchers
    QStringList saticilar;
    QStringList aciklamalar;
};

struct KalipSecimi {
    QString kalip;    // pattern id
    QString guven;    // "yuksek" or "orta"
    QString gerekce;  // at most 200 characters
    bool operator==(const KalipSecimi&) const = default;
};
using KalipSecimleri = QMap<int, KalipSecimi>;  // record number -> choice

// ---- Schemas and prompts (pure) ---------------------------------------------------------------
Json _Z_SEMA();
Json _BELGE_SEMA();
Json _kalip_sema(const QStringList& idler);
QString _Z_SISTEM();
QString _BELGE_SISTEM();
QString _KALIP_SISTEM();
// The VAT rates of an expense document as its prompt shows them: "%20, %10".
QString oranlar_metni(const QList<double>& oranlar);
QString _kalip_istemi(const QList<GiderBelgesi>& belgeler, const QList<Kalip>& kaliplar);
// The text that stands before an expense list given as tab-separated rows.
QString liste_istemi(const QString& metin);

// The content block of a file: a PDF (".pdf" in any case) as a document block, every other
// file as an image block. Raises yapay_zeka::YapayZekaHatasi.
Json _belge_blok(const QString& yol);

// ---- Filter (pure, never raises) -----------------------------------------------------------
KalipSecimleri isletme_kalip_suz(const Json& ham, const QStringList& idler, const QList<int>& nolar);

// ---- Requests (raise yapay_zeka::YapayZekaHatasi) -------------------------------------------
ZOkumasi z_raporu_oku(const QString& yol, const QString& firma = {});
// With `metin` the text is read instead of the file (the file is not touched).
QList<Json> belge_oku(const QString& yol, const QString& firma = {}, const std::optional<QString>& metin = {});
KalipSecimleri isletme_kalip_sec(const QString& firma, const QList<GiderBelgesi>& belgeler,
                                 const QList<Kalip>& kaliplar);

} // namespace cekirdek::yz_okuma
