# drive: -s 1280x800 -k -L en -f fake+--late,/photos/add.json=600000,--log-requests -- @photos/coffee.png
# A post whose upload was on its way when the program was killed (SIGKILL:
# nothing of its own end runs), for tests/drive/drive.sh (run from the project
# folder) against a community fake that stores the upload at once and holds
# its answer back for ten minutes: the next start still knows the post was
# under way, asks the service, finds it among the user's own and, after the
# word that the open work was brought back, says "Sunrise" was posted; the
# start after that says nothing more.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/post-under-way.sh
source "$(dirname "${BASH_SOURCE[0]}")/post-under-way.sh"
post_under_way "Sunrise" kill
expect_page Editor MessagePopup
shot 02-after-kill
# First the word that the work open was brought back, then the post's.
expect msg_broken_off_restored --role label --in MessagePopup
press gen_close --in MessagePopup
told="=Your post “Sunrise” was posted before Quorbel closed."
expect "$told" --role label --in MessagePopup
shot 03-posted-after-kill
press gen_close --in MessagePopup
expect_gone "$told"
cp "$work/qhome/local/PostsUnderWay.json" "$shots/record-after-close.json" 2>/dev/null || echo none >"$shots/record-after-close.json"
terminate_and_restart
pause 3
shot 04-next-start
expect_page Editor
expect_gone "$told"                          # told once
