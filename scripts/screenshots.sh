#!/usr/bin/env bash
# Builds the program and takes the README's pictures of it: the main window with the
# sample database on each tab, a column filter, the custom filter dialog, the splash
# window and the five dialogs (the four record editors and the device settings), as PNG
# files in docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build ] || cmake -S . -B build -G Ninja
cmake --build build -j2 --target qm72tr-screenshots qm72tr-dialog-shots sample_database
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp resources/sample/QM72TR.qmd "$folder"/
QT_QPA_PLATFORM=offscreen build/tools/qm72tr-screenshots "$folder" docs/screenshots
QT_QPA_PLATFORM=offscreen build/tools/qm72tr-dialog-shots "$folder"/QM72TR.qmd docs/screenshots
