// The seal on Windows: the Data Protection API, current-user scope; its output is the file.
#include "Altyapi/muhurlu_dosya.h"

#include <windows.h>
#include <dpapi.h>

namespace altyapi {

namespace {

std::optional<QByteArray> cagir(const QByteArray& girdi, bool muhurle_mi) {
    DATA_BLOB g{DWORD(girdi.size()), reinterpret_cast<BYTE*>(const_cast<char*>(girdi.constData()))};
    DATA_BLOB c{0, nullptr};
    const BOOL ok = muhurle_mi ? CryptProtectData(&g, L"Kalemto", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &c)
                               : CryptUnprotectData(&g, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &c);
    if (!ok) return std::nullopt;
    QByteArray b(reinterpret_cast<const char*>(c.pbData), int(c.cbData));
    SecureZeroMemory(c.pbData, c.cbData);
    LocalFree(c.pbData);
    return b;
}

} // namespace

std::optional<QByteArray> muhurle(const QByteArray& acik, QString* hata) {
    auto m = cagir(acik, true);
    if (!m && hata) *hata = QStringLiteral("Windows veri koruması mühür üretemedi");
    return m;
}

std::optional<QByteArray> muhru_ac(const QByteArray& muhurlu) { return cagir(muhurlu, false); }

} // namespace altyapi
