#include "Arayuz/firma/ekran_firmalar.h"

#include "Altyapi/sistem.h"

#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace arayuz {

void klasor_ac(const QString& yol) {
    const QFileInfo bilgi(yol);
    const bool acildi = bilgi.isFile() ? altyapi::gezginde_goster(yol) : altyapi::kabukla_ac(yol);
    if (!acildi)
        throw std::filesystem::filesystem_error("sistem klasörü açmayı reddetti", std::filesystem::path(yol.toStdU16String()),
                                                std::make_error_code(std::errc::io_error));
}

} // namespace arayuz
