#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on the built-in sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/kur.sh
scripts/derle.sh
# The shipped fonts beside the program (offline: the system fonts).
scripts/yazitipi_getir.sh || true
exec scripts/ornek_calistir.sh
