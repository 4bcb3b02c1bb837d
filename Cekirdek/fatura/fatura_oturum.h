#pragma once
// A reading session over the invoice centre's rows.
#include "Cekirdek/fatura/fatura_akis.h"

namespace cekirdek::fatura_akis {

// While a reading session is open on this thread, the Velon centre rows of a direction are built
// once per rule file and office pool read and handed to every read of the session that follows
// (`merkez_kayitlar`, `merkez_tum_satirlar`): a screen that fills several lists from the same rows
// in one refresh opens one around the refresh. Open it only where nothing changes the company's
// invoice files or its office mapping in between; sessions nest, the outermost one keeps the rows.
class OkumaOturumu {
public:
    OkumaOturumu();
    ~OkumaOturumu();
    OkumaOturumu(const OkumaOturumu&) = delete;
    OkumaOturumu& operator=(const OkumaOturumu&) = delete;

private:
    bool dis_;
};

} // namespace cekirdek::fatura_akis
