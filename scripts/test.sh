#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/kur.sh
scripts/derle.sh
cd build
if ! ctest --output-on-failure --parallel "$(nproc)" --timeout 900; then
  # The browser-driven tests depend on a real browser's timing; a test that failed is run again
  # (up to three times) and the run fails when it never passes. The reruns are printed, so a
  # test that needs them is seen.
  echo "Başarısız testler yeniden çalıştırılıyor (en çok üç kez):"
  ctest --rerun-failed --repeat until-pass:3 --output-on-failure --timeout 900
fi
