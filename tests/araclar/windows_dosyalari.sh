#!/usr/bin/env bash
# The Windows-only sources (*_win.cpp) never compile in the Linux build: a syntax check of each
# with MinGW-w64 against Qt's headers keeps them compiling.
#   windows_dosyalari.sh <source tree> <Qt headers folder>
set -uo pipefail
kok=$1
qt=$2
derleyici=$(command -v x86_64-w64-mingw32-g++-posix) || {
  echo "x86_64-w64-mingw32-g++-posix bulunamadı (scripts/kur.sh kurar: g++-mingw-w64-x86-64-posix)"
  exit 1
}
bayraklar=(-std=c++20 -Wno-attributes -I"$kok" -I"$qt" -I"$qt/QtCore" -DQT_NO_KEYWORDS)
# The build puts its precompiled header (cmake/pch.h) before every file of a library: each file
# is checked the same way, after that header's Qt part, which is compiled once here instead of
# once per file.
gecici=$(mktemp -d)
trap 'rm -rf "$gecici"' EXIT
grep '^#include <Qt' "$kok/cmake/pch.h" > "$gecici/ortak.h"
on_baslik=()
if "$derleyici" "${bayraklar[@]}" -x c++-header "$gecici/ortak.h" -o "$gecici/ortak.h.gch"; then
  on_baslik=(-include "$gecici/ortak.h")
fi
hata=0
n=0
while IFS= read -r f; do
  n=$((n + 1))
  if ! "$derleyici" "${bayraklar[@]}" -fsyntax-only "${on_baslik[@]}" "$f"; then
    echo "DERLENMEDİ: ${f#"$kok"/}"
    hata=1
  fi
done < <(cd "$kok" && git ls-files '*_win.cpp' 2>/dev/null | sed "s|^|$kok/|" || find "$kok" -name '*_win.cpp' -not -path '*/build/*')
echo "$n Windows dosyası denetlendi"
[ "$n" -gt 0 ] || exit 1
exit $hata
