/*
 * Strips the host text down to a bare name or IP literal and judges it without a DNS lookup.
 */
#include "Cekirdek/hizmet/geri_donus.h"

#include <QHostAddress>

namespace cekirdek {

bool geri_donus_mu(const QString& host) {
    QString h = host.trimmed();
    // QHostAddress parses no brackets, so "[::1]" becomes "::1".
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']'))) h = h.mid(1, h.size() - 2);
    if (h.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    QHostAddress a;
    // Other host names and empty text fail setAddress, giving false.
    return a.setAddress(h) && a.isLoopback();
}

} // namespace cekirdek
