#!/usr/bin/env bash
# The main job on the sample company DEMO: the company is set up in a temporary data root,
# then a bank run from the command line and its audit. Exits non-zero when any step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=build/bin
for p in demo_firma banka_aktarim banka_aktarim_denetim; do
  if [ ! -x "$BIN/$p" ]; then
    echo "HATA: $BIN/$p derlenmemiş; önce scripts/derle.sh çalıştırın." >&2
    exit 1
  fi
done
KOK=$(mktemp -d)
trap 'echo "Veri kökü: $KOK"' EXIT
"$BIN/demo_firma" "$KOK"
VELON_VERI_KOKU="$KOK" "$BIN/banka_aktarim" DEMO
VELON_VERI_KOKU="$KOK" "$BIN/banka_aktarim_denetim" DEMO
