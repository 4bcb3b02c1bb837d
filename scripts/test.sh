#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/kur.sh
# The tests are built as the "Test" type (-Og: the same program, compiled in a good part less
# time than Release's -O2) in a folder of their own, build_test/, so the program scripts/run.sh
# builds into build/ stays Release. KALEMTO_DERLEME_TURU=Release tests the Release build in build/.
export KALEMTO_DERLEME_TURU="${KALEMTO_DERLEME_TURU:-Test}"
# A compiler warning fails the build: the build stays silent.
export KALEMTO_UYARI_HATA="${KALEMTO_UYARI_HATA:-ON}"
if [ "$KALEMTO_DERLEME_TURU" = Release ]; then
  export KALEMTO_DERLEME_DIZINI="${KALEMTO_DERLEME_DIZINI:-build}"
else
  export KALEMTO_DERLEME_DIZINI="${KALEMTO_DERLEME_DIZINI:-build_test}"
fi
bas=$(date +%s)
scripts/derle.sh
echo "Derleme süresi: $(( $(date +%s) - bas )) sn"
bas=$(date +%s)
trap 'echo "Test süresi: $(( $(date +%s) - bas )) sn"' EXIT
cd "$KALEMTO_DERLEME_DIZINI"
# The browser tests spend a good part of their time waiting on pages, fake sites and child
# programs: two tests more than there are cores keep the cores busy through those waits (two per
# core starve the two-program pool test past its bound on two cores).
if ! ctest --output-on-failure --parallel "${KALEMTO_IS:-$(( $(nproc) + 2 ))}" --timeout 900; then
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
echo "Yeniden çalıştırılması gereken test yok."
