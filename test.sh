#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs the tests. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh play test
cmake --preset release
cmake --build build
ctest --test-dir build --parallel "$(nproc)" --output-on-failure "$@"
