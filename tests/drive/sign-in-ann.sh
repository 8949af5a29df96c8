# Shared opening of the drive scenarios that need ann signed in (1280x800
# screen, the community fake): signs in from the Profile tab, which then shows
# her profile. Sourced by a scenario, not run on its own.
# shellcheck shell=bash
pause 4
click 1122 776           # Profile
pause 3
click 640 241            # the user name box
type "ann"
click 640 284            # the password box
type "s3cret pass"
key Return
pause 5
alive
