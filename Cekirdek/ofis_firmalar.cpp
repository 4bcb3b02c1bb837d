/*
 * Returns the empty set for every module and data root.
 */
#include "Cekirdek/ofis_firmalar.h"

namespace cekirdek::ofis_firmalar {

QSet<QString> gizliler(const QString&, const QString&) { return {}; }

} // namespace cekirdek::ofis_firmalar
