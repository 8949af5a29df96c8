# drive: -f fake+--cards,60
# A later page of the network feed that fails, then Retry, for
# tests/drive/drive.sh (run from the project folder) at the default
# screen, against the community fake with more cards than the first page
# holds:
#   tests/drive/drive.sh -o SHOTS tests/drive/feed-page-failure.sh
# Signed in, the first page of cards shows; then the fake stops, and the
# feed scrolled to its end fails its next page: the error bar with Retry
# over the cards it holds. The fake starts again on the same port, and Retry
# brings the next cards.
# shellcheck shell=bash disable=SC2154
pause 5
click 154 775             # My Network
pause 4
source tests/drive/sign-in-ann-on-feed.sh
pause 6
alive
shot feed-failure-01-first-page
fake_stop
pause 1
wheel down 40
pause 5
alive
shot feed-failure-02-page-failed
fake_start --cards 60
pause 2
click 692 228             # Retry, on the bar over the cards
pause 5
alive
shot feed-failure-03-retried
wheel down 20
pause 2
shot feed-failure-04-next-cards
