#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, ccache when present); KALEMTO_DERLEME_DIZINI names
# another build folder and KALEMTO_DERLEME_TURU the type a fresh folder is configured as
# (default Release; a folder configured before keeps its type), KALEMTO_IS the number of
# parallel jobs (default: every core, as many as the free memory holds).
set -euo pipefail
cd "$(dirname "$0")/.."
DIZIN="${KALEMTO_DERLEME_DIZINI:-build}"
# The compiler cache lives in the user's cache folder, so a fresh clone on the same machine
# starts warm; paths under the clone are hashed relative to it.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kalemto/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-2G}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# KALEMTO_UYARI_HATA=ON (scripts/test.sh) makes a compiler warning of our own code an error; a
# fresh folder is configured with it at once (one configure run, not two).
if [ ! -f "$DIZIN/build.ninja" ]; then
  cmake -S . -B "$DIZIN" -G Ninja -DCMAKE_BUILD_TYPE="${KALEMTO_DERLEME_TURU:-Release}" \
    ${KALEMTO_UYARI_HATA:+-DKALEMTO_UYARI_HATA="$KALEMTO_UYARI_HATA"}
fi
if [ -n "${KALEMTO_UYARI_HATA:-}" ] &&
   ! grep -qx "KALEMTO_UYARI_HATA:BOOL=$KALEMTO_UYARI_HATA" "$DIZIN/CMakeCache.txt"; then
  cmake -S . -B "$DIZIN" -DKALEMTO_UYARI_HATA="$KALEMTO_UYARI_HATA"
fi
# A batched unit of the Test build takes up to 2.5 GB while it compiles: a small machine runs
# no more jobs at once than its free memory holds, so the build never dies out of memory.
IS="${KALEMTO_IS:-}"
if [ -z "$IS" ]; then
  IS=$(nproc)
  bos_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
  if [ -n "$bos_kb" ]; then
    sigan=$(( bos_kb / (2560 * 1024) ))
    [ "$sigan" -lt 1 ] && sigan=1
    [ "$sigan" -lt "$IS" ] && IS=$sigan
  fi
fi
cmake --build "$DIZIN" --parallel "$IS" "$@"
