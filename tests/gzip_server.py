"""A static web server on 127.0.0.1 that sends every file gzipped to a client
that accepts it, as a real host does: python3's http.server sends no
compression, which would judge the page on its raw BMP bytes. Prints
http.server's first line ("Serving HTTP on 127.0.0.1 port N ..."), which
web_browser.serve reads the port from.

Usage: gzip_server.py DIR"""
import functools
import gzip
import http.server
import os
import sys


class GzipHandler(http.server.SimpleHTTPRequestHandler):
    # Each file compressed once, as a host keeps its compressed copies.
    compressed = {}

    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        status = os.stat(path)
        key = (path, status.st_mtime_ns, status.st_size)
        if key not in self.compressed:
            with open(path, "rb") as file:
                self.compressed[key] = gzip.compress(file.read(), 9)
        body = self.compressed[key]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(status.st_mtime)))
        self.end_headers()
        return _Body(body)


class _Body:
    """What send_head returns: copied to the client by do_GET, dropped by do_HEAD."""

    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    # Compressed before the first request, so that no visit waits for it.
    directory = os.path.abspath(sys.argv[1])
    for root, _, files in os.walk(directory):
        for name in files:
            path = os.path.join(root, name)
            status = os.stat(path)
            with open(path, "rb") as file:
                GzipHandler.compressed[(path, status.st_mtime_ns, status.st_size)] = \
                    gzip.compress(file.read(), 9)
    handler = functools.partial(GzipHandler, directory=directory)
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        port = server.server_address[1]
        print(f"Serving HTTP on 127.0.0.1 port {port} (http://127.0.0.1:{port}/) ...", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
