# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The editor's pages for scripts/screenshots.sh, for tests/drive/drive.sh
# -s 1280x800 started on a photo (run from the project folder): the editor,
# the crop page from the Tools column, the drawing page and the effect page
# with B&W chosen, each left by the window's back arrow (the cut-out page has
# a scenario of its own, screenshots-cutout.sh).
# Coordinates are the window's (1280x800), where the editor's foot strip takes
# two rows; pages above the home page lie below the back arrow's strip.
# shellcheck shell=bash disable=SC2154
back() { click 24 18; pause "${1:-3}"; }
pause 5
alive
shot editor
click 57 741; pause 2    # Tools
click 69 263; pause 5    # Crop
shot crop
back
click 747 741; pause 6   # Draw
shot draw
back
click 143 741; pause 6   # Effects
click 210 750; pause 5   # B&W
shot effect
alive
