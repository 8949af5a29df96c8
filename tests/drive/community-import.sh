# drive: -k -s 1280x800 -- desktop
# The pages that pick a community photo, against the community fake program,
# for tests/drive/drive.sh (run from the project folder) with the drive
# program in place of the program:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/import/quorbel_community_import_drive $bin/app/quorbel
#   ln -sfn $PWD/build/api $bin/api      # the fake the driver starts
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/community-import.sh -- desktop
# (then "-- mine" and "-- reworkable"). "desktop" is QuorbelImport with its two
# sections: ann's photos, then the Reworkable ones; "mine" ImportMyPhotosPage;
# "reworkable" ImportReworkablePage, searched for "sea". In each the first
# photo is tapped, and the drive program's report of what the page handed
# over names a private copy that holds a picture. Each control is found in
# the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
mode=${args[0]:-desktop}
case $mode in
  desktop)
    page=QuorbelImport
    expect_page HomePage "$page"
    expect "=@ann" --role label --in "$page"
    expect %0 --in "$page"
    shot 01-mine
    press "=#REWORKABLE" --role "radio button" --in "$page"
    expect "=#REWORKABLE" --role "radio button" --checked --in "$page"
    expect %0 --in "$page"
    shot 02-reworkable ;;
  mine)
    page=ImportMyPhotosPage
    expect_page HomePage "$page"
    expect "=@ann" --in "$page"
    expect %0 --in "$page"
    shot 01-mine ;;
  reworkable)
    page=ImportReworkablePage
    expect_page HomePage "$page"
    expect %0 --nth 20 --in "$page"
    shot 01-reworkable
    press gen_search --role text --in "$page"
    type sea
    key Return
    expect_gone %0 --nth 20 --in "$page"   # fewer than the whole set
    expect %0 --in "$page"
    shot 02-searched ;;
  *) echo "community-import.sh: no page $mode" >&2; exit 2 ;;
esac
press %0 --in "$page"                      # the first photo
for _ in $(seq 100); do grep -q '^picked ' "$work/stdout.log" && break; sleep 0.2; done
picked=$(grep -m1 '^picked ' "$work/stdout.log") || { echo "the page handed nothing over"; exit 1; }
echo "$picked"
file=${picked#picked }
file=${file% (*}
identify "$file" >/dev/null || { echo "the copy handed over holds no picture: $file"; exit 1; }
shot 03-picked
alive
