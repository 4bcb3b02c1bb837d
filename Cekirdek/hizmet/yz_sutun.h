#pragma once
// AI proposals where the program does not know a table's shape: which row of an integrator's
// invoice list is the header and which column holds which fixed field (`fatura_sutun_esle`),
// which leaf accounts fit the empty cells of the invoice VAT matrix (`fatura_kdv_oner`), and
// which role each column of an unreadable PDF statement has, from its headers alone
// (`ekstre_rol_oner`).
//
// The model never reads values here. Each answer is locked by its schema to real column
// numbers or leaf codes and passes a deterministic filter; the callers show it as a proposal
// that the user may change. Nothing here writes anything.
#include "Altyapi/json_yazici.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace cekirdek::yz_sutun {

using altyapi::Json;

inline constexpr int _JSON_MAX = 8192;
inline constexpr int _ENUM_SINIRI = 900;
inline constexpr int _HUCRE_KAR = 40;      // cell text in the invoice-list prompt
inline constexpr int _BASLIK_KAR = 60;     // statement header text
inline constexpr int _KDV_GEREKCE_KAR = 160;

// The fixed fields of an invoice list, in this order.
inline const QStringList _FATURA_ALANLARI{QStringLiteral("unvan"), QStringLiteral("vkn"),
                                          QStringLiteral("fatura_tipi"), QStringLiteral("tarih"),
                                          QStringLiteral("fatura_no")};

// Statement column roles; "" is a column that is not used.
inline const QStringList EKSTRE_ROLLERI{
    QString(),           QStringLiteral("tarih"), QStringLiteral("valor"), QStringLiteral("aciklama"),
    QStringLiteral("tutar"), QStringLiteral("borc"),  QStringLiteral("alacak"), QStringLiteral("bakiye"),
    QStringLiteral("ek"),    QStringLiteral("yon"),   QStringLiteral("tip")};

// One empty cell of the VAT matrix. `oran` is a number or a text holding one; a request whose
// rate is not a number is dropped.
struct KdvIstegi {
    QVariant oran;
    QString tur;      // "yurtici", "sorumlu", "ithal"; "normal", "tevkifat_X_10"
    QString tur_adi;  // the type's label, may be empty
    QString yon;      // "alis" purchase, else sales
};

using KdvHucresi = QPair<double, QString>;  // (rate rounded to cents, type)

struct KdvOnerisi {
    QString hesap;
    QString gerekce;  // at most 160 characters
    bool operator==(const KdvOnerisi&) const = default;
};
using KdvOnerileri = QMap<KdvHucresi, KdvOnerisi>;

// ---- Schemas and prompts (pure) ---------------------------------------------------------------
// The invoice-list mapping schema for a file of `sutun_sayisi` columns.
Json _fatura_sema(int sutun_sayisi);
// `baslik_ipucu` below 0: no hint line.
QString _fatura_istemi(const QList<QStringList>& satirlar, int baslik_ipucu = -1);
Json _kdv_sema(const QStringList& kodlar);
// Cells as normalised by `kdv_istekleri_duzelt`.
QString _kdv_istemi(const QString& firma, const QList<KdvIstegi>& hucreler,
                    const QList<QPair<QString, QString>>& adaylar);
// The statement-role schema for `sutun_sayisi` headers.
Json _ekstre_sema(int sutun_sayisi);
QString _ekstre_istemi(const QStringList& basliklar);
QString _FATURA_SISTEM();
QString _KDV_SISTEM();
QString _EKSTRE_SISTEM();

// Rate as a number rounded to cents, type, label and direction as text; requests whose rate
// is not a number are dropped.
QList<KdvIstegi> kdv_istekleri_duzelt(const QList<KdvIstegi>& hucreler);
// The leaf accounts under 191 and 391, in the given order.
QList<QPair<QString, QString>> kdv_adaylari(const QList<QPair<QString, QString>>& secenekler);

// ---- Filters (pure, never raise) ---------------------------------------------------------------
KdvOnerileri fatura_kdv_suz(const Json& ham, const QStringList& kodlar, const QList<KdvHucresi>& istenen);
QStringList ekstre_rol_suz(const Json& ham, int sutun_sayisi);

// ---- Requests (raise yapay_zeka::YapayZekaHatasi) -------------------------------------------
// The answer object as parsed, not yet validated against the file.
Json fatura_sutun_esle(const QList<QStringList>& satirlar, int sutun_sayisi, int baslik_ipucu = -1,
                       const QString& firma = {});
KdvOnerileri fatura_kdv_oner(const QString& firma, const QList<KdvIstegi>& hucreler,
                             const QList<QPair<QString, QString>>& secenekler);
QStringList ekstre_rol_oner(const QStringList& basliklar);

} // namespace cekirdek::yz_sutun
