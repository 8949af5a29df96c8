# drive: -s 1280x800 -- desktop
# The pages that pick a community photo, against the community fake program,
# for tests/drive/drive.sh (run from the project folder) with the drive
# program in place of the program:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/import/quorbel_community_import_drive $bin/app/quorbel
#   ln -sfn $PWD/build/api $bin/api      # the fake the driver starts
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/community-import.sh -- desktop
# (then "-- mine" and "-- reworkable"; IMPORT_CLICKS names the clicks, IMPORT_TYPE
# a search typed after them).
# shellcheck shell=bash disable=SC2154
pause 5
alive
shot 01-opened
for step in ${IMPORT_CLICKS:-}; do
  click "${step%,*}" "${step#*,}"
  pause 3
  alive
  shot "02-after-${step/,/-}"
done
if [[ -n ${IMPORT_TYPE:-} ]]; then
  type "$IMPORT_TYPE"
  key Return
  pause 3
  shot 03-searched
fi
