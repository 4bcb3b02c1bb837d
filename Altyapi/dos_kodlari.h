#pragma once
// The DOS code pages that zip programs write member names in when they do not mark them as
// UTF-8: 857 (DOS Turkish) and 437 (the original IBM PC set). Our own tables, like cp1254.
#include <QByteArray>
#include <QString>
#include <optional>

namespace altyapi::dos_kodlari {

// Code page 857; nothing when the bytes hold one of the three bytes it leaves undefined
// (0xD5, 0xE7, 0xF2).
std::optional<QString> cp857_coz(const QByteArray& bayt);
// Code page 437, which defines every byte.
QString cp437_coz(const QByteArray& bayt);

} // namespace altyapi::dos_kodlari
