#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/kur.sh
# KALEMTO_DERLEME_TURU=Test builds the tests' build as the "Test" type (-Og: the same program,
# compiled in about half the time of Release's -O2); a build folder configured before keeps its type.
scripts/derle.sh
cd build
if ! ctest --output-on-failure --parallel "$(nproc)" --timeout 900; then
  # A test that failed is run again (up to three times) and the run fails when it never passes.
  # Every test that needed a rerun is named at the end: a rerun is a fault to mend (the test
  # waits on a timer instead of the event), not a pass.
  yeniden=$(sed -n '/^[0-9]/p' Testing/Temporary/LastTestsFailed.log 2>/dev/null | cut -d: -f2-)
  echo "Başarısız testler yeniden çalıştırılıyor (en çok üç kez):"
  durum=0
  ctest --rerun-failed --repeat until-pass:3 --output-on-failure --timeout 900 || durum=$?
  echo
  echo "Yeniden çalıştırılması gereken testler:"
  while IFS= read -r t; do [ -n "$t" ] && echo "  - $t"; done <<< "$yeniden"
  exit $durum
fi
