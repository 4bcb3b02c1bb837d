// The platform-independent half of sistem.h: the recording hook and type names.
#include "Altyapi/sistem.h"
#include "Altyapi/sistem_ic.h"

#include <mutex>
#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#include <cstdlib>
#define KALEMTO_SISTEM_CXXABI 1
#endif

namespace altyapi {

namespace {
// The lock and the hook are function-local statics, built on first use, so they work even when
// called during another file's static initialisation.
std::mutex& kanca_kilidi() {
    static std::mutex k;
    return k;
}
SistemKancasi& kanca() {
    static SistemKancasi k;
    return k;
}
} // namespace

void sistem_kancasi_kur(SistemKancasi yeni) {
    std::lock_guard<std::mutex> k(kanca_kilidi());
    kanca() = std::move(yeni);
}


namespace ic {
bool kanca_kurulu() {
    std::lock_guard<std::mutex> k(kanca_kilidi());
    return bool(kanca());
}

std::optional<bool> kancaya_sor(const QString& islem, const QString& deger) {
    SistemKancasi k;
    {
        std::lock_guard<std::mutex> kilit(kanca_kilidi());
        // The hook is copied under the lock and called after its release. The mutex is not
        // recursive, so a hook that calls `sistem_kancasi_kur` or `kanca_kurulu` would otherwise
        // deadlock.
        k = kanca();
    }
    if (!k) return std::nullopt;
    try {
        return k(islem, deger);
    } catch (...) {
        // A throwing hook counts as a refusal. The optional holds false rather than nothing, so
        // the real call still does not run.
        return false;
    }
}
} // namespace ic

QString tur_adi(const std::type_info& tur) {
#ifdef KALEMTO_SISTEM_CXXABI
    int durum = 0;
    // The demangler allocates its result with malloc, so it must be released with free; on failure
    // the raw name is used below.
    char* ad = abi::__cxa_demangle(tur.name(), nullptr, nullptr, &durum);
    if (ad && durum == 0) {
        const QString s = QString::fromUtf8(ad);
        std::free(ad);
        return s;
    }
    std::free(ad);
#endif
    QString s = QString::fromUtf8(tur.name());
    // MSVC names read "class std::runtime_error".
    for (const char* on : {"class ", "struct "})
        if (s.startsWith(QLatin1String(on))) s = s.mid(qsizetype(std::char_traits<char>::length(on)));
    return s;
}

QString yakalanan_tur_adi() {
#ifdef KALEMTO_SISTEM_CXXABI
    if (const std::type_info* t = abi::__cxa_current_exception_type()) return tur_adi(*t);
    return QStringLiteral("?");
#else
    try {
        // Rethrowing is valid only inside a handler; with no exception in flight it ends the
        // program. Here only types derived from std::exception can be named, while the branch
        // above also names others, such as int.
        throw;
    } catch (const std::exception& e) {
        return tur_adi(typeid(e));
    } catch (...) {
        return QStringLiteral("?");
    }
#endif
}

} // namespace altyapi
