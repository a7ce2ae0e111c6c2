#!/usr/bin/env python3
"""Runs every end-to-end case (e2e/test_*.py) in one harness session and prints a summary.

    python3 e2e/run.py                 # all cases
    python3 e2e/run.py saver_start     # only the files whose name contains the word
    python3 e2e/run.py -k              # keep the session's temporary folder

Exits non-zero when a case fails. When this machine cannot run 32-bit Wine, the Wine cases
are skipped with the reason (set E2E_REQUIRE_WINE=1 to make that a failure instead).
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
    for path in sorted(HERE.glob("test_*.py")):
        if words and not any(w in path.stem for w in words):
            continue
        suite.addTests(loader.loadTestsFromName(path.stem))

    started = time.monotonic()
    session = harness.shared_session()
    session.keep_files = keep
    print(f"e2e: display {session.display}, temporary folder {session.tmp}", flush=True)
    try:
        result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout, resultclass=CountingResult).run(suite)
    finally:
        wine_state = session._wine_state
        harness.close_shared_session()

    skipped_wine = [reason for _, reason in result.skipped if reason.startswith("Wine unavailable")]
    failed = len(result.failures) + len(result.errors) + len(result.unexpectedSuccesses)
    passed = result.passed
    print()
    print(f"e2e: {result.testsRun} cases in {time.monotonic() - started:.0f} s")
    if wine_state not in (None, "ready"):
        print(f"e2e: Wine cases skipped: {wine_state}")
    for case, _ in result.failures + result.errors:
        print(f"e2e: FAILED {case.id()}")
    print(f"e2e: {passed} passed, {failed} failed, {len(result.skipped)} skipped")
    if skipped_wine and os.environ.get("E2E_REQUIRE_WINE") == "1":
        print("e2e: E2E_REQUIRE_WINE=1 and Wine is unavailable")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
