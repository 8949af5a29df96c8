# drive: -k -L de -- @photos/coffee.png
# A sticker maker's page in the program's language, for tests/drive/drive.sh
# (run from the project folder, with the picture as the program's argument),
# against the community fake: the editor in German, its Stickers, the maker
# of the discover list's first card, then that maker's name on the page of
# their stickers. Both pages are headed with the table's word for stickers in
# German, not with the English one. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
press gen_stickers --in Editor
expect_page EditionDetailsChooser
press "=maker1" --in EditionDetailsChooser             # the maker of the first card
expect_page StickerPage
expect gen_stickers --role label --in StickerPage      # "Sticker", where it was "Stickers"
expect_gone "=Stickers" --role label --in StickerPage
shot 01-maker-stickers
press "=@maker1" --in StickerPage                      # the maker again: their stickers already show
expect_page StickerPage
expect gen_stickers --role label --in StickerPage
expect_gone "=Stickers" --role label --in StickerPage
shot 02-maker-stickers-again
key alt+Left                                           # back once: the chooser
expect_page EditionDetailsChooser
