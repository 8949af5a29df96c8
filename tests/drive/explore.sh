# The explore tab, for tests/drive/drive.sh (run from the project folder)
# against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/explore.sh
# The sections (banners, hashtag chips, the navigation card, the photo
# section under its title), then a photo of the section opened in the
# photo browser. Each control is found in the accessibility tree and each
# step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
expect "@list item" --nth 1 --in ActionableExplorePage
shot 01-explore
press "@list item" --nth 1 --in ActionableExplorePage --at 0.5,0.2   # a photo of the photo section
expect_page PhotoBrowserPopup
shot 02-explore-photo-browser
