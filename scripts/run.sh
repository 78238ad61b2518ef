#!/usr/bin/env bash
# Installs the dependencies, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
if [ -x build/bin/qm72tr ]; then
    exec build/bin/qm72tr
fi
build/bin/qm72tr-cli info build/bin/QM72TR.qmd
build/bin/qm72tr-cli check build/bin/QM72TR.qmd
