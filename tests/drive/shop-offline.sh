# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The shop while the service is out of reach, then back, for
# tests/drive/drive.sh at a 1280x800 screen, started on a photo with the
# service's address at a port where nothing listens yet (run from the
# project folder, after building build/api/quorbel_fake_service):
#   port=47311
#   QUORBEL_API_BASE=http://127.0.0.1:$port QUORBEL_STATIC_BASE=http://127.0.0.1:$port/ SHOP_PORT=$port \
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS \
#       tests/drive/shop-offline.sh -- tests/photos/coffee.png
# The editor's Shop button opens the shop on its Promoted tab: it, the New
# tab and the Free tab each show the error bar. Then the fake starts on that
# port; the Free tab's Retry brings the categories and bundles, and the
# other tabs their lists with them.
# shellcheck shell=bash disable=SC2154
pause 6
click 300 600            # the "what's new" layer over the top left takes the first click
pause 1
click 57 772             # Shop, on the foot strip's second row
pause 6
alive
shot shop-offline-01-promoted
click 180 60             # New
pause 2
shot shop-offline-02-new
click 266 60             # FREE
pause 2
shot shop-offline-03-free
"${FAKE_SERVICE:-$project/build/api/quorbel_fake_service}" --port "$SHOP_PORT" >"$work/fake.out" 2>/dev/null &
fake=$!
trap 'kill $fake 2>/dev/null || true' EXIT
pause 2
click 692 114            # the Free tab's Retry
pause 5
alive
shot shop-offline-04-free-back
click 180 266            # New, under the banners that came with the lists
pause 3
shot shop-offline-05-new-back
click 94 266             # Popular
pause 3
shot shop-offline-06-promoted-back
kill "$fake"
