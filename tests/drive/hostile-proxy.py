#!/usr/bin/env python3
"""A proxy in front of the community fake that turns hostile on a schedule,
for the seeded monkey (tests/drive/monkey.py) and for replaying what it met:

    tests/drive/hostile-proxy.py UPSTREAM [--seed N] [--period SECONDS] [--log FILE]

It listens on a port of 127.0.0.1 that it binds itself and holds, prints its
base address (http://127.0.0.1:PORT/) as its first line, and forwards every
request to UPSTREAM (the fake's base). Every PERIOD seconds (30) it takes the
next mode of a round the seed shuffles (the first is always "pass"):

  pass       answers as the fake does
  500        every request fails with 500
  stall      every request is held unanswered until the mode changes
  drop       the request reaches the fake, the connection then closes unanswered
  malformed  JSON answers are cut off halfway
  deep       JSON answers become 200,000 nested arrays
  huge       JSON answers become one of 16 MB
  corrupt    pictures become bytes that only begin like a picture
  empty      pictures become zero bytes
  redirect   every request is sent on to itself again, without end
  html       every answer is an HTML page with status 200

Each request is written to the log (or stderr) with the time, the mode, the
method, the path and what it was answered; as each mode ends (and at the
end), a line "hostile proxy: mode M met N requests: FOLDER COUNT ..." tells
what it reached. It ends on SIGTERM or SIGINT.
"""
import argparse
import http.client
import json
import random
import signal
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MODES = ["pass", "500", "stall", "drop", "malformed", "deep", "huge", "corrupt", "empty", "redirect", "html"]
JSON_MODES = {"malformed", "deep", "huge"}
PICTURE_MODES = {"corrupt", "empty"}
HOP_BY_HOP = {"connection", "keep-alive", "proxy-connection", "transfer-encoding", "te", "trailer", "upgrade",
              "content-length", "content-encoding"}


