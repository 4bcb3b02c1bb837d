#pragma once
// The user's decision on a damaged file of drafts waiting beside a document pool: what could
// be read of it is stored, or nothing is done yet.
#include <QString>

class QWidget;

namespace arayuz::bekleyen_kurtarma {

// The question of the document pools (free voucher, expenses).
inline const QString BELGE_SORUSU = QStringLiteral(
    "Bekleyen belgelerin dosyası bozuk bulundu. İçinden okunabilen kayıtlar kaydedilsin mi? Bozuk dosyanın kopyası "
    "Fis_Raporu/.Eski klasöründe kalır; okunamayan belgeleri yeniden ekleyin.");

// Asks, titled `baslik`, with `metin`: "Kurtarılanları Kaydet" (true) or "Vazgeç".
bool sor(QWidget* ust, const QString& baslik, const QString& metin);

} // namespace arayuz::bekleyen_kurtarma
