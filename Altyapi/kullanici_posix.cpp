#include "Altyapi/kullanici.h"

#include <QFile>
#include <cerrno>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace altyapi::ic {

QString isletim_sistemi_kullanici_adi() {
    long boy = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    if (boy <= 0) boy = 16384;
    std::vector<char> tampon(static_cast<size_t>(boy));
    passwd kayit{};
    passwd* sonuc = nullptr;
    while (::getpwuid_r(::geteuid(), &kayit, tampon.data(), tampon.size(), &sonuc) == ERANGE &&
           tampon.size() < (size_t(1) << 20))
        tampon.resize(tampon.size() * 2);
    if (!sonuc || !sonuc->pw_name) return {};
    return QFile::decodeName(sonuc->pw_name).trimmed();
}

} // namespace altyapi::ic
