#!/usr/bin/env bash
# Builds the optimised program and starts it; arguments go to the program (e.g. --demo).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DINKVALE_TESTS=OFF >/dev/null
cmake --build build/release --target inkvale
exec build/release/inkvale "$@"
