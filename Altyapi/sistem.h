#pragma once
// Operating-system facts the layers above need, one function each.
#include <QString>

namespace altyapi {

// The folder of the running executable (the program folder).
QString program_dizini();

// Gives the free memory of the process's heap back to the system, so that a large structure
// let go piece by piece while another is built makes room for it instead of adding to it.
void bos_bellegi_birak();

} // namespace altyapi