class Schedule:
    """The round of modes and which one holds now."""

    def __init__(self, seed, period):
        rest = MODES[1:]
        random.Random(seed).shuffle(rest)
        self.modes = ["pass"] + rest
        self.period = period
        self.started = time.monotonic()
        self.changed = threading.Condition()
        self.stopping = False

    def index(self):
        return int((time.monotonic() - self.started) // self.period)

    def mode(self):
        return self.modes[self.index() % len(self.modes)]

    def hold_while(self, index):
        """Holds a stalled request until the mode it came in ends."""
        end = self.started + (index + 1) * self.period
        with self.changed:
            while not self.stopping and time.monotonic() < end:
                self.changed.wait(end - time.monotonic())


def is_json(headers, body):
    kind = headers.get("Content-Type", "")
    return "json" in kind or body[:1] in (b"{", b"[")


def is_picture(headers, path):
    return headers.get("Content-Type", "").startswith("image/") or path.lower().split("?")[0].endswith(
        (".png", ".jpg", ".jpeg", ".gif", ".webp"))


def handler_for(upstream, schedule, log):
    target = urllib.parse.urlsplit(upstream)
    lock = threading.Lock()

    # What each round's mode met, told when the mode changes: how many
    # requests, by the first folder of their path (home, photos, users,
    # search ...), so that a reader sees which pages each failure reached.
    met = {"index": None, "counts": {}}

    def tell_met():
        if met["index"] is None:
            return
        mode = schedule.modes[met["index"] % len(schedule.modes)]
        folders = " ".join(f"{name} {count}" for name, count in sorted(met["counts"].items()))
        log.write(f"hostile proxy: mode {mode} met {sum(met['counts'].values())} requests: {folders}\n")

    def note(mode, method, path, answer):
        with lock:
            index = schedule.index()
            if index != met["index"]:
                tell_met()
                met["index"], met["counts"] = index, {}
            folder = urllib.parse.urlsplit(path).path.strip("/").split("/")[0] or "/"
            met["counts"][folder] = met["counts"].get(folder, 0) + 1
            log.write(f"{time.monotonic() - schedule.started:8.1f} {mode:9} {method} {path} -> {answer}\n")
            log.flush()

    def tell_met_at_end():
        with lock:
            tell_met()
            log.flush()

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *_):
            pass

        def _answer(self, status, body, kind, extra=()):
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            for name, value in extra:
                self.send_header(name, value)
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)

        def _forward(self, body):
            connection = http.client.HTTPConnection(target.hostname, target.port, timeout=60)
            prefix = target.path.rstrip("/")
            headers = {k: v for k, v in self.headers.items() if k.lower() not in HOP_BY_HOP and k.lower() != "host"}
            # The fake answers with addresses of the host it was asked by:
            # the proxy's own, so that what the program asks next (the
            # settings' API base, each picture) comes through here too.
            headers["Host"] = self.headers.get("Host") or target.netloc
            connection.request(self.command, prefix + self.path, body=body, headers=headers)
            answer = connection.getresponse()
            data = answer.read()
            kept = [(k, v) for k, v in answer.getheaders() if k.lower() not in HOP_BY_HOP]
            connection.close()
            return answer.status, kept, data

        def _handle(self):
            index = schedule.index()
            mode = schedule.modes[index % len(schedule.modes)]
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length else None
            if mode == "500":
                self._answer(500, b'{"status":"error","message":"Internal error"}', "application/json")
                return note(mode, self.command, self.path, 500)
            if mode == "stall":
                schedule.hold_while(index)
                self.close_connection = True
                return note(mode, self.command, self.path, "held, closed")
            if mode == "redirect":
                self._answer(302, b"", "text/plain", [("Location", self.path)])
                return note(mode, self.command, self.path, 302)
            if mode == "html":
                page = b"<html><head><title>Unavailable</title></head><body><h1>Unavailable</h1></body></html>"
                self._answer(200, page, "text/html; charset=utf-8")
                return note(mode, self.command, self.path, "200 html")
            try:
                status, headers, data = self._forward(body)
            except OSError as error:
                self._answer(502, b"", "text/plain")
                return note(mode, self.command, self.path, f"502 ({error})")
            if mode == "drop":
                self.close_connection = True
                return note(mode, self.command, self.path, f"{status} dropped")
            kind = dict(headers).get("Content-Type", "application/octet-stream")
            picture = is_picture(dict(headers), self.path)
            if mode in JSON_MODES and not picture and is_json(dict(headers), data):
                if mode == "malformed":
                    data = data[: max(1, len(data) // 2)]
                elif mode == "deep":
                    data = b"[" * 200000 + b"]" * 200000
                else:
                    data = json.dumps({"status": "success", "padding": "x" * (16 << 20)}).encode()
                kind = "application/json"
            elif mode in PICTURE_MODES and picture:
                if mode == "empty":
                    data = b""
                else:
                    head = b"\x89PNG\r\n\x1a\n" if kind.endswith("png") else b"\xff\xd8\xff\xe0"
                    data = head + random.Random(len(self.path)).randbytes(max(64, len(data) // 3))
            kept = [(k, v) for k, v in headers if k.lower() != "content-type"]
            self._answer(status, data, kind, kept)
            note(mode, self.command, self.path, f"{status} {len(data)} bytes")

        do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = do_PATCH = _handle

        def handle_one_request(self):
            try:
                super().handle_one_request()
            except (BrokenPipeError, ConnectionResetError):
                self.close_connection = True

    Handler.tell_met = staticmethod(tell_met_at_end)
    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("upstream")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--period", type=float, default=30.0)
    parser.add_argument("--log")
    options = parser.parse_args()
    log = open(options.log, "a", encoding="utf-8") if options.log else sys.stderr
    schedule = Schedule(options.seed, options.period)
    handler = handler_for(options.upstream, schedule, log)
    server = ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    log.write(f"hostile proxy: seed {options.seed}, every {options.period:g} s: {' '.join(schedule.modes)}\n")
    log.flush()

    def stop(*_):
        handler.tell_met()
        with schedule.changed:
            schedule.stopping = True
            schedule.changed.notify_all()
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
