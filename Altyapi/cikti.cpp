/*
 * Writes each line as UTF-8 to stdout or stderr under one lock shared by both, so the text, line
 * break and flush of concurrent calls don't interleave.
 */
#include "Altyapi/cikti.h"

#include <cstdio>

namespace altyapi {

namespace {
std::mutex& akis_kilidi() { static std::mutex m; return m; }

void yaz(std::FILE* f, const QString& s) {
    const QByteArray b = s.toUtf8();
    std::lock_guard<std::mutex> k(akis_kilidi());
    std::fwrite(b.constData(), 1, size_t(b.size()), f);
    std::fputc('\n', f);
    std::fflush(f);
}
} // namespace

Cikti Cikti::standart() { return Cikti([](const QString& s) { yaz(stdout, s); }); }
Cikti Cikti::standart_hata() { return Cikti([](const QString& s) { yaz(stderr, s); }); }

} // namespace altyapi
