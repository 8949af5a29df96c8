#!/usr/bin/env bash
# Writes a small shop into FOLDER for the shop scenarios and serves it on
# 127.0.0.1:PORT until stopped: one sticker package with six previews and a
# bundle of three packages, as the community service and its static content
# host would answer. Needs python3 and ImageMagick's convert.
#
#   tests/drive/shop-content.sh FOLDER PORT &
#   QUORBEL_ASSETS=$PWD/assets QUORBEL_API_BASE=http://127.0.0.1:PORT/ \
#     QUORBEL_STATIC_BASE=http://127.0.0.1:PORT/ \
#     tests/drive/drive.sh tests/drive/shop-popup.sh -- "quorbel://shop?id=package_pins"
set -euo pipefail
root=${1:?usage: shop-content.sh FOLDER PORT}
port=${2:?usage: shop-content.sh FOLDER PORT}
icons=$root/shop/package_icon
mkdir -p "$root/shop/items" "$root/shop/package_v1" "$root/shop/bundles"
for uid in package_pins package_hearts package_clouds; do
  mkdir -p "$icons/${uid}_icons"
  printf -- '-1\r\n' >"$root/shop/package_v1/$uid"
done
shapes=("circle 100,100 100,25" "rectangle 35,35 165,165" "polygon 100,20 180,170 20,170"
        "roundrectangle 25,50 175,150 30,30" "ellipse 100,100 80,50 0,360"
        "polygon 100,15 125,80 190,80 137,120 157,185 100,145 43,185 63,120 10,80 75,80")
colours=("#e85d75" "#f2b134" "#4cb5ae" "#6c63ff" "#ff8c42" "#9bc53d")
for i in 0 1 2 3 4 5; do
  convert -size 200x200 xc:none -fill "${colours[$i]}" -stroke white -strokewidth 8 -draw "${shapes[$i]}" \
    -depth 8 "PNG32:$icons/package_pins_icons/pins_$((i + 1)).png"
done
convert -size 96x96 xc:none -fill "#e85d75" -draw "circle 48,48 48,8" -fill white -draw "circle 48,40 48,24" \
  "PNG32:$icons/package_pins_icons/category_icon.png"
convert -size 96x96 xc:none -fill "#ff5c8a" -draw "circle 32,38 32,16" -draw "circle 64,38 64,16" \
  -draw "polygon 12,46 84,46 48,88" "PNG32:$icons/package_hearts_icons/category_icon.png"
convert -size 96x96 xc:none -fill "#8ecae6" -draw "circle 34,56 34,34" -draw "circle 58,46 58,18" \
  -draw "circle 72,62 72,46" -draw "rectangle 20,56 80,74" "PNG32:$icons/package_clouds_icons/category_icon.png"
python3 - "$root" <<'PY'
import json, sys
root = sys.argv[1]
def item(uid, name, prefix, description, mini, colour):
    return {"data": {"shop_item_uid": uid, "name": name, "name_prefix": prefix, "description": description,
                     "mini_description": mini, "props_json": "{\"has_clipart\":true}", "preview_type": "icons",
                     "preview_size": "medium", "preview_count": 6, "color": colour},
            "tags": ["stickers"]}
pins = item("package_pins", "Pins & Patches", "pins",
            "Bright shapes to pin onto any photo: circles, stars, badges and more.", "Bold shapes", "#3b2f63")
hearts = item("package_hearts", "Hearts", "hearts", "Hearts for every mood.", "Love stickers", "#5e2b47")
clouds = item("package_clouds", "Clouds", "clouds", "Soft clouds for skies and dreams.", "Sky stickers", "#23405c")
def write(path, answer):
    with open(root + path, "w") as out:
        json.dump({"status": "success", "response": answer}, out)
write("/shop/items/package_pins.json", pins)
write("/shop/items.json", [pins, hearts, clouds])
write("/shop/bundles/b1.json", {"id": "b1", "bundle_uid": "spring", "name": "Spring Bundle",
                                "description": "Three sticker packs for the season, installed together.",
                                "shop_items": [pins, hearts, clouds]})
PY
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root"
