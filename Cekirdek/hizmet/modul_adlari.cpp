#include "Cekirdek/hizmet/modul_adlari.h"

namespace cekirdek::modul_adlari {

QString buyuk_harf(QStringView ad) {
    QString s = ad.toString();
    // The language-independent rule would turn "i" into a dotless "I".
    s.replace(QLatin1Char('i'), QChar(0x0130));
    s.replace(QChar(0x0131), QLatin1Char('I'));
    return s.toUpper();
}

} // namespace cekirdek::modul_adlari
