#!/usr/bin/env python3
"""Plays a show file full-screen (/s) under Wine and saves screenshots of it.

    python3 e2e/play_show.py SHOW.scr SCREENSHOT_FOLDER [--seconds N] [--shots N]

Uses the current display ($DISPLAY) when there is one, otherwise a private Xvfb. Ends the
show, Wine and the display it started when done. Exit status 3 when Wine cannot run here.
"""

from __future__ import annotations

import argparse
import os
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import harness  # noqa: E402


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("show", type=Path)
    parser.add_argument("shots", type=Path)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--shots-count", dest="count", type=int, default=4)
    options = parser.parse_args()

    options.shots.mkdir(parents=True, exist_ok=True)
    display = os.environ.get("DISPLAY") or None
    with harness.Session(display=display) as session:
        where = f"display {session.display}" + ("" if display else " (private Xvfb)")
        print(f"play_show: preparing 32-bit Wine on {where}", flush=True)
        try:
            session.require_wine()
        except harness.WineUnavailable as error:
            print(f"play_show: cannot play the show: {error}", file=sys.stderr)
            return 3
        program = session.run(options.show.resolve(), ["/s"])
        window = session.wait_window(".", pid=program.pid, timeout=30)
        print(f"play_show: playing \"{session.window_title(window)}\" for {options.seconds:.0f} s", flush=True)
        saved = []
        interval = options.seconds / max(1, options.count)
        for index in range(options.count):
            time.sleep(interval)
            if not program.running():
                break
            saved.append(session.screenshot(options.shots / f"show-{index + 1}.png"))
        if program.running():
            session.key("Escape", window=window)
            try:
                session.wait_exit(program, timeout=10)
            except TimeoutError:
                session.kill(program)
    for shot in saved:
        print(f"play_show: screenshot {shot}")
    return 0 if saved else 1


if __name__ == "__main__":
    sys.exit(main())
