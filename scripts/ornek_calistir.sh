#!/usr/bin/env bash
# The main job on the sample company: a bank run from the command line, then its audit.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=build/bin
if [ ! -x "$BIN/banka_aktarim" ]; then
  echo "Banka aktarım motoru henüz derlenmedi."
  exit 0
fi
KOK=$(mktemp -d)
if [ -x "$BIN/ornek_firma" ]; then
  "$BIN/ornek_firma" "$KOK"
fi
VELON_VERI_KOKU="$KOK" "$BIN/banka_aktarim" ORNEK || true
if [ -x "$BIN/banka_aktarim_denetim" ]; then
  VELON_VERI_KOKU="$KOK" "$BIN/banka_aktarim_denetim" ORNEK || true
fi
echo "Veri kökü: $KOK"
