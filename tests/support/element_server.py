#!/usr/bin/env python3
"""A small HTTP(S) server on 127.0.0.1 for the download tests.

Prints the port it listens on, then serves until killed:
  /files/NAME      the file NAME from the served folder
  /cut/NAME        announces the file's whole length, sends half, hangs up
  /html            a web page with status 200
  /empty           status 200 and no body
  /status/CODE     that status with a short page
  /loop            a redirect to itself
  /moved/URL       a redirect to URL
  /hang            reads the request and never answers
Usage: element_server.py FOLDER [CERT KEY]
"""
import http.server
import os
import ssl
import sys
import threading
import time


class Handler(http.server.BaseHTTPRequestHandler):
    folder = "."

    def log_message(self, *args):
        pass

    def send_body(self, code, body, kind="text/plain", length=None):
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def read_file(self, name):
        path = os.path.join(self.folder, os.path.basename(name))
        with open(path, "rb") as f:
            return f.read()

    def do_GET(self):
        parts = self.path.split("/", 2)[1:]
        head = parts[0] if parts else ""
        rest = parts[1] if len(parts) > 1 else ""
        try:
            if head == "files":
                self.send_body(200, self.read_file(rest))
            elif head == "cut":
                body = self.read_file(rest)
                self.send_body(200, body[: len(body) // 2], length=len(body))
                self.close_connection = True
            elif head == "html":
                self.send_body(200, b"<!DOCTYPE html>\n<html><body><p>Service unavailable</p></body></html>\n",
                               "text/html")
            elif head == "empty":
                self.send_body(200, b"")
            elif head == "status":
                self.send_body(int(rest), b"<html><body>error</body></html>", "text/html")
            elif head == "loop":
                self.send_response(302)
                self.send_header("Location", "/loop")
                self.send_header("Content-Length", "0")
                self.end_headers()
            elif head == "moved":
                self.send_response(302)
                self.send_header("Location", rest)
                self.send_header("Content-Length", "0")
                self.end_headers()
            elif head == "hang":
                while True:
                    time.sleep(1)
            else:
                self.send_body(404, b"no such path")
        except (BrokenPipeError, ConnectionResetError):
            pass
        except OSError:
            self.send_body(404, b"no such file")


def main():
    Handler.folder = sys.argv[1]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if len(sys.argv) > 3:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    # Ends when the test closes our standard input or kills us.
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
