"""An RFC 3161 time-stamping server on 127.0.0.1 for the tests: each POSTed
request is answered by openssl ts -reply with the settings given.

    python3 time-stamp-server.py <tsa.cnf> <port file>

It listens on a free port, writes that port into <port file>, and serves until
it is ended (SIGTERM)."""
import http.server
import subprocess
import sys
import tempfile
from pathlib import Path

settings, port_file = sys.argv[1], sys.argv[2]


class TimeStamper(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        with tempfile.TemporaryDirectory() as work:
            Path(work, "query.tsq").write_bytes(query)
            made = subprocess.run(
                ["openssl", "ts", "-reply", "-config", settings, "-queryfile", f"{work}/query.tsq",
                 "-out", f"{work}/reply.tsr"], capture_output=True)
            reply = Path(work, "reply.tsr").read_bytes() if made.returncode == 0 else b""
        if not reply:
            sys.stderr.write(made.stderr.decode(errors="replace"))
            self.send_error(500)
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)


server = http.server.HTTPServer(("127.0.0.1", 0), TimeStamper)
Path(port_file).write_text(str(server.server_address[1]))
server.serve_forever()
