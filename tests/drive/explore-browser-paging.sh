# drive: -s 1280x800 -f fake+--cards,3000
# The photo browser opened on Explore's first photo pages on through the
# section's whole list, for tests/drive/drive.sh at 1280x800 against the
# community fake with 3,000 photos (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/explore-browser-paging.sh
# The first page holds 30 photos; the arrow keys go past its end, the
# browser asking for the next page as it nears it. Photo N of the fake
# carries 3 × N likes, so the like counter tells the photo shown.
# shellcheck shell=bash disable=SC2154
explore=(HomePage ActionableExplorePage)
browser=(PhotoBrowserPopup)
expect_page "${explore[@]}"
press gen_explore --role "radio button" --in HomePage
expect_page "${explore[@]}"
expect "@list item" --nth 1 --in ActionableExplorePage
shot 01-explore
press "=explore photo 0" --role "list item" --in ActionableExplorePage --at 0.5,0.2
expect_page "${browser[@]}"
expect "=Like 0" --in PhotoBrowserPopup
shot 02-browser-on-photo-0
for n in $(seq 1 34); do
    key Right
    expect "=Like $((3 * n))" --in PhotoBrowserPopup
    expect_page "${browser[@]}"
    case $n in
    29) shot 03-browser-on-photo-29 ;;  # the last photo of the first page
    30) shot 04-browser-on-photo-30 ;;  # the first of the next
    34) shot 05-browser-on-photo-34 ;;
    esac
done
key Escape
expect_page "${explore[@]}"
shot 06-explore-after
