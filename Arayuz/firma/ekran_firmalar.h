#pragma once
// What the company screens share from company management: showing a path in the file
// manager.
#include <QString>

namespace arayuz {

// Shows `yol` in the file manager: an existing file selected in its folder, anything else
// opened by the shell. Creates nothing. When the system refuses, raises a file error
// (std::filesystem::filesystem_error) naming the path.
void klasor_ac(const QString& yol);

} // namespace arayuz
