# drive: -k -s 1280x800 -f fake+--fail,/users/signin.json=500
# One sign-in from the Profile tab and what it says, for tests/drive/drive.sh
# at a 1280x800 screen against the community fake started to fail the way to
# look at (run from the project folder), for example:
#   tests/drive/drive.sh -o SHOTS tests/drive/sign-in-failure.sh          # the service failed
#   tests/drive/drive.sh -s 1280x800 -f fake+--fail,/users/signin.json=garbage \
#       -o SHOTS tests/drive/sign-in-failure.sh                          # an unreadable answer
#   tests/drive/drive.sh -s 1280x800 -f offline -o SHOTS tests/drive/sign-in-failure.sh  # no connection
# PASSWORD picks the password typed ("s3cret pass" unless set; a wrong one
# shows the service's wrong-password text), MESSAGE the text-table key of the
# message the answer shows (error_service_failed unless set;
# error_answer_unreadable for garbage, no_network offline; =TEXT for the
# service's own words).
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh); whatever the answer, the
# form stays with its message.
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press gen_profile --role "radio button" --in HomePage
expect_page HomePage LoginPage
shot 01-sign-in
press profile_txt_login --role text --in LoginPage
type "ann"
press onboarding_pass --role "password text" --in LoginPage
type "${PASSWORD:-s3cret pass}"
key Return
expect "${MESSAGE:-error_service_failed}" --role label --in LoginPage
expect_page HomePage LoginPage
shot 02-answer
