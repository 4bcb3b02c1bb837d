#pragma once
// What the flows' summary caches keyed by company folder share: the folder form of the key and
// the drop of one company's entries.
#include "Cekirdek/firma/firma.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <mutex>

namespace cekirdek::firma_onbellegi {

// The absolute, clean form of a path; empty stays empty.
inline QString mutlak(const QString& yol) {
    return yol.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(yol).absoluteFilePath());
}

// Drops from `kayitlar` (keyed by a pair whose first member is the company folder) the entries
// of `firma`, every entry when it is empty; a key that names no company drops nothing. Returns
// how many went.
template <class Harita>
int dus(std::mutex& m, Harita& kayitlar, const QString& firma) {
    QString hedef;
    if (!firma.isEmpty()) {
        try {
            hedef = mutlak(firma::firma_dizini(firma));
        } catch (...) {
            return 0;
        }
    }
    std::lock_guard<std::mutex> kilit(m);
    int n = 0;
    for (auto it = kayitlar.begin(); it != kayitlar.end();) {
        if (hedef.isEmpty() || it->first.first == hedef) {
            it = kayitlar.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

} // namespace cekirdek::firma_onbellegi
