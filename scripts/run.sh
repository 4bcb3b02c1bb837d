#!/usr/bin/env bash
# Installs what is missing, builds, and runs Kalemto on the sample company DEMO in a fresh
# temporary data root and profile (scripts/ornek_calistir.sh): on a display the desktop
# program, else the command-line main job and the program's self-test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/kur.sh
scripts/derle.sh
# The shipped fonts beside the program (offline: the system fonts).
scripts/yazitipi_getir.sh || true
exec scripts/ornek_calistir.sh
