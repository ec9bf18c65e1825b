#!/usr/bin/python3
"""Serves the built page: each file precompressed beside it (NAME.gz) is sent compressed to a
browser that takes gzip, with the type of the file itself. A file whose name carries a digest of
its contents (NAME.<16 hex digits>.EXT) is kept by browsers for a year; every other file (the
page, its worker) is asked for again on each visit, answered with 304 while it is unchanged.
Every answer carries the page's security headers; no folder is ever listed.

    serve.py FOLDER HOST PORT        serve FOLDER at http://HOST:PORT/
    serve.py --policy FILE.html      print the policy of the page's meta tag for FILE.html"""
import argparse
import base64
import email.utils
import functools
import hashlib
import html
import http
import http.server
import os
import re
import sys

TYPES = {'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
         '.data': 'application/octet-stream', '.js': 'text/javascript',
         '.scenario': 'text/plain; charset=utf-8'}
DIGESTED = re.compile(r'\.[0-9a-f]{16}\.[^/.]+$')
LASTING = 'public, max-age=31536000, immutable'

INLINE_SCRIPT = re.compile(r'<script(?![^>]*\ssrc=)[^>]*>(.*?)</script>', re.S | re.I)
INLINE_STYLE = re.compile(r'<style[^>]*>(.*?)</style>', re.S | re.I)
HANDLER = re.compile(r'\son[a-z]+="([^"]*)"', re.I)


def digest(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def policy(page, header=True):
    """The Content-Security-Policy of a page: its own files, the program's compilation
    ('wasm-unsafe-eval'), its service worker, and only the inline scripts, styles and event
    handlers it has (by their digests). frame-ancestors works only as a header."""
    scripts = [digest(s) for s in INLINE_SCRIPT.findall(page)]
    handlers = [digest(html.unescape(h)) for h in HANDLER.findall(page)]
    styles = [digest(s) for s in INLINE_STYLE.findall(page)]
    script = ["'self'", "'wasm-unsafe-eval'"] + scripts + (["'unsafe-hashes'"] + handlers
                                                           if handlers else [])
    rules = ["default-src 'self'", 'script-src ' + ' '.join(script),
             'style-src ' + ' '.join(["'self'"] + styles), "img-src 'self' blob: data:",
             "connect-src 'self'", "worker-src 'self'", "manifest-src 'self'",
             "object-src 'none'", "base-uri 'none'", "form-action 'none'"]
    if header:
        rules.append("frame-ancestors 'none'")
    return '; '.join(rules)


class Handler(http.server.SimpleHTTPRequestHandler):
    page, lasting = None, False  # what the answer under way is: a page (its policy), a lasting file
    # A request too broken to name its version is still answered with a status line and headers
    # (HTTP/0.9's bare body would read as an empty reply).
    default_request_version = 'HTTP/1.0'
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    policies = {}  # by page file: (its modification time and size, the policy)

    def page_policy(self, file):
        """The policy of the page at `file`, read again whenever the page changes."""
        try:
            stat = os.stat(file)
            key = (stat.st_mtime_ns, stat.st_size)
            if self.policies.get(file, (None,))[0] != key:
                with open(file, encoding='utf-8', errors='replace') as f:
                    self.policies[file] = (key, policy(f.read()))
            return self.policies[file][1]
        except OSError:
            return None

    def parse_request(self):
        # One connection carries many requests: nothing of the last one's answer stays.
        self.page, self.lasting = None, False
        return super().parse_request()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split('?')[0].endswith('/'):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path):
            self.send_error(http.HTTPStatus.NOT_FOUND, 'File not found')
            return None
        packed = path + '.gz'
        compressed = os.path.isfile(packed)
        takes = compressed and 'gzip' in self.headers.get('Accept-Encoding', '')
        sent = packed if takes else path
        try:
            f = open(sent, 'rb')
        except OSError:
            self.send_error(http.HTTPStatus.NOT_FOUND, 'File not found')
            return None
        stat = os.fstat(f.fileno())
        modified = int(os.stat(path).st_mtime)
        tag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, '-gz' if takes else '')
        if path.endswith('.html'):
            self.page = path
        self.lasting = bool(DIGESTED.search(os.path.basename(path)))
        if self.unchanged(tag, modified):
            f.close()
            self.send_response(http.HTTPStatus.NOT_MODIFIED)
            self.send_header('ETag', tag)
            if compressed:
                self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            return None
        self.send_response(http.HTTPStatus.OK)
        self.send_header('Content-Type', self.guess_type(path))
        if takes:
            self.send_header('Content-Encoding', 'gzip')
        if compressed:
            self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(stat.st_size))
        self.send_header('Last-Modified', self.date_time_string(modified))
        self.send_header('ETag', tag)
        self.end_headers()
        return f

    def unchanged(self, tag, modified):
        """Whether the request's validators say the browser holds this very file."""
        match = self.headers.get('If-None-Match')
        if match is not None:
            tags = [t.strip().removeprefix('W/') for t in match.split(',')]
            return '*' in tags or tag in tags
        since = self.headers.get('If-Modified-Since')
        if since is None:
            return False
        try:
            when = email.utils.parsedate_to_datetime(since)
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return when is not None and int(when.timestamp()) >= modified

    def list_directory(self, path):
        self.send_error(http.HTTPStatus.NOT_FOUND, 'File not found')
        return None

    def end_headers(self):
        # Also for the answers to requests too broken to have a path (their error pages).
        found = self.page and self.page_policy(self.page)
        self.send_header('Content-Security-Policy', found or policy('', header=True))
        self.send_header('X-Content-Type-Options', 'nosniff')
        self.send_header('Referrer-Policy', 'no-referrer')
        self.send_header('X-Frame-Options', 'DENY')  # for browsers older than frame-ancestors
        self.send_header('Cache-Control',
                         LASTING if self.lasting else 'no-cache')
        super().end_headers()


def server(folder, host, port, quiet=False):
    handler = functools.partial(Handler, directory=folder)
    if quiet:
        handler.func.log_message = lambda *args: None
    return http.server.ThreadingHTTPServer((host, port), handler)


def main():
    parser = argparse.ArgumentParser(
        description='Serves the built web page (scripts/web.sh --serve runs it).')
    parser.add_argument('--policy', metavar='FILE',
                        help="print the Content-Security-Policy of the page's meta tag and exit")
    parser.add_argument('folder', nargs='?', help='the built page, build/web')
    parser.add_argument('host', nargs='?', help='the address to listen on, e.g. 127.0.0.1')
    parser.add_argument('port', nargs='?', type=int, help='the port, e.g. 8080')
    args = parser.parse_args()
    if args.policy:
        with open(args.policy, encoding='utf-8') as f:
            print(policy(f.read(), header=False))
        return
    if args.port is None:
        parser.error('needs FOLDER HOST PORT')
    server(args.folder, args.host, args.port).serve_forever()


if __name__ == '__main__':
    main()
