#!/usr/bin/env python3
"""A small HTTPS server on 127.0.0.1 for tests: prints its port, logs each request path.

Usage: https_server.py CERT KEY LOGFILE
Paths: /country/XX -> {"country": "XX"}; /nocountry -> {}; /text/... -> the rest as text;
/slow/S -> waits S seconds then answers; /status/N -> status N; /texts/NAME.xml -> a text
file whose "greeting" is NAME; anything else -> 404.
"""
import http.server
import json
import ssl
import sys
import threading
import time
import urllib.parse

CERT, KEY, LOG = sys.argv[1], sys.argv[2], sys.argv[3]
log_lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body, kind="application/json"):
        data = body.encode()
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        try:
            self.wfile.write(data)
        except OSError:
            pass

    def do_GET(self):
        with log_lock, open(LOG, "a") as f:
            f.write(self.path + "\n")
        path = urllib.parse.unquote(self.path)
        if path.startswith("/country/"):
            self.answer(200, json.dumps({"country": path[len("/country/"):]}))
        elif path == "/nocountry":
            self.answer(200, "{}")
        elif path.startswith("/text/"):
            self.answer(200, path[len("/text/"):], "text/plain")
        elif path.startswith("/slow/"):
            time.sleep(float(path[len("/slow/"):]))
            self.answer(200, json.dumps({"country": "US"}))
        elif path.startswith("/texts/") and path.endswith(".xml"):
            name = path[len("/texts/"):-len(".xml")]
            self.answer(200, '<LocalizationText><data><String key="greeting" text="%s"/></data>'
                             '</LocalizationText>' % name, "application/xml")
        elif path.startswith("/status/"):
            self.answer(int(path[len("/status/"):]), "status")
        else:
            self.answer(404, "not found")


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(CERT, KEY)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
