"""What the kill harness and the soak share: a loopback probe target and the settings that point the game at it.

The game's win path asks for the network (the connectivity probe) and waits on it when it is missing, so an
autoplay run needs a probe that answers. It answers from this process, on 127.0.0.1 only.
"""
import http.server
import json
import os
import threading


class _Probe(http.server.BaseHTTPRequestHandler):
    def do_GET(self):  # noqa: N802 (the handler's own name)
        ok = self.server.answers_ok()
        body = b"ok" if ok else b"down"
        self.send_response(200 if ok else 503)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class _QuietServer(http.server.ThreadingHTTPServer):
    def __init__(self, address, handler, flaky):
        super().__init__(address, handler)
        self.flaky = flaky
        self.requests = 0
        self.failed = 0
        self._lock = threading.Lock()

    def answers_ok(self):
        with self._lock:
            n = self.requests
            self.requests += 1
            # Flaky: of every 12 probes in a row the last 4 fail, so the game keeps losing the connection for a
            # few probes and getting it back. Counted, not timed, so a run stays its seed's.
            ok = not self.flaky or n % 12 < 8
            if not ok:
                self.failed += 1
            return ok

    def handle_error(self, request, client_address):
        # A game killed mid-probe resets its connection; that is the harness working, not a fault.
        pass


def start_probe_server(flaky=False):
    """Starts the probe target on a free loopback port; returns the server (shut it down with .shutdown()).

    A flaky one answers 503 to a third of the probes, in runs of four."""
    server = _QuietServer(("127.0.0.1", 0), _Probe, flaky)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def write_settings(path, server):
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"network": {"probeUrl": "http://127.0.0.1:%d/" % server.server_address[1],
                               "timeoutSeconds": 2}}, f)


def game_env(extra=None):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    env.update(extra or {})
    return env


def default_binary(here):
    for build in ("build/release", "build/debug", "build"):
        candidate = os.path.join(here, "..", build, "inkshield")
        if os.path.exists(candidate):
            return os.path.normpath(candidate)
    return "inkshield"
