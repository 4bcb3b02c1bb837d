#pragma once
// The chat pane now lives in its own module; this name stays for the files that include it.
#include "Arayuz/sohbet_paneli.h"
