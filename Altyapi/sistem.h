#pragma once
// Operating-system facts the layers above need, one function each.
#include <QString>

namespace altyapi {

// The folder of the running executable (the program folder).
QString program_dizini();

} // namespace altyapi
