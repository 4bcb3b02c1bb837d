#!/usr/bin/env bash
# Kalemto on the sample company DEMO, in a fresh temporary data root and a fresh profile
# (APPDATA and XDG_CONFIG_HOME inside it), so nothing of the user's own is read or written.
# With a display (DISPLAY or WAYLAND_DISPLAY, and QT_QPA_PLATFORM not offscreen) the desktop
# program starts on it. Without one the command-line main job runs instead: the bank run of
# DEMO and its audit, then the program's self-test with its report in the data root. Exits
# non-zero when any step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=build/bin
for p in demo_firma banka_aktarim banka_aktarim_denetim Kalemto; do
  if [ ! -x "$BIN/$p" ]; then
    echo "HATA: $BIN/$p derlenmemiş; önce scripts/derle.sh çalıştırın." >&2
    exit 1
  fi
done
GECICI=$(mktemp -d)
KOK="$GECICI/veri"
PROFIL="$GECICI/profil"
mkdir -p "$KOK" "$PROFIL"
export VELON_VERI_KOKU="$KOK"
export APPDATA="$PROFIL/AppData/Roaming" LOCALAPPDATA="$PROFIL/AppData/Local" XDG_CONFIG_HOME="$PROFIL/config"
"$BIN/demo_firma" "$KOK"

ekran=0
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  case "${QT_QPA_PLATFORM:-}" in
    offscreen*|minimal*) ;;
    *) ekran=1 ;;
  esac
fi
if [ "$ekran" = 1 ]; then
  echo "Veri kökü: $KOK"
  exec "$BIN/Kalemto"
fi

echo "Ekran bulunamadı — masaüstü yerine komut satırı işi"
sonuc=0
"$BIN/banka_aktarim" DEMO || sonuc=1
"$BIN/banka_aktarim_denetim" DEMO || sonuc=1
"$BIN/Kalemto" --kendini-sina DEMO --rapor "$KOK/kendini_sina.txt" || sonuc=1
echo "Veri kökü: $KOK"
exit "$sonuc"
