#!/usr/bin/env bash
# Writes a small shop for the shop home scenario into FOLDER and serves it on
# 127.0.0.1:PORT until stopped: a catalogue of frames, stickers and masks with
# banner pictures, two hot cards (one long enough for a view-more tile),
# browse categories, bundles, shop banners, search cards and search results
# and the settings that promote three packages,
# routed by path and query as the community service would answer. Needs
# python3 and ImageMagick's convert. A PORT of 0 lets the server bind a free
# port itself, held for its life; whatever the PORT, it prints the port on
# stdout once it listens, so that a caller waits for that line, not a time.
#
#   tests/drive/shop-home-content.sh FOLDER PORT &
#   QUORBEL_ASSETS=$PWD/assets QUORBEL_API_BASE=http://127.0.0.1:PORT/ \
#     QUORBEL_STATIC_BASE=http://127.0.0.1:PORT/ \
#     tests/drive/drive.sh tests/drive/shop-home.sh -- "quorbel://shop"
set -euo pipefail
root=${1:?usage: shop-home-content.sh FOLDER PORT}
port=${2:?usage: shop-home-content.sh FOLDER PORT}
mkdir -p "$root/shop/package_banner" "$root/shop/package_icon" "$root/banners"
colours=("#e85d75" "#f2b134" "#4cb5ae" "#6c63ff" "#ff8c42" "#9bc53d" "#3a86ff" "#8338ec" "#fb5607" "#2a9d8f"
         "#e76f51" "#264653")
uids=()
for i in $(seq 0 11); do
  uid=pack_$i
  uids+=("$uid")
  mkdir -p "$root/shop/package_icon/${uid}_icons"
  convert -size 320x180 "gradient:${colours[$i]}-white" -fill white -pointsize 36 -gravity center \
    -annotate 0 "Pack $i" "PNG32:$root/shop/package_banner/$uid.png"
  convert -size 96x96 xc:none -fill "${colours[$i]}" -draw "circle 48,48 48,8" \
    "PNG32:$root/shop/package_icon/${uid}_icons/category_icon.png"
done
convert -size 1200x300 "gradient:#3b2f63-#e85d75" -fill white -pointsize 64 -gravity center \
  -annotate 0 "Summer packs" "PNG32:$root/banners/summer.png"
convert -size 1200x300 "gradient:#23405c-#4cb5ae" -fill white -pointsize 64 -gravity center \
  -annotate 0 "New frames" "PNG32:$root/banners/frames.png"
exec python3 - "$root" "$port" <<'PY'
import http.server, json, os, sys, urllib.parse
root, port = sys.argv[1], int(sys.argv[2])
# Bound first: the answers name the port the server holds.
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), http.server.BaseHTTPRequestHandler)
port = server.server_address[1]
base = f"http://127.0.0.1:{port}/"
kinds = ["has_frame", "has_clipart", "has_mask"]
def item(i):
    uid = f"pack_{i}"
    return {"data": {"shop_item_uid": uid, "name": f"Pack {i}", "name_prefix": uid,
                     "description": f"Pack number {i} for your photos.", "mini_description": "Photo pack",
                     "props_json": json.dumps({kinds[i % 3]: True}), "preview_type": "image",
                     "preview_size": "large", "preview_count": 1,
                     "banner_url": f"{base}shop/package_banner/{uid}.png"},
            "tags": ["summer"] if i % 2 else ["winter"]}
items = [item(i) for i in range(12)]
def ok(**members):
    return dict(status="success", **members)
def answer(path, query):
    kind = query.get("type", [""])[0]
    if path == "/settings":
        return ok(api={"base_url": base, "retry_url": base, "notification_url": base, "upload_url": base},
                  promote_shop_items_in_social=True, promoting_shop_items_uids=["pack_9", "pack_3", "pack_6"])
    if path == "/shop/items.json":
        return ok(response=items)
    if path == "/shop/cards.json" and kind == "hot":
        return ok(response=[{"id": "h1", "title": "Hot this week",
                             "data": [{"content": [f"pack_{i}" for i in range(11, -1, -1)]}]},
                            {"id": "h2", "title": "Fresh masks", "data": [{"content": ["pack_2", "pack_5", "pack_8"]}]}])
    if path == "/shop/cards.json":
        return ok(response=[{"id": "c1", "title": "Frames", "action": "quorbel://shop?show=frames"},
                            {"id": "c2", "title": "Masks", "action": "masks"}])
    if path.startswith("/shop/show/"):
        return ok(response=items[0::3])
    if path == "/shop/categories":
        return ok(data=[{"name": "Frames", "localName": "Frames", "image": f"{base}shop/package_banner/pack_0.png"},
                        {"name": "Stickers", "localName": "Stickers", "image": f"{base}shop/package_banner/pack_1.png"},
                        {"name": "Masks", "localName": "Masks", "image": f"{base}shop/package_banner/pack_2.png"}])
    if path == "/shop/bundles.json":
        return ok(response=[{"id": "b1", "bundle_uid": "spring", "name": "Spring Bundle", "price": 1.99,
                             "photo": f"{base}shop/package_banner/pack_4.png"},
                            {"id": "b2", "bundle_uid": "gift", "name": "Gift Bundle", "price": 0,
                             "photo": f"{base}shop/package_banner/pack_7.png"}])
    if path == "/shop/bundles/b1.json":
        return ok(response={"id": "b1", "bundle_uid": "spring", "name": "Spring Bundle",
                            "description": "Three packs for the season.", "shop_items": items[3:6]})
    if path == "/apps.json":
        return ok(response=[{"id": "n1", "data": {"action": "quorbel://shop?id=pack_1",
                                                  "image_url": f"{base}banners/summer.png"}},
                            {"id": "n2", "data": {"action": "pack_0", "image_url": f"{base}banners/frames.png"}}])
    if path == "/shop/search.json":
        q = query.get("q", [None])[0]
        if kind == "featured":
            return ok(apps=items[6:10])
        return ok(apps=[i for i in items if q and q.lower() in i["data"]["name"].lower()])
    if path.startswith("/shop/items/"):
        uid = path[len("/shop/items/"):-len(".json")]
        return ok(response=next((i for i in items if i["data"]["shop_item_uid"] == uid), None))
    return None
class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)
    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        body = answer(url.path, urllib.parse.parse_qs(url.query, keep_blank_values=True))
        if body is None:
            return super().do_GET()
        data = json.dumps(body).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
server.RequestHandlerClass = Handler
print(port, flush=True)
server.serve_forever()
PY
