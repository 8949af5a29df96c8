# drive: -s 1280x800 -k -L en -f fake+--late,/photos/add.json=600000 -- @photos/coffee.png
# A post whose upload was on its way when the system ended the program, for
# tests/drive/drive.sh (run from the project folder) against a community
# fake that stores the upload at once and holds its answer back for ten
# minutes: at the next start the program asks the service, finds the post
# among the user's own, and says "Sunrise" was posted, in a message that stays
# until the user acts on it; its View post opens the post, and the start
# after that says nothing more.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/post-under-way.sh
source "$(dirname "${BASH_SOURCE[0]}")/post-under-way.sh"
post_under_way "Sunrise"
told="=Your post “Sunrise” was posted before Quorbel closed."
expect "$told" --role label --in MessagePopup
shot 02-posted
pause 4                                      # longer than a short message shows
expect "$told" --role label --in MessagePopup
press post_left_view --in MessagePopup
expect_page PhotoBrowserPopup                # the post, over the editor
expect_gone "$told"
shot 03-the-post
terminate_and_restart
expect_page Editor
expect_gone "$told"                          # told once
shot 04-next-start
