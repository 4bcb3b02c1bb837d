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
hata=0
n=0
while IFS= read -r f; do
  n=$((n + 1))
  if ! "$derleyici" -std=c++20 -fsyntax-only -Wno-attributes -I"$kok" -I"$qt" -I"$qt/QtCore" -DQT_NO_KEYWORDS "$f"; then
    echo "DERLENMEDİ: ${f#"$kok"/}"
    hata=1
  fi
done < <(cd "$kok" && git ls-files '*_win.cpp' 2>/dev/null | sed "s|^|$kok/|" || find "$kok" -name '*_win.cpp' -not -path '*/build/*')
echo "$n Windows dosyası denetlendi"
[ "$n" -gt 0 ] || exit 1
exit $hata
