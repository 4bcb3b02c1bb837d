#!/usr/bin/env bash
# Puts IBM Plex Sans and IBM Plex Mono (regular and bold, SIL Open Font License) into the
# program's font folder build/bin/Yazitipi/, with their licence. The npm packages are fetched
# once into a cache outside the source tree and their WOFF files are unpacked to TrueType
# there. Never fails: without the network (and an empty cache) it says so, and the program
# starts on the system fonts.
#   scripts/yazitipi_getir.sh [<font folder>]
set -uo pipefail
cd "$(dirname "$0")/.."
HEDEF="${1:-build/bin/Yazitipi}"
ONBELLEK="${KALEMTO_YAZITIPI_ONBELLEGI:-${XDG_CACHE_HOME:-$HOME/.cache}/kalemto/yazitipi}"
# Pinned, so that every machine ships the same files.
PAKETLER=("@ibm/plex-sans@1.1.0:IBMPlexSans" "@ibm/plex-mono@2.5.0:IBMPlexMono")

# WOFF 1.0 to TrueType: the same tables, inflated, behind an sfnt header.
woff_ttf() {
  python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
veri = open(sys.argv[1], 'rb').read()
imza, tur, _, n = struct.unpack('>4sIIH', veri[:14])
if imza != b'wOFF':
    sys.exit('WOFF değil: ' + sys.argv[1])
tablolar = []
for i in range(n):
    etiket, yer, sikisik, boy, toplam = struct.unpack('>4sIIII', veri[44 + 20 * i:64 + 20 * i])
    ham = veri[yer:yer + sikisik]
    if sikisik < boy:
        ham = zlib.decompress(ham)
    if len(ham) != boy:
        sys.exit('bozuk tablo: ' + etiket.decode('latin-1'))
    tablolar.append((etiket, toplam, ham))
tablolar.sort()
us = 1
while us * 2 <= n:
    us *= 2
bas = struct.pack('>IHHHH', tur, n, us * 16, us.bit_length() - 1, n * 16 - us * 16)
yer = 12 + 16 * n
dizin, govde = b'', b''
for etiket, toplam, ham in tablolar:
    dizin += struct.pack('>4sIII', etiket, toplam, yer + len(govde), len(ham))
    govde += ham + b'\0' * (-len(ham) % 4)
gecici = sys.argv[2] + '.yeni'
with open(gecici, 'wb') as f:
    f.write(bas + dizin + govde)
import os
os.replace(gecici, sys.argv[2])
PY
}

# One package into the cache: its regular and bold TrueType files and its licence.
getir() {
  local paket="$1" ad="$2" is tgz agirlik
  [ -f "$ONBELLEK/$ad-Regular.ttf" ] && [ -f "$ONBELLEK/$ad-Bold.ttf" ] && [ -f "$ONBELLEK/$ad-LICENSE.txt" ] && return 0
  command -v npm >/dev/null 2>&1 || { echo "npm yok"; return 1; }
  is=$(mktemp -d) || return 1
  if ! (cd "$is" && timeout 180 npm pack --silent --fetch-retries=1 --fetch-timeout=30000 "$paket" >/dev/null 2>&1); then
    rm -rf "$is"
    return 1
  fi
  tgz=$(ls "$is"/*.tgz 2>/dev/null | head -n 1)
  if [ -z "$tgz" ] || ! tar -xzf "$tgz" -C "$is"; then
    rm -rf "$is"
    return 1
  fi
  for agirlik in Regular Bold; do
    if ! woff_ttf "$is/package/fonts/complete/woff/$ad-$agirlik.woff" "$ONBELLEK/$ad-$agirlik.ttf"; then
      rm -rf "$is"
      return 1
    fi
  done
  install -m 644 "$is/package/LICENSE.txt" "$ONBELLEK/$ad-LICENSE.txt"
  rm -rf "$is"
}

mkdir -p "$ONBELLEK" "$HEDEF" || exit 0
eksik=()
for giris in "${PAKETLER[@]}"; do
  paket="${giris%%:*}" ad="${giris##*:}"
  if getir "$paket" "$ad"; then
    install -m 644 "$ONBELLEK/$ad-Regular.ttf" "$ONBELLEK/$ad-Bold.ttf" "$ONBELLEK/$ad-LICENSE.txt" "$HEDEF/"
  else
    eksik+=("$paket")
  fi
done
if [ ${#eksik[@]} -gt 0 ]; then
  echo "Yazı tipi paketi alınamadı (${eksik[*]}): paket yok — sistem yazı tipi"
else
  echo "Yazı tipleri: $HEDEF"
fi
exit 0
