#!/usr/bin/env bash
# Measure, not a test: how long a newcomer's first `scripts/test.sh` takes on a small machine.
# Clones the tree (at REV, default HEAD) into a temporary folder and runs scripts/test.sh there
# on two cores (taskset -c 0,1) with the compiler cache off, then prints the build's and the
# tests' wall time (as test.sh reports them), the 10 slowest build steps (from the build
# folder's .ninja_log), the build steps' seconds summed by kind and the 10 slowest tests.
#
#   scripts/derleme_olcumu.sh [REV]
#
# DERLEME_CEKIRDEKLER names other cores than 0,1; DERLEME_SAKLA=1 keeps the clone.
set -euo pipefail
cd "$(dirname "$0")/.."
KAYNAK=$PWD
REV=$(git rev-parse --verify "${1:-HEAD}^{commit}")
CEKIRDEK=${DERLEME_CEKIRDEKLER:-0,1}
HEDEF=$(mktemp -d "${TMPDIR:-/tmp}/kalemto_derleme.XXXXXX")
if [ "${DERLEME_SAKLA:-0}" != 1 ]; then trap 'rm -rf "$HEDEF"' EXIT; fi

git clone -q --no-hardlinks "$KAYNAK" "$HEDEF/kalemto"
cd "$HEDEF/kalemto"
git cat-file -e "$REV" 2>/dev/null || git fetch -q "$KAYNAK" "$REV"
git checkout -q "$REV"
echo "Sürüm: $(git rev-parse --short HEAD), çekirdekler: $CEKIRDEK, derleyici önbelleği kapalı"
scripts/kur.sh

# What a newcomer runs, as it is: test.sh builds (its own build type and folder) and tests,
# and prints how long each took.
export CCACHE_DISABLE=1
bas=$(date +%s)
durum=0
taskset -c "$CEKIRDEK" scripts/test.sh > "$HEDEF/test.log" 2>&1 || durum=$?
toplam=$(( $(date +%s) - bas ))
DIZIN=$(ls -td build*/ 2>/dev/null | head -1)
DIZIN=${DIZIN%/}

# The listings below end early on purpose (head): their pipes may close under sort.
set +o pipefail
dk() { printf '%d dk %02d sn' $(( $1 / 60 )) $(( $1 % 60 )); }
derleme=$(sed -n 's/^Derleme süresi: \([0-9]*\) sn$/\1/p' "$HEDEF/test.log" | tail -1)
testler=$(sed -n 's/^Test süresi: \([0-9]*\) sn$/\1/p' "$HEDEF/test.log" | tail -1)
if [ -z "$derleme" ]; then
  echo "Derleme bitmedi (test.sh çıkış kodu $durum, $(dk $toplam)):"
  tail -40 "$HEDEF/test.log"
  exit 1
fi
echo "Derleme: $(dk "$derleme") ($DIZIN, $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$DIZIN/CMakeCache.txt"))"
echo "Testler: $(dk "${testler:-0}") (test.sh çıkış kodu $durum)"
echo "Toplam (kurulum dahil): $(dk $toplam)"
# The first summary is the full run's; a second one is the rerun's of the tests that failed.
grep -E '^[0-9]+% tests passed|tests failed out of' "$HEDEF/test.log" | head -1 | sed 's/^/Tam koşu: /' || true
grep -E '^[0-9]+% tests passed|tests failed out of' "$HEDEF/test.log" | sed -n 2p | sed 's/^/Yeniden koşu: /' || true
echo
# A step with several outputs has one line per output in .ninja_log: each step counts once.
echo "En uzun 10 derleme adımı (sn):"
awk -F'\t' 'NR > 1 && !gorulen[$1 FS $2 FS $5]++ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$DIZIN/.ninja_log" \
  | sort -rn | head -10
awk -F'\t' 'NR > 1 && !gorulen[$1 FS $2 FS $5]++ { t += ($2 - $1) / 1000; n++ } END { printf "Toplam: %d adım, %.0f sn\n", n, t }' "$DIZIN/.ninja_log"
# The same steps summed by kind: where a cut pays.
echo "Adım türlerine göre (sn):"
awk -F'\t' 'NR > 1 && !gorulen[$1 FS $2 FS $5]++ {
    y = $4; t = "diğer"
    if (y ~ /\.gch$/) t = "ön derlenmiş başlık"
    else if (y ~ /mocs_compilation\.cpp\.o$/) t = "moc toplama dosyası"
    else if (y ~ /\.moc$|autogen\/timestamp$|mocs_compilation\.cpp$/) t = "moc"
    else if (y ~ /^tests\/CMakeFiles\/test_[A-Z][^\/]*\.dir\/.*(birlesik|Unity)\/.*\.o$/) t = "test birimi"
    else if (y ~ /^tests\/CMakeFiles\/test_[A-Z][^\/]*\.dir\/.*\.o$/) t = "tek test dosyası"
    else if (y ~ /^tests\/.*\.o$/) t = "test desteği ve araçları"
    else if (y ~ /(Unity|birlesik)\/.*\.o$/) t = "kitaplık birimi"
    else if (y ~ /\.o$/) t = "tek kitaplık dosyası"
    else if (y ~ /^bin\//) t = "bağlama"
    else if (y ~ /\.a$/) t = "arşiv"
    s[t] += ($2 - $1) / 1000; n[t]++
  } END { for (t in s) printf "%8.0f  %4d adım  %s\n", s[t], n[t], t }' "$DIZIN/.ninja_log" | sort -rn
echo
echo "En uzun 10 test (sn):"
grep -E '^ *[0-9]+/[0-9]+ Test +#' "$HEDEF/test.log" \
  | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' | sort -rn | head -10 \
  | awk '{ printf "%8.1f  %s\n", $1, $2 }'
sed -n '/Yeniden çalıştırılması gereken test/,$p' "$HEDEF/test.log" | grep -v '^Test süresi'
[ "${DERLEME_SAKLA:-0}" = 1 ] && echo "Klon: $HEDEF"
exit $durum
