# Shared opening of the drive scenarios that need ann signed in (the community
# fake): signs in from the Profile tab, which then shows her profile. Sourced
# by a scenario, not run on its own; its steps find the fields in the
# accessibility tree (tests/drive/walk/steps.sh). A drive program whose home
# has no profile page sets ann_signed_in to the pages the sign-in leaves.
# shellcheck shell=bash
expect_screen HomePage
press gen_profile --role "radio button" --in HomePage
expect_page HomePage LoginPage
press profile_txt_login --role text --in LoginPage
type "ann"
press onboarding_pass --role "password text" --in LoginPage
type "s3cret pass"
key Return
if [[ -v ann_signed_in ]]; then expect_page "${ann_signed_in[@]}"; else expect_page HomePage ProfilePageNew; fi
