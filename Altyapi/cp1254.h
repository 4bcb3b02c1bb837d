#pragma once
// Windows-1254 (Windows Turkish), the code page of Velon's chart-import files: our own table,
// so that nothing depends on which encodings the Qt build carries.
#include <QByteArray>
#include <QString>

namespace altyapi::cp1254 {

struct Kodlama {
    QByteArray bayt;
    // Characters the code page cannot hold, each once, in order of first appearance; they are
    // left out of `bayt`.
    QString kodlanamayan;
    bool tamam() const { return kodlanamayan.isEmpty(); }
};

Kodlama kodla(const QString& metin);
// Bytes the code page leaves undefined (0x81, 0x8D–0x90, 0x9D, 0x9E) become U+FFFD.
QString coz(const QByteArray& bayt);
// A text file written either as UTF-8 (with or without its byte-order mark) or in this code
// page, told apart by its bytes: a byte-order mark, or bytes that are valid UTF-8, read as
// UTF-8; anything else through `coz`.
QString utf8_ya_da_coz(const QByteArray& bayt);

} // namespace altyapi::cp1254
