#pragma once
// What every engine command line does around its job: the data root and the way a stop
// reaches the user.
#include "Altyapi/cikti.h"

#include <functional>

namespace banka_aktarim {

// The data root of a command line: VELON_VERI_KOKU when it names an existing folder, else the
// program folder (left as it is).
void komut_veri_koku();

// Runs the job and returns its exit code. An engine stop or a file that cannot be read prints
// its sentence on `hata`, any other failure "HATA: beklenmeyen hata: …"; all three give 1.
int komut_calistir(const std::function<int()>& is, const altyapi::Cikti& hata);

} // namespace banka_aktarim
