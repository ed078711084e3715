#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1 with the content types the page needs.

Prints one line with the address once it listens. Port 0 takes any free port.
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # Named here, not left to the system's type table: a browser compiles wasm as it streams in
    # only when it is served as application/wasm.
    extensions_map = {
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".json": "application/json",
        "": "application/octet-stream",
    }

    def end_headers(self):
        # Every visit asks whether a file changed; the service worker does the caching.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    arguments = parser.parse_args()
    handler = functools.partial(Handler, directory=arguments.folder)
    server = http.server.ThreadingHTTPServer((arguments.bind, arguments.port), handler)
    server.verbose = not arguments.quiet
    host, port = server.server_address[:2]
    print(f"serving {arguments.folder} at http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
