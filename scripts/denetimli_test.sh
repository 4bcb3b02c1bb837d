#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build_denetim/
# and runs the whole suite there. Run it after changes to readers, widgets' lifetimes or
# threads; it takes about twice as long as scripts/test.sh, so CI does not run it.
#   KALEMTO_IS       parallel build jobs and tests (default: every core)
#   KALEMTO_DENETIM_DIZINI   the build folder (default build_denetim)
#   any further arguments go to ctest (e.g. -R Altyapi)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/kur.sh
DIZIN="${KALEMTO_DENETIM_DIZINI:-build_denetim}"
IS="${KALEMTO_IS:-$(nproc)}"
BAYRAK="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kalemto/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
if [ ! -f "$DIZIN/build.ninja" ]; then
  # The "Test" type's light optimisation; warnings stay warnings here (the sanitizers' own
  # instrumentation makes the compiler see paths the plain build never warns about; the
  # plain build keeps the code silent).
  cmake -S . -B "$DIZIN" -G Ninja -DCMAKE_BUILD_TYPE=Test -DKALEMTO_UYARI_HATA=OFF \
    -DCMAKE_CXX_FLAGS="$BAYRAK" -DCMAKE_EXE_LINKER_FLAGS="$BAYRAK" -DCMAKE_SHARED_LINKER_FLAGS="$BAYRAK" >/dev/null
fi
bas=$(date +%s)
nice -n 5 cmake --build "$DIZIN" --parallel "$IS"
echo "Derleme süresi: $(( $(date +%s) - bas )) sn"

# A report stops the program that made it (the test fails with the report in its output). Leak
# checking stays off: a leak is no undefined behaviour, and the libraries' own allocations
# kept until exit would bury the reports that matter.
# scripts/denetim_bastirma.txt names the few reports of other libraries that are not our faults.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1:check_initialization_order=1:suppressions=$PWD/scripts/denetim_bastirma.txt}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
bas=$(date +%s)
trap 'echo "Test süresi: $(( $(date +%s) - bas )) sn"' EXIT
cd "$DIZIN"
# A sanitized program runs several times slower: the tests' time limits in this build are four
# times the plain build's (tests/CMakeLists.txt, tests/destek/sure_carpani.h); --timeout is for
# a test without a limit of its own.
ctest --output-on-failure --parallel "$IS" --timeout 2400 "$@"
