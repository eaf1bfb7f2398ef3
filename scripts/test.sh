#!/usr/bin/env bash
# Builds everything once with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINKVALE_SANITIZE=ON >/dev/null
cmake --build build/test
cd build/test
status=0
ctest --output-on-failure -j "$(nproc)" --timeout 600 || status=$?
if ((status)) && [[ -f Testing/Temporary/LastTestsFailed.log ]]; then
  # A long run's log is read from its end: each failed test's output again there.
  while IFS=: read -r _ name; do
    echo "---- the end of ${name}'s output"
    awk -v name="$name" '
      { line = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", line) }
      !inside && line == name && $0 != line { inside = 1; next }
      inside && /^<end of output>/ { exit }
      inside' Testing/Temporary/LastTest.log | tail -n 40
  done < Testing/Temporary/LastTestsFailed.log
fi
exit "$status"
