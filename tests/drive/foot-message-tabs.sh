# drive: -W -s 1280x800 -- @photos/a-holiday-photo-no-longer-there-with-a-rather-long-name.png
# A picture handed to the program that is not there, for tests/drive/drive.sh
# at a 1280x800 screen (run from the project folder; -L ar for Arabic):
#   tests/drive/drive.sh -o SHOTS [-L ar] tests/drive/foot-message-tabs.sh
# The home page says so in a lasting message at the window's foot, which lies
# above the tabs: Create shows whole beside it, and a real click on Create
# opens the create panel with the message still there, which rises above the
# panel's Edit, Collage and Draw. Each control is found
# in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage MessagePopup
shot 01-message-above-the-tabs
read -r _ close_y _ close_h < <(box_of gen_close --role "push button" --in MessagePopup)
read -r _ create_y _ _ < <(box_of gen_create --in HomePage)
echo "the message's Close ends at $((close_y + close_h)), Create starts at $create_y"
((close_y + close_h < create_y)) || { echo "the message lies over Create" >&2; exit 1; }
press gen_create --in HomePage
expect_page HomePage ActionableExplorePage HomeChooserPanel MessagePopup
shot 02-create-beside-the-message
read -r _ close_y _ close_h < <(box_of gen_close --role "push button" --in MessagePopup)
read -r _ edit_y _ _ < <(box_of gen_edit --in HomeChooserPanel)
echo "the message's Close ends at $((close_y + close_h)), the panel's Edit starts at $edit_y"
((close_y + close_h < edit_y)) || { echo "the message lies over the create panel" >&2; exit 1; }
