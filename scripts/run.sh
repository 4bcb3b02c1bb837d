#!/usr/bin/env bash
# Installs what is missing, builds, and runs Kalemto on the sample company DEMO in a fresh
# temporary data root and profile (scripts/ornek_calistir.sh): on a display the desktop
# program, else the command-line main job and the program's self-test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/kur.sh
# Only the programs the run starts (the test programs are built by scripts/test.sh).
scripts/derle.sh --target kalemto demo_firma banka_aktarim banka_aktarim_denetim
# The shipped fonts beside the program (offline: the system fonts).
scripts/yazitipi_getir.sh || true
exec scripts/ornek_calistir.sh
