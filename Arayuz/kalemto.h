#pragma once
// Entry of the one executable of the desktop program.

namespace arayuz::kalemto {

// The desktop start-up; the result is the process exit code.
int main(int argc, char** argv);

} // namespace arayuz::kalemto
