#!/usr/bin/env python3
"""Runs every end-to-end case (e2e/test_*.py) in one harness session and prints a summary.

    python3 e2e/run.py                 # all cases
    python3 e2e/run.py saver_start     # only the files whose name contains the word
    python3 e2e/run.py test_studio.StudioDpiTest   # one class (or file.Class.case) by its name
    python3 e2e/run.py -k              # keep the session's temporary folder

Every Wine case runs the shipped 32-bit programs (build/win32/bin) in the machine's Wine lane
(wine_lane.py); showpack.exe, the builder for 64-bit Windows, runs in a 64-bit prefix of its own
(wine64.py). Exits non-zero when a case fails, and at once, before any case, when the lane
cannot be set up: the message says why and what to install. Only E2E_ALLOW_NO_WINE=1 lets the
run go on without Wine; the Wine cases are then skipped and the summary says that the Windows
programs were not tested.
"""

from __future__ import annotations

import os
import sys
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import harness  # noqa: E402

ALLOW_NO_WINE = "E2E_ALLOW_NO_WINE"


class CountingResult(unittest.TextTestResult):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.passed = 0

    def addSuccess(self, test):
        super().addSuccess(test)
        self.passed += 1


def main(argv: list[str]) -> int:
    keep = "-k" in argv
    words = [a for a in argv if not a.startswith("-")]
    loader = unittest.TestLoader()
    suite = unittest.TestSuite()
    named = [w for w in words if "." in w]
    for name in named:
        suite.addTests(loader.loadTestsFromName(name))
    stems = [w for w in words if "." not in w]
    for path in sorted(HERE.glob("test_*.py")):
        if (words and not any(w in path.stem for w in stems)) or (named and not stems):
            continue
        suite.addTests(loader.loadTestsFromName(path.stem))
    if suite.countTestCases() == 0:
        print(f"e2e: FAILED: no case is named by {' '.join(words)}")
        return 2

    started = time.monotonic()
    session = harness.shared_session()
    session.keep_files = keep
    print(f"e2e: display {session.display}, temporary folder {session.tmp}", flush=True)
    wine_missing = None
    try:
        session.require_wine()
        print(f"e2e: {session.lane.describe()}; prefix made in {session.wineboot_seconds:.0f} s; "
              f"programs from {harness.WINDOWS_BIN}", flush=True)
    except harness.WineUnavailable as error:
        wine_missing = str(error)
        if os.environ.get(ALLOW_NO_WINE) != "1":
            harness.close_shared_session()
            print(f"e2e: FAILED: the Windows programs cannot be run here: {wine_missing}")
            print(f"e2e: (set {ALLOW_NO_WINE}=1 to run only the cases that need no Wine)")
            return 2
    try:
        result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout, resultclass=CountingResult).run(suite)
    finally:
        harness.close_shared_session()

    failed = len(result.failures) + len(result.errors) + len(result.unexpectedSuccesses)
    print()
    print(f"e2e: {result.testsRun} cases in {time.monotonic() - started:.0f} s")
    for case, _ in result.failures + result.errors:
        print(f"e2e: FAILED {case.id()}")
    if wine_missing is not None:
        print(f"e2e: !!! THE WINDOWS PROGRAMS WERE NOT TESTED ({ALLOW_NO_WINE}=1): {wine_missing}")
    summary = f"e2e: {result.passed} passed, {failed} failed"
    if result.skipped:
        summary += f", {len(result.skipped)} skipped"
    print(summary)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
