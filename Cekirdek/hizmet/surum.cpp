/*
 * Joins the UTF-8 name and version constants into one display text.
 */
#include "Cekirdek/hizmet/surum.h"

namespace cekirdek::surum {

QString surum_metni() {
    return QString::fromUtf8(UYGULAMA) + QLatin1Char(' ') + QString::fromUtf8(SURUM);
}

} // namespace cekirdek::surum
