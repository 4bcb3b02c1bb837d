#pragma once
// The one guard through which a company key, an account code or any other name taken
// from outside becomes a path: it must name one entry directly inside its folder.
#include <QString>
#include <optional>

namespace altyapi {

// True when `ad` can stand as a single folder or file name: not empty, not "." or "..",
// no path separator, no drive colon, no NUL or other control character.
bool guvenli_ad_mi(const QString& ad);

// `klasor/ad` when `ad` passes `guvenli_ad_mi`, else nothing.
std::optional<QString> guvenli_alt_yol(const QString& klasor, const QString& ad);

} // namespace altyapi
