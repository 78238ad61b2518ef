#!/usr/bin/env bash
# Installs what the build, the tests and the program need on Debian 12.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES=(
    build-essential cmake ninja-build pkg-config git ccache
    qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n
    libicu-dev libgsf-1-dev libxml2-dev libxlsxwriter-dev libgeographiclib-dev
    libgtest-dev libbenchmark-dev
    python3-xlrd python3-openpyxl
    fonts-crosextra-carlito
    clang libclang-rt-14-dev clang-format
    xvfb xauth poppler-utils openbox xdotool
    dpkg-dev file desktop-file-utils appstream shared-mime-info libglib2.0-bin help2man
    libx11-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
