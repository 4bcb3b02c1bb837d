/*
 * Resolves a company's folder by passing its name to `banka_akis::firma_klasoru`.
 */
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/ogrenme.h"

namespace cekirdek::ogrenme {

QString _firma_dizini(const QString& firma) { return banka_akis::firma_klasoru(firma); }

} // namespace cekirdek::ogrenme
