# drive: -s 1280x800 -f offline -- password
# One popup of the settings area or the canvas start over the start page, for
# tests/drive/drive.sh at -s 1280x800 with the popups' drive program in
# place of the program (run from the project folder), once per popup:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/settingsarea/quorbel_settings_popups_drive $bin/app/quorbel
#   for p in password rate-us size save-as draw collage; do
#     QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin -s 1280x800 \
#       -o SHOTS/$p tests/drive/settings-popups.sh -- $p
#   done
# FIELD="X Y" clicks a text field first and types "12a4" into it: the
# password box (640 428) enables Confirm; the size picker's width (620 365)
# shows "Not allowed!" and keeps 124.
# shellcheck shell=bash
pause 3
alive
shot 01-popup
if [[ -n ${FIELD:-} ]]; then
  # shellcheck disable=SC2086
  click $FIELD
  key ctrl+a
  type "12a4"
  pause 1
  shot 02-typed
fi
alive
