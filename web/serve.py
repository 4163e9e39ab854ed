#!/usr/bin/env python3
"""Serves the built page on this machine only (127.0.0.1), as a web server would: WebAssembly
with its own type, and every file gzip-compressed for a browser that accepts it (each compressed
once, kept until the file changes). Usage: serve.py SITE_FOLDER [PORT]"""

import functools
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
    ".png": "image/png",
}


class Compressed:
    """The gzip bytes of each file, by path, while its size and time stamp stay the same."""

    def __init__(self):
        self.lock = threading.Lock()
        self.kept = {}

    def get(self, path):
        stat = os.stat(path)
        key = (stat.st_size, stat.st_mtime_ns)
        with self.lock:
            found = self.kept.get(path)
            if found and found[0] == key:
                return found[1]
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), compresslevel=6, mtime=0)
        with self.lock:
            self.kept[path] = (key, body)
        return body


class Handler(http.server.SimpleHTTPRequestHandler):
    compressed = Compressed()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "Not here")
            return
        kind = TYPES.get(os.path.splitext(path)[1], "application/octet-stream")
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if accepts_gzip:
            body = self.compressed.get(path)
        else:
            with open(path, "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if accepts_gzip:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        # A rebuilt page is fetched again (the data packages keep their own cache in the browser).
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        if os.environ.get("VELMORA_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py SITE_FOLDER [PORT]")
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    handler = functools.partial(Handler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Velmora Bride is at http://127.0.0.1:{server.server_port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
