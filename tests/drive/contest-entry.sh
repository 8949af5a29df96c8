# drive: -k -s 1280x800
# An entry to a contest that takes entries, in the real program at 1280x800,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/contest-entry.sh
# The Contests tab, the first contest that takes entries, Enter (the sign-in
# as ann first), the chooser's Reworkable source and its first photo: the
# service's confirmation shows, then the entry under review on the page.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
detail=(ContestDetailPage)
expect_page HomePage ActionableExplorePage
press social_contests --role "radio button" --in HomePage
expect_page HomePage ContestsPage
wheel_on "=Golden hour 1" down 9   # down to the contests that take entries
press "=Reflections 1" --in ContestsPage --at 0.5,0.3
expect_page "${detail[@]}"
expect "=Reflections 1" --role label --in ContestDetailPage
expect_gone "=Submissions Under Review (1)" --role label --in ContestDetailPage
shot 01-contest
press challenges_enter --in ContestDetailPage
expect_page LoginPage
press profile_txt_login --role text --in LoginPage
type "ann"
press onboarding_pass --role "password text" --in LoginPage
type "s3cret pass"
key Return
expect_page "${detail[@]}" ChoosePicNew
shot 02-chooser
press tooltip_select_photo_source --in ChoosePicNew
press "=Reworkable" --role "list item" --in ChoosePicNew
press %0 --in ChoosePicNew          # its first photo
expect_page "${detail[@]}" MessagePopup
expect "=Your entry is in." --prefix --role label --in MessagePopup   # the service's words
shot 03-confirmed
expect_page "${detail[@]}"
expect "=Submissions Under Review (1)" --role label --in ContestDetailPage
shot 04-entry-under-review
