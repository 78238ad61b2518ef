#!/usr/bin/env bash
# Makes the screenshots of the README under docs/screenshots/ on the offscreen platform,
# from the sample database. Builds into build/ (or the folder given as $1) first.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
cmake -S . -B "$dir" -G Ninja >/dev/null
cmake --build "$dir" -j "$(nproc)" --target qm72tr-dialog-shots
mkdir -p docs/screenshots
# The dialogs: the four record editors and the device settings.
QT_QPA_PLATFORM=offscreen "$dir"/tools/qm72tr-dialog-shots resources/sample/QM72TR.qmd \
    docs/screenshots
