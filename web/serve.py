#!/usr/bin/env python3
"""The browser test's static server: a plain one (with byte ranges) that counts the bytes it
sends and that the test can steer through a few paths of its own:

    serve.py PORT DIR

  /__stats           what was sent since the last reset: {"bytes": N, "requests": [[path,
                     status, bytes], ...]} (bytes of the bodies, as they left the server)
  /__reset           clears that
  /__drop?match=S&after=N&times=K
                     the next K requests whose path holds S are cut after N bytes of the body
  /__offline?on=1    every other request is refused (the connection closed unanswered)
  /__root?dir=D      serves D from now on (a new version of the page)
A copy the browser holds (If-None-Match) is answered 304, as any real static server does.
"""
import http.server
import json
import os
import sys
import threading
import urllib.parse

lock = threading.Lock()
state = {"root": os.path.abspath(sys.argv[2]), "requests": [], "drops": [], "offline": False}


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".js": "text/javascript", ".webmanifest": "application/manifest+json",
                      ".gz": "application/octet-stream", ".ico": "image/x-icon"}

    def log_message(self, *args):
        pass

    def control(self, path, query):
        q = {k: v[0] for k, v in urllib.parse.parse_qs(query).items()}
        with lock:
            if path == "/__stats":
                body = {"bytes": sum(r[2] for r in state["requests"]), "requests": state["requests"]}
            elif path == "/__reset":
                state["requests"] = []
                body = {}
            elif path == "/__drop":
                state["drops"].append([q["match"], int(q.get("after", "0")), int(q.get("times", "1"))])
                body = {}
            elif path == "/__offline":
                state["offline"] = q.get("on") == "1"
                body = {}
            elif path == "/__root":
                state["root"] = os.path.abspath(q["dir"])
                body = {}
            else:
                body = None
        data = json.dumps(body).encode()
        self.send_response(200 if body is not None else 404)
        self.send_header("Content-Type", "application/json")
        self.send_header("Cache-Control", "no-store")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path.startswith("/__"):
            return self.control(url.path, url.query)
        with lock:
            offline = state["offline"]
            root = state["root"]
            cut = None
            for d in state["drops"]:
                if d[0] in url.path and d[2] > 0:
                    d[2] -= 1
                    cut = d[1]
                    break
        if offline:
            self.close_connection = True
            return
        path = os.path.join(root, urllib.parse.unquote(url.path).lstrip("/"))
        if url.path.endswith("/"):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(os.path.realpath(path)) or not os.path.realpath(path).startswith(root):
            self.send_error(404)
            self.record(url.path, 404, 0)
            return
        with open(path, "rb") as f:
            data = f.read()
        st = os.stat(path)
        etag = f'"{st.st_size:x}-{st.st_mtime_ns:x}"'
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.end_headers()
            self.record(url.path, 304, 0)
            return
        status, start = 200, 0
        ranged = self.headers.get("Range", "")
        if ranged.startswith("bytes=") and ranged[6:].split("-")[0].isdigit():
            start = min(int(ranged[6:].split("-")[0]), len(data))
            status = 206
        self.send_response(status)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(data) - start))
        self.send_header("Last-Modified", self.date_time_string(int(os.path.getmtime(path))))
        if status == 206:
            self.send_header("Content-Range", f"bytes {start}-{len(data) - 1}/{len(data)}")
        self.send_header("ETag", etag)
        self.send_header("Accept-Ranges", "bytes")
        self.end_headers()
        body = data[start:]
        if cut is not None:
            body = body[:cut]
            self.close_connection = True
        try:
            self.wfile.write(body)
            self.wfile.flush()
        finally:
            self.record(url.path, status, len(body))

    def record(self, path, status, sent):
        with lock:
            state["requests"].append([path, status, sent])


http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler).serve_forever()
