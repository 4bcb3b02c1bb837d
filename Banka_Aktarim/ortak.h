#pragma once
// The bank engine on the shared voucher library: every name of Fis_Ortak (the frame, the
// chart of accounts, the voucher line and its writer, grouping and split, the command-line
// runner) is reached from banka_aktarim as one of its own, so `banka_aktarim::firma_dizini`
// is `fis_ortak::firma_dizini`. Bank headers include this one in place of the frame.
#include "Fis_Ortak/cerceve.h"

namespace banka_aktarim {
using namespace fis_ortak;
} // namespace banka_aktarim
