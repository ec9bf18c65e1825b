#!/usr/bin/python3
"""Serves the built page: each file precompressed beside it (NAME.gz) is sent compressed to a
browser that takes gzip, with the type of the file itself; the page and its worker are asked
for again on each visit, so a new version is seen at once.

    serve.py FOLDER HOST PORT"""
import functools
import http.server
import os
import sys

TYPES = {'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
         '.data': 'application/octet-stream', '.js': 'text/javascript',
         '.scenario': 'text/plain; charset=utf-8'}
FRESH = ('/', '/index.html', '/sw.js', '/manifest.webmanifest')


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        packed = path + '.gz'
        takes = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not (takes and os.path.isfile(packed) and os.path.isfile(path)):
            return super().send_head()
        f = open(packed, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Last-Modified', self.date_time_string(int(os.stat(path).st_mtime)))
        self.end_headers()
        return f

    def end_headers(self):
        if self.path.split('?')[0] in FRESH:
            self.send_header('Cache-Control', 'no-cache')
        super().end_headers()


def server(folder, host, port, quiet=False):
    handler = functools.partial(Handler, directory=folder)
    if quiet:
        handler.func.log_message = lambda *args: None
    return http.server.ThreadingHTTPServer((host, port), handler)


if __name__ == '__main__':
    folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    server(folder, host, port).serve_forever()
