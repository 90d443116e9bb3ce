#!/usr/bin/env python3
"""Serves the built web page on 127.0.0.1, each file compressed as the build left it beside the
file (FILE.br, FILE.gz) when the browser takes that encoding, with the file's own type.

    scripts/web-server.py DIRECTORY [PORT]      (port 0, the default, takes a free one)

It prints "serving DIRECTORY on port N" once it listens. Every answer asks the browser to check
again before it uses a copy (the files keep their names from build to build; the page's service
worker keeps the copies that play offline), and a copy the browser already has comes back as
304 Not Modified.
"""

import email.utils
import mimetypes
import os
import sys
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote, urlsplit

TYPES = {
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".svg": "image/svg+xml",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
}
# Best first: brotli is the smaller.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings of an Accept-Encoding header that it does not refuse (q=0)."""
    taken = set()
    for part in header.split(","):
        name, *params = [field.strip() for field in part.split(";")]
        weight = 1.0
        for param in params:
            key, _, value = param.partition("=")
            if key.strip().lower() == "q":
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        if name and weight > 0:
            taken.add(name.lower())
    return taken


class Handler(BaseHTTPRequestHandler):
    root = "."
    server_version = "quorvel-web"
    # Connections kept open: the page's files come over a few, not one each.
    protocol_version = "HTTP/1.1"
    # An answer's head and body go out as separate writes; with Nagle's algorithm the body's
    # last piece waits for the peer's delayed acknowledgement (40 ms on Linux) of the head.
    disable_nagle_algorithm = True

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def local_path(self):
        """The file the request names, or None for anything outside the folder."""
        path = unquote(urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        parts = [part for part in path.split("/") if part]
        if any(part in (".", "..") or "\\" in part for part in parts):
            return None
        return os.path.join(self.root, *parts)

    def answer(self, with_body):
        path = self.local_path()
        if path is None or not os.path.isfile(path):
            self.send_error(HTTPStatus.NOT_FOUND)
            return
        # What a client sees is the same resource, whichever encoding carries it.
        kind = TYPES.get(os.path.splitext(path)[1]) or mimetypes.guess_type(path)[0]
        send, encoding = path, None
        taken = accepted(self.headers.get("Accept-Encoding", ""))
        for name, suffix in ENCODINGS:
            if name in taken and os.path.isfile(path + suffix):
                send, encoding = path + suffix, name
                break
        modified = int(os.stat(path).st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if modified <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(HTTPStatus.NOT_MODIFIED)
                    self.send_common(modified, encoding)
                    self.end_headers()
                    return
            except (TypeError, ValueError):
                pass
        with open(send, "rb") as file:
            body = file.read()
        self.send_response(HTTPStatus.OK)
        self.send_header("Content-Type", kind or "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_common(modified, encoding)
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def send_common(self, modified, encoding):
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: web-server.py DIRECTORY [PORT]")
    Handler.root = os.path.abspath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    server = ThreadingHTTPServer(("127.0.0.1", port), Handler)
    print(f"serving {Handler.root} on port {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
