#!/usr/bin/env python3
"""Records the demo service's answers as the fuzzers' seeds.

Usage: fuzz/record_seeds.py [path/to/velmora-devserver]   (default build/velmora-devserver)

Starts the demo service on a free port, signs in as a demo user, calls the
operations the readers know and writes each answer to
fuzz/corpus/read_answer/<operation> ("<operation>\\n<body>") and
fuzz/corpus/handle_answer/<operation> ("<status>\\n<body>"), the refusals too.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.error
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAX_SEED = 16 * 1024  # seeds stay small; a longer answer is cut (it then reads as text)


def call(base, method, path, token=None, body=None):
    data = json.dumps(body).encode() if body is not None else None
    req = urllib.request.Request(base + path, data=data, method=method)
    req.add_header("Accept", "application/json")
    if data is not None:
        req.add_header("Content-Type", "application/json")
    if token:
        req.add_header("Authorization", "Bearer " + token)
    try:
        with urllib.request.urlopen(req, timeout=10) as r:
            return r.status, r.read()
    except urllib.error.HTTPError as e:
        return e.code, e.read()


def write(target, name, head, body):
    folder = os.path.join(ROOT, "fuzz", "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(head.encode() + b"\n" + body[:MAX_SEED])


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "velmora-devserver")
    # A state folder of its own: the seeds come from the seeded demo, and the user's saved one is left alone.
    state = tempfile.mkdtemp()
    server = subprocess.Popen([binary, "--port", "0"], stdout=subprocess.PIPE, text=True,
                              env=dict(os.environ, XDG_STATE_HOME=state))
    try:
        line = server.stdout.readline()
        port = re.search(r":(\d+)", line).group(1)
        base = "http://127.0.0.1:%s/api/v1" % port

        status, body = call(base, "POST", "/auth/login",
                            body={"login": "dilnoza.karimova", "password": "Velmora2026", "device_name": "seeds"})
        token = json.loads(body)["token"]
        results = json.loads(call(base, "GET", "/results", token)[1])
        result_id = (results.get("data") if isinstance(results, dict) else results)[0]["id"]
        contests = json.loads(call(base, "GET", "/contests", token)[1])["contests"]

        answers = [("login", status, body)]
        for name, method, path, payload in [
            ("appConfig", "GET", "/app/config", None),
            ("me", "GET", "/auth/me", None),
            ("dashboard", "GET", "/dashboard", None),
            ("unreadCount", "GET", "/notifications/unread-count", None),
            ("attendance", "GET", "/attendance", None),
            ("checkIn", "POST", "/attendance/check-in", None),
            ("notifications", "GET", "/notifications", None),
            ("supportMessages", "GET", "/support/conversation", None),
            ("sendSupportMessage", "POST", "/support/messages", {"body": "Salom"}),
            ("aiChat", "POST", "/ai/chat", {"message": "Salom"}),
            ("contests", "GET", "/contests", None),
            ("results", "GET", "/results", None),
            ("result", "GET", "/results/%s" % result_id, None),
            ("aiAnalyze", "POST", "/results/%s/ai-analyze" % result_id, None),
            ("certificates", "GET", "/certificates", None),
            ("sessions", "GET", "/auth/sessions", None),
            ("record", "GET", "/record", None),
            ("proposeRecordChange", "POST", "/record/changes", {"phone": "+998 90 000 00 00"}),
            ("profile", "GET", "/profile", None),
            ("enhanceCv", "POST", "/ai/enhance-cv", {"achievements": "Loyiha", "work_experiences": []}),
            ("organizations", "GET", "/organizations", None),
        ]:
            answers.append((name, *call(base, method, path, token, payload)))
        # The first contest that can be started now, and its session read back.
        for contest in contests:
            status, body = call(base, "POST", "/contests/%s/start" % contest["id"], token)
            if 200 <= status <= 299:
                answers.append(("startContest", status, body))
                session_id = json.loads(body)["session"]["id"]
                answers.append(("sessionQuestions", *call(base, "GET", "/sessions/%s" % session_id, token)))
                break

        for name, status, body in answers:
            write("read_answer", name, name, body)
            write("handle_answer", name, str(status), body)
        # Refusals, as the service words them.
        for name, method, path, tok, payload in [
            ("wrongPassword", "POST", "/auth/login", None, {"login": "dilnoza.karimova", "password": "x"}),
            ("noToken", "GET", "/auth/me", None, None),
            ("noSuchResult", "GET", "/results/999999", token, None),
        ]:
            status, body = call(base, method, path, tok, payload)
            write("handle_answer", name, str(status), body)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    main()
