#!/usr/bin/env bash
# Kills a bank run of the 7,000-movement company with kill -9 at random points, as many times as
# asked (default 50), and checks after each kill that the voucher card never calls a voucher
# audited that no audit read; the next run then clears what the last kill left. The test suite
# runs the same test with a few kills; this is the long form.
#   scripts/kesinti_denemesi.sh [<number of kills>]
set -euo pipefail
cd "$(dirname "$0")/.."
export KALEMTO_DERLEME_TURU="${KALEMTO_DERLEME_TURU:-Test}"
export KALEMTO_DERLEME_DIZINI="${KALEMTO_DERLEME_DIZINI:-build_test}"
scripts/derle.sh --target test_Cekirdek_banka
KALEMTO_KESINTI_SAYISI="${1:-50}" QT_QPA_PLATFORM=offscreen \
  "$KALEMTO_DERLEME_DIZINI/bin/test_Cekirdek_banka" tst_banka_kesintisi rastgele_kesintiler
