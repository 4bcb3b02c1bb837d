#pragma once
// The console of a command-line run: standard streams made fit for a reading pipe, and one
// line read from standard input, with the terminal's echo switched off for a secret.
#include <QByteArray>

namespace altyapi {

// Line-buffers standard output and standard error, so that a reader of a pipe sees each line
// the moment it ends; on Windows the console also shows UTF-8. The program writes UTF-8 bytes
// itself.
void konsolu_satirla();

// One line of standard input without its line end (a trailing carriage return dropped).
// With `gizli` and a terminal on standard input the typed characters are not echoed (the
// terminal's echo off here, the console mode on Windows) and the echo comes back afterwards,
// also after an interrupt; from a pipe the line is read as it comes. The end of input (the
// text before it, if any), an interrupt (Ctrl+C) or a read error gives an empty line. Reads byte by byte, so nothing
// behind the line is taken from the stream.
QByteArray konsol_satiri_oku(bool gizli = false);

} // namespace altyapi
