#!/usr/bin/env bash
# Installs everything Inkvale needs to build, test and run; quick when all is present.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config ccache clang mold
  libimgui-dev libglfw3-dev libgl-dev libepoxy-dev libgl1-mesa-dri libx11-dev libgtk-3-dev
  libpng-dev libjpeg62-turbo-dev libwebp-dev libstb-dev libzip-dev zlib1g-dev libdeflate-dev libisal-dev
  nlohmann-json3-dev libfreetype-dev libfmt-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool xclip x11-utils imagemagick
  nodejs npm
  fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  # nodejs/npm may come from elsewhere on a developer machine; the commands are what count.
  if [[ $p == nodejs ]] && command -v node >/dev/null; then continue; fi
  if [[ $p == npm ]] && command -v npm >/dev/null; then continue; fi
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) == 0 ]] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Lettering fonts, pinned by data/package-lock.json; reinstalled only when the lock changes.
stamp=data/node_modules/.inkvale-lock
if [[ ! -f $stamp ]] || ! cmp -s data/package-lock.json "$stamp"; then
  (cd data && npm ci --no-audit --no-fund --loglevel=error)
  cp data/package-lock.json "$stamp"
fi
