#!/usr/bin/env bash
# Measure, not a test: how long a newcomer's first `scripts/test.sh` takes on a small machine.
# Clones the tree (at REV, default HEAD) into a temporary folder and runs scripts/test.sh there
# on two cores (taskset -c 0,1) with the compiler cache off, then prints the build's and the
# tests' wall time, the 10 slowest build steps (from build/.ninja_log) and the 10 slowest tests.
#
#   scripts/derleme_olcumu.sh [REV]
#
# DERLEME_CEKIRDEKLER names other cores than 0,1; DERLEME_SAKLA=1 keeps the clone.
set -euo pipefail
cd "$(dirname "$0")/.."
KAYNAK=$PWD
REV=${1:-HEAD}
CEKIRDEK=${DERLEME_CEKIRDEKLER:-0,1}
HEDEF=$(mktemp -d "${TMPDIR:-/tmp}/kalemto_derleme.XXXXXX")
if [ "${DERLEME_SAKLA:-0}" != 1 ]; then trap 'rm -rf "$HEDEF"' EXIT; fi

git clone -q --no-hardlinks "$KAYNAK" "$HEDEF/kalemto"
git -C "$HEDEF/kalemto" checkout -q "$REV"
cd "$HEDEF/kalemto"
echo "Sürüm: $(git rev-parse --short HEAD), çekirdekler: $CEKIRDEK, derleyici önbelleği kapalı"
scripts/kur.sh

export CCACHE_DISABLE=1
# The test phase's wall time is what test.sh spends after the build; the build is timed alone
# first, then test.sh runs (finding nothing left to build) and its time is the tests'.
bas=$(date +%s)
taskset -c "$CEKIRDEK" scripts/derle.sh > "$HEDEF/derleme.log" 2>&1 || { tail -40 "$HEDEF/derleme.log"; exit 1; }
derleme=$(( $(date +%s) - bas ))
bas=$(date +%s)
durum=0
taskset -c "$CEKIRDEK" scripts/test.sh > "$HEDEF/test.log" 2>&1 || durum=$?
testler=$(( $(date +%s) - bas ))

# The listings below end early on purpose (head): their pipes may close under sort.
set +o pipefail
dk() { printf '%d dk %02d sn' $(( $1 / 60 )) $(( $1 % 60 )); }
echo "Derleme: $(dk $derleme)"
echo "Testler: $(dk $testler) (test.sh çıkış kodu $durum)"
grep -E '^[0-9]+% tests passed|tests failed out of' "$HEDEF/test.log" | tail -1 || true
echo
echo "En uzun 10 derleme adımı (sn):"
awk -F'\t' 'NR > 1 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' build/.ninja_log | sort -rn | head -10
awk -F'\t' 'NR > 1 { t += ($2 - $1) / 1000; n++ } END { printf "Toplam: %d adım, %.0f sn\n", n, t }' build/.ninja_log
echo
echo "En uzun 10 test (sn):"
grep -E '^ *[0-9]+/[0-9]+ Test +#' "$HEDEF/test.log" \
  | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' | sort -rn | head -10 \
  | awk '{ printf "%8.1f  %s\n", $1, $2 }'
if grep -q 'Yeniden çalıştırılması gereken testler' "$HEDEF/test.log"; then
  sed -n '/Yeniden çalıştırılması gereken testler/,$p' "$HEDEF/test.log"
fi
[ "${DERLEME_SAKLA:-0}" = 1 ] && echo "Klon: $HEDEF"
exit $durum
