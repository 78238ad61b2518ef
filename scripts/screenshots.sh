#!/usr/bin/env bash
# Builds the program and takes the README's pictures of it: the main window with the
# sample database on each tab, a column filter, the custom filter dialog, the splash
# window and the five dialogs (the four record editors and the device settings), the main
# window and the satellite editor in Turkish and in German (the shipped translation files),
# the manual's picture of the LNB skew and the Sites window, as PNG files in docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build ] || cmake -S . -B build -G Ninja
cmake --build build -j2 --target qm72tr-screenshots qm72tr-dialog-shots sample_database \
    test_sites_window qm72tr-cli
folder=$(mktemp -d)
shots=$(mktemp -d)
trap 'rm -rf "$folder" "$shots"' EXIT
cp resources/sample/QM72TR.qmd resources/translations/Turkish.lng resources/translations/German.lng "$folder"/
QT_QPA_PLATFORM=offscreen build/tools/qm72tr-screenshots "$folder" docs/screenshots
QT_QPA_PLATFORM=offscreen build/tools/qm72tr-dialog-shots "$folder"/QM72TR.qmd docs/screenshots
# The Sites window and applying a site, as its test leaves them (English, German at 800 x 600).
QM72TR_SHOTS="$shots" QT_QPA_PLATFORM=offscreen build/bin/test_sites_window >/dev/null
for picture in sites-window.png sites-window-de.png apply-site.png; do
    cp "$shots/$picture" docs/screenshots/ && echo "wrote docs/screenshots/$picture"
done
# A job card of the sample database, as qm72tr-cli writes it, its page as a picture.
cat > "$shots/sites.ini" <<'SITES'
[site]
name = Miller, Main Street 5
customer = Jane Miller, Main Street 5, Springfield
latitude = 48.1375
longitude = 11.5755
altitude = 520
offset = 26.5
notes = Dish on the garage roof
switch = 19.2E lnb=0 diseqc=1 port=0 power=0
switch = 13.0E lnb=0 diseqc=1 port=1 power=0
SITES
build/bin/qm72tr-cli point "$folder"/QM72TR.qmd --site "Miller, Main Street 5" \
    --sites "$shots/sites.ini" --date 2026-03-01 -o "$shots/card.pdf" >/dev/null
pdftoppm -r 80 -png -f 1 -l 1 -singlefile "$shots/card.pdf" docs/screenshots/job-card
echo "wrote docs/screenshots/job-card.png"
