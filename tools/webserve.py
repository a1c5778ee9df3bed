#!/usr/bin/env python3
"""Serves the browser game's site folder and nothing else, as a real server should: the right
content types, the precompressed .br or .gz copy when the browser takes it, hashed names kept
for a year (immutable), the page and the service worker checked again at every visit.

  webserve.py SITE_DIR [--host ADDR] [--port N]
"""
import argparse
import http.server
import os
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm", ".pack": "application/octet-stream",
    ".webmanifest": "application/manifest+json", ".png": "image/png", ".json": "application/json",
}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+\Z")


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = "."
    protocol_version = "HTTP/1.1"
    server_version = "Pelindra"
    sys_version = ""

    def log_message(self, fmt, *args):
        if os.environ.get("PELINDRA_SERVE_LOG"):
            sys.stderr.write("webserve: %s\n" % (fmt % args))

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def answer(self, body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        name = "index.html" if path == "/" else path.lstrip("/")
        # Only the files the site holds, by their own names: no folders, no way out of it.
        ext = os.path.splitext(name)[1]
        if "/" in name or name.startswith(".") or ext not in TYPES or not os.path.isfile(
                os.path.join(self.site, name)):
            self.send_error(404, "Not Found")
            return
        file, encoding = os.path.join(self.site, name), None
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        for enc, suffix in (("br", ".br"), ("gzip", ".gz")):
            if enc in accepted and os.path.isfile(file + suffix):
                file, encoding = file + suffix, enc
                break
        with open(file, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES[ext])
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if HASHED.search(name):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if body:
            self.wfile.write(data)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8080)
    a = ap.parse_args()
    SiteHandler.site = os.path.abspath(a.site)
    server = http.server.ThreadingHTTPServer((a.host, a.port), SiteHandler)
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
