#!/usr/bin/env bash
# Installs the Debian packages Kalemto builds and tests with, when any is missing.
set -euo pipefail
PAKETLER=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-websockets-dev qt6-httpserver-dev qtkeychain-qt6-dev qt6-translations-l10n
  nlohmann-json3-dev libzip-dev zlib1g-dev lld libpugixml-dev libfreexl-dev libpoppler-cpp-dev libssl-dev
  python3 python3-openpyxl python3-xlwt poppler-utils fonts-dejavu-core
  fonts-material-design-icons-iconfont fonts-noto-color-emoji
  gnome-keyring dbus-daemon dbus-x11 libsecret-tools
  libarchive-tools p7zip-full
  chromium chromium-driver xvfb openbox
  g++-mingw-w64-x86-64-posix
)
eksik=()
for p in "${PAKETLER[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || eksik+=("$p")
done
if [ ${#eksik[@]} -gt 0 ]; then
  echo "Eksik paketler kuruluyor: ${eksik[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${eksik[@]}"
fi
