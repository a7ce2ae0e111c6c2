#!/usr/bin/env python3
"""The Studio's soak under 64-bit Wine, run on demand (not part of e2e/run.py):

    python3 e2e/soak_studio.py [MINUTES]     # 30 minutes unless told

Round after round, on wall time: the show of a folder of 200 generated JPEGs is opened (from
the recent shows after the first round) and its thumbnails awaited, a picture moved and one
removed, a setting changed, the effect preview watched, the show built, a second build
cancelled, and the show closed unsaved (File > New). After each round control_probe.exe reads
the program's handle count, GDI and USER objects and memory from inside it (its hook), and
/proc gives the Wine process's resident size. The series is printed as it grows; the case
fails when the last rounds use more than the first rounds after warming up (see `GROWTH`)."""

from __future__ import annotations

import os
import re
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import harness  # noqa: E402
from test_studio import StudioCase, jpeg_folder  # noqa: E402

PICTURES = 200
WARM_ROUNDS = 2  # rounds whose growth is the caches filling, not a leak
# What the last round may hold above the first round after warming up.
GROWTH = {"handles": 20, "gdi": 20, "user": 5, "rss_mb": 24.0}


def resident_mb(pid: int) -> float:
    status = Path(f"/proc/{pid}/status").read_text()
    return int(re.search(r"(?m)^VmRSS:\s+(\d+) kB", status).group(1)) / 1024


class StudioSoak(StudioCase):
    minutes = 30.0

    def sample(self, window: str, pid: int, round_number: int, seconds: float) -> dict:
        resources = self.probe(window)["resources"]
        row = {"round": round_number, "seconds": round(seconds), "handles": resources["handles"],
               "gdi": resources["gdi"], "user": resources["user"],
               "working_set_mb": round(resources["workingSet"] / 2**20, 1),
               "committed_mb": round(resources["committed"] / 2**20, 1), "rss_mb": round(resident_mb(pid), 1),
               "unix_fds": len(os.listdir(f"/proc/{pid}/fd"))}
        print("soak: " + " ".join(f"{key} {value}" for key, value in row.items()), flush=True)
        return row

    def wait_thumbnails(self, window: str) -> None:
        def all_in():
            rows = self.rows(self.probe(window), "Pictures")
            return len(rows) == PICTURES and all(r["cells"][1] or r["cells"][2] for r in rows)
        harness.wait_until(all_in, 300, "the thumbnails never all came", 1.0)

    def round(self, program: harness.Program, window: str, first: bool) -> None:
        if not first:
            # F10 and a letter open a menu.
            self.session.key("F10", window=window)
            self.session.key("f", "1")  # File > the first recent show
        self.wait_thumbnails(window)
        # Edits: the first picture one place down, the next one removed, a picture lasting 7 s.
        self.session.key("Home", window=window)
        self.session.key("ctrl+Down", "Home", "Delete")
        self.session.key("ctrl+Tab")
        self.session.type_text("sec")
        self.session.key("Tab", "End", "shift+Home")
        self.session.type_text("7")
        self.session.key("Return", "ctrl+Tab")
        time.sleep(5)  # the effect preview plays
        self.session.key("shift+ctrl+Tab", "shift+ctrl+Tab", window=window)
        self.session.key("ctrl+b", window=window)
        self.wait_status(window, r"^Picture \d+ of", 120)
        self.wait_status(window, r"^Built |failed|cannot", 900)
        self.session.key("ctrl+b", window=window)
        self.wait_status(window, r"^Picture \d+ of", 120)
        # Alt+B opens the Build menu while the build button is disabled.
        self.session.key("alt+b", window=window)
        self.session.key("c")  # Build > Cancel the build
        if not re.search("cancelled", self.wait_status(window, r"cancelled|^Built ", 600)):
            print("soak: the build ended before it was cancelled", flush=True)
        self.session.key("ctrl+n", window=window)
        question = self.session.wait_message_box(program, "Glimmer Studio", timeout=30)
        self.session.key("n", window=question)  # the edits are not saved
        harness.wait_until(lambda: not self.rows(self.probe(window), "Pictures"), 30, "the show never closed", 0.5)

    def test_resources_stay_flat(self):
        folder = self.session.scratch("soak")
        listed = "".join(f"picture = photo {index:03d}.jpg\n" for index in range(PICTURES))
        jpeg_folder(folder, PICTURES, "1200x900",
                    f"[show]\nmax_size = 640x480\n[pictures]\n{listed}[build]\noutput = soak.scr\n")
        program, window = self.start_studio(folder)
        pid = self.session.window_pid(window)
        started = time.monotonic()
        series = [self.sample(window, pid, 0, 0)]
        failed = []
        while time.monotonic() - started < self.minutes * 60:
            number = len(series)
            try:
                self.round(program, window, number == 1)
            except (AssertionError, TimeoutError) as error:  # noted; the series goes on
                failed.append(f"round {number}: {error}")
                print(f"soak: {failed[-1]}", flush=True)
                self.session.screenshot(self.artifact(f"round-{number}.png"))
                self.session.key("Escape", "Escape", window=window)
            series.append(self.sample(window, pid, number, time.monotonic() - started))
        self.assertEqual(failed, [])
        self.assertGreater(len(series), WARM_ROUNDS + 2, "too few rounds to tell")
        settled, last = series[WARM_ROUNDS + 1], series[-1]
        for key, room in GROWTH.items():
            with self.subTest(key=key):
                self.assertLessEqual(last[key] - settled[key], room,
                                     f"{key} grew from {settled[key]} after round {settled['round']} "
                                     f"to {last[key]} after round {last['round']}")


if __name__ == "__main__":
    if len(sys.argv) > 1:
        StudioSoak.minutes = float(sys.argv[1])
    os.environ.setdefault("PYTHONUNBUFFERED", "1")
    unittest.main(argv=[sys.argv[0], "-v"])
