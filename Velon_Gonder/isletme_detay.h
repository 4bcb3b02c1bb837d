#pragma once
// The business-ledger detail fetch (`--rapor-indir isletme-detay`): one year of a single-entry
// book company in Velon, every income and expense voucher with all fields of its detail page,
// the shown names behind the coded choices and the company's default activity code, written as
// one JSON file for the business-ledger learning. The job only reads: the lists' date filter
// is the only input it writes; the detail pages are fetched in the background with the
// session's own cookies, and only a few are opened on screen to learn the names of codes.
#include "Velon_Gonder/surucu.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace velon_robot {

inline constexpr int _ISL_GRUP = 6;         // detail pages fetched at the same time
inline constexpr int _ISL_BETIK_SN = 180;   // limit of one asynchronous page script
inline constexpr int _ISL_AD_SAYFASI = 25;  // detail pages opened on screen at most
inline constexpr int _ISL_TEKRAR = 3;       // retry passes

// The page scripts (betikler/isl_*.js).
QString _ISL_FILTRE_JS();
QString _ISL_LISTE_JS();
QString _ISL_DETAY_JS();
QString _ISL_FAALIYET_JS();
QString _ISL_METIN_JS();

// The year read: `yil` trimmed, else the four digits in square brackets of the window title,
// else the year of `bugun`.
QString isletme_yili(const QString& yil, const QString& pencere_basligi, const QDate& bugun);
// The vouchers whose detail pages are opened on screen to learn code names (their indexes in
// `fisler`, in the order their keys were first seen, each at most once, at most `en_cok`):
// per voucher the keys (type, BEYAN_BELGE_TURU and ALIS_SATIS_TURU of its header) and (type,
// the sorted distinct KAYIT_ALT_TURU values of its lines); a key with a non-empty value not
// seen before makes its voucher a representative.
QList<int> ad_temsilcileri(const QJsonArray& fisler, int en_cok = _ISL_AD_SAYFASI);
// "Fiş detayları okundu: %d gelir · %d gider" with " · %d okunamadı" when vouchers carry `hata`.
QString isletme_ozeti(const QJsonArray& fisler);
// Whether the income or expense list, as its page script reads it, is the new list: the page
// complete, the old page's mark gone and the list's title on it.
bool isletme_listesi_geldi(const QJsonObject& durum);

// The job's result: an exit code when it handed the session back (the driver is then
// released), else the summary and the written file (= `hedef`).
struct IsletmeDetaySonucu {
    std::optional<int> kod;
    QString ozet;
    QString yol;
};
// The whole fetch on the open company (the report frame switched Velon to it); `yil` is the
// extra field YIL and may be empty. A stop raises `Durdurma`.
IsletmeDetaySonucu _isletme_detay_topla(std::unique_ptr<Surucu>& s, const QString& hedef, const QString& kayit_dizini,
                                        const QString& yil);

} // namespace velon_robot
