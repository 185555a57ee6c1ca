#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: when all packages are present it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-connectivity-dev
  qt6-multimedia-dev libqt6svg6 qt6-qpa-plugins libgl-dev libqt6opengl6-dev libglx-dev libegl-dev
  qt6-l10n-tools
  qcoro-qt6-dev qtkeychain-qt6-dev libssl-dev openssl
  libzxing-dev libcpp-httplib-dev
  zlib1g-dev libfreexl-dev libxlsxwriter-dev
  dbus dbus-daemon gnome-keyring libsecret-tools
  fonts-dejavu-core
  libxcb1-dev libxtst-dev xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
