#!/usr/bin/env python3
"""How long the Studio under 64-bit Wine takes to show a show of 1,000 pictures in the grid of
thumbnails, run on demand (not part of e2e/run.py):

    python3 e2e/bench_studio_grid.py [ROUNDS]     # 5 unless told

A folder of 1,000 small generated JPEGs and a show.ini listing them is opened from File's
recent shows while the grid of large thumbnails is the view. Timed: from the menu command to
the caption naming the show, which the Studio changes once the list holds every row (reading
1,000 rows back through the control probe takes longer than its wait). The thumbnails follow
from the background and are not waited for.
The figures are printed, not asserted."""

from __future__ import annotations

import os
import statistics
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import harness  # noqa: E402
from test_studio import StudioCase, jpeg_folder  # noqa: E402

PICTURES = 1000
OPENED = "show.ini - Glimmer Studio"
EMPTY = "Untitled - Glimmer Studio"


class StudioGridBench(StudioCase):
    rounds = 5

    def test_time_to_a_grid_of_1000_pictures(self):
        folder = self.session.scratch("grid-bench")
        listed = "".join(f"picture = photo {index:03d}.jpg\n" for index in range(PICTURES))
        jpeg_folder(folder, PICTURES, "160x120", f"[show]\n[pictures]\n{listed}")
        # Opened once by its argument, the show becomes File's first recent show.
        program, window = self.start_studio(folder)
        harness.wait_until(lambda: self.session.window_title(window) == OPENED, 120, "the show never opened")
        self.session.key("ctrl+n", window=window)
        harness.wait_until(lambda: self.session.window_title(window) == EMPTY, 60, "the show never closed")
        self.session.key("ctrl+shift+2", window=window)  # Explorer's key for large icons
        seconds = []
        for number in range(1, self.rounds + 1):
            self.session.key("F10", window=window)
            self.session.key("f")
            started = time.monotonic()
            self.session.key("1")  # File > the first recent show
            harness.wait_until(lambda: self.session.window_title(window) == OPENED, 120, "the show never opened", 0.005)
            seconds.append(time.monotonic() - started)
            print(f"studio grid: round {number}: {PICTURES} pictures in the grid {seconds[-1] * 1000:.0f} ms "
                  f"after File > 1", flush=True)
            self.session.key("ctrl+n", window=window)
            harness.wait_until(lambda: self.session.window_title(window) == EMPTY, 60, "the show never closed")
        print(f"studio grid: {PICTURES} pictures, median {statistics.median(seconds) * 1000:.0f} ms, "
              f"best {min(seconds) * 1000:.0f} ms, worst {max(seconds) * 1000:.0f} ms over {len(seconds)} rounds",
              flush=True)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        StudioGridBench.rounds = int(sys.argv[1])
    os.environ.setdefault("PYTHONUNBUFFERED", "1")
    unittest.main(argv=[sys.argv[0], "-v"])
