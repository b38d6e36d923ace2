#!/usr/bin/python3
"""Runs a command beside the internet peers the HTTP and FTP tests talk to,
all on 127.0.0.1 on free ports, and stops them when the command ends.

    internet_peers.py COMMAND [ARGS...]

The command finds them through the environment: QZ_HTTP_PORT (the HTTP
server), QZ_PROXY_PORT (a logging proxy), QZ_DEAD_PORT (nothing listens),
QZ_HTTPS_PORT (the same server over TLS, with the self-signed certificate
kept beside this file), QZ_FTP_PORT (the FTP server: anonymous reads, user
"writer" with password "secret" may write), QZ_FTP_ROOT (the FTP server's folder) and QZ_PEER_LOG
(every request the peers saw, one line each). Paths are given as Wine sees
them (Z:/...)."""

import base64
import logging
import http.client
import http.server
import os
import shutil
import socket
import socketserver
import ssl
import subprocess
import sys
import tempfile
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import ThreadedFTPServer

work = tempfile.mkdtemp(prefix="qz-peers-")
log_path = os.path.join(work, "requests.log")
log_lock = threading.Lock()


def log(line):
    with log_lock, open(log_path, "a") as f:
        f.write(line + "\n")


def pattern(size):
    return bytes(i % 251 for i in range(size))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    # Every answer closes its connection: Wine's pool of kept connections
    # does not tell a proxy's from the server's.
    def answer(self, status, body=b"", length=None, headers=()):
        self.send_response(status)
        self.send_header("Connection", "close")
        self.close_connection = True
        self.send_header("Content-Length", str(len(body) if length is None else length))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def do_POST(self):
        self.do_GET()

    def do_GET(self):
        sent = self.body() if self.command == "POST" else b""
        log("%s %s UA=%s" % (self.command, self.path, self.headers.get("User-Agent")))
        path, _, query = self.path.partition("?")
        if path == "/echo":
            return self.answer(200, sent if self.command == "POST" else query.encode())
        if path in ("/400", "/403", "/404", "/405", "/500", "/503"):
            return self.answer(int(path[1:]), b"status")
        if path.startswith("/file"):
            return self.answer(200, pattern(int(path[5:])))
        if path == "/nolength":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(pattern(3000))
            self.close_connection = True
            return
        if path == "/big":
            return self.answer(200, b"", length=3000000000)
        if path == "/short":
            self.answer(200, pattern(4000), length=10000)
            self.close_connection = True
            return
        if path == "/auth":
            expected = "Basic " + base64.b64encode(b"u:p").decode()
            if self.headers.get("Authorization") == expected:
                return self.answer(200, b"welcome")
            return self.answer(401, b"login", headers=[("WWW-Authenticate", 'Basic realm="qz"')])
        if path == "/slow":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.close_connection = True
            self.send_header("Content-Length", str(65536))
            self.end_headers()
            for piece in range(16):
                self.wfile.write(pattern(4096))
                self.wfile.flush()
                time.sleep(0.25)
            return
        if path == "/endless":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            block = pattern(65536)
            try:
                while True:
                    self.wfile.write(block)
            except OSError:
                pass
            self.close_connection = True
            return
        if path == "/silent":
            time.sleep(30)
            self.close_connection = True
            return
        if path == "/proxy.pac":
            script = ("function FindProxyForURL(url, host) { return \"PROXY 127.0.0.1:%s; "
                      "PROXY 127.0.0.1:%s; DIRECT\"; }" % (os.environ["QZ_DEAD_PORT"],
                                                          os.environ["QZ_PROXY_PORT"]))
            return self.answer(200, script.encode(),
                               headers=[("Content-Type", "application/x-ns-proxy-autoconfig")])
        return self.answer(404, b"unknown")


class ProxyHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        log("PROXY %s %s" % (self.command, self.path))
        target = self.path.split("://", 1)[-1]
        hostport, _, rest = target.partition("/")
        host, _, port = hostport.partition(":")
        upstream = http.client.HTTPConnection(host, int(port or 80), timeout=10)
        length = int(self.headers.get("Content-Length") or 0)
        upstream.request(self.command, "/" + rest, body=self.rfile.read(length) if length else None,
                         headers={k: v for k, v in self.headers.items()
                                  if k.lower() not in ("proxy-connection", "connection")})
        reply = upstream.getresponse()
        data = reply.read()
        self.send_response(reply.status)
        for name, value in reply.getheaders():
            if name.lower() not in ("content-length", "connection", "transfer-encoding"):
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_POST = do_GET


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def ftp_server():
    verbose = bool(os.environ.get("QZ_PEERS_VERBOSE"))
    logging.getLogger("pyftpdlib").addHandler(logging.StreamHandler() if verbose else logging.NullHandler())
    logging.getLogger("pyftpdlib").setLevel(logging.DEBUG if verbose else logging.WARNING)
    root = os.path.join(work, "ftp")
    os.makedirs(os.path.join(root, "pub", "sub"))
    with open(os.path.join(root, "file20000.bin"), "wb") as f:
        f.write(pattern(20000))
    with open(os.path.join(root, "pub", "sub", "x.bin"), "wb") as f:
        f.write(pattern(700))
    with open(os.path.join(root, "slow.bin"), "wb") as f:
        f.write(pattern(131072))
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(root)
    authorizer.add_user("writer", "secret", root, perm="elradfmwMT")
    dtp = ThrottledDTPHandler
    dtp.write_limit = 32768
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.dtp_handler = dtp
    handler.passive_ports = None
    handler.permit_foreign_addresses = False
    server = ThreadedFTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, kwargs={"handle_exit": False}, daemon=True).start()
    return server.address[1], root


def wine_path(path):
    return "Z:" + path


def main():
    dead = free_port()
    os.environ["QZ_DEAD_PORT"] = str(dead)
    proxy_port = serve(Server(("127.0.0.1", 0), ProxyHandler))
    os.environ["QZ_PROXY_PORT"] = str(proxy_port)
    http_port = serve(Server(("127.0.0.1", 0), Handler))
    secure = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    here = os.path.dirname(os.path.abspath(__file__))
    context.load_cert_chain(os.path.join(here, "selfsigned.crt"), os.path.join(here, "selfsigned.key"))
    secure.socket = context.wrap_socket(secure.socket, server_side=True)
    https_port = serve(secure)
    ftp_port, ftp_root = ftp_server()
    env = dict(os.environ)
    for name in list(env):
        if name.lower() in ("http_proxy", "https_proxy", "ftp_proxy", "all_proxy", "no_proxy"):
            del env[name]
    env.update(QZ_HTTP_PORT=str(http_port), QZ_HTTPS_PORT=str(https_port), QZ_FTP_PORT=str(ftp_port), QZ_FTP_ROOT=wine_path(ftp_root),
               QZ_PEER_LOG=wine_path(log_path))
    open(log_path, "w").close()
    child = subprocess.Popen(sys.argv[1:], env=env)
    try:
        code = child.wait()
    finally:
        if child.poll() is None:
            child.kill()
            child.wait()
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(code)


if __name__ == "__main__":
    main()
