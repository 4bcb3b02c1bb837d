#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on the built-in sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/kur.sh
scripts/derle.sh
exec scripts/ornek_calistir.sh
