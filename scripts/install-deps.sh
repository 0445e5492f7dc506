#!/usr/bin/env bash
# Installs the Debian packages Velmora needs, only when one is missing; packages named as
# arguments are wanted too (the fuzz build's compiler).
set -euo pipefail

packages=(
  g++ make cmake ninja-build pkg-config
  libsdl2-dev libopenal-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libvorbis-dev libpng-dev libjpeg-dev libcairo2-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
  xvfb xauth xdotool openbox
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
