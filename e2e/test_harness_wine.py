"""The harness's registry tools: parsing reg's output, and a round trip through Wine."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import harness

LISTING = ("\r\nHKEY_CURRENT_USER\\Software\\Glimmerbox\\Lakes\r\n"
           "    Seconds    REG_DWORD    0x8\r\n"
           "    Effect    REG_SZ    \x01\x02with  two   spaces\r\n"
           "    Empty    REG_SZ    \r\n"
           "    (Default)    REG_SZ    standard\r\n"
           "\r\nHKEY_CURRENT_USER\\Software\\Glimmerbox\\Lakes\\Sub\r\n"
           "    Seconds    REG_DWORD    0x1\r\n\r\n")


class RegListingTest(unittest.TestCase):
    def test_reads_names_types_and_data_of_the_first_key_only(self):
        self.assertEqual(harness.parse_reg_listing(LISTING), {
            "seconds": ("REG_DWORD", "0x8"),
            "effect": ("REG_SZ", "\x01\x02with  two   spaces"),
            "empty": ("REG_SZ", ""),
            "(default)": ("REG_SZ", "standard"),
        })

    def test_error_text_holds_no_values(self):
        self.assertEqual(harness.parse_reg_listing("ERROR: The system was unable to find the specified registry key or value.\r\n"), {})


class RegistryRoundTripTest(harness.WineTestCase):
    KEY = r"HKCU\Software\GlimmerHarnessCheck"

    def tearDown(self):
        self.session.reg_delete(self.KEY)

    def test_values_written_are_read_back(self):
        self.session.reg_add(self.KEY, "Text", "two  words")
        self.session.reg_add(self.KEY, "Number", 12)
        self.assertEqual(self.session.reg_query(self.KEY, "Text"), "two  words")
        self.assertEqual(self.session.reg_query(self.KEY, "Number"), "0xc")
        self.assertIsNone(self.session.reg_query(self.KEY, "Missing"))
        self.assertEqual(set(self.session.reg_values(self.KEY)), {"text", "number"})

    def test_prefix_is_set_up_for_the_cases(self):
        self.assertEqual(self.session.reg_query(r"HKCU\Software\Wine\X11 Driver", "Managed"), "N")
        self.assertTrue(any(self.session.prefix_path(r"C:\windows\Fonts").glob("*.ttf")))


class MissingWineTest(unittest.TestCase):
    """Without Wine the run stops before any case and says what to install; only the
    documented variable lets it go on, and then the summary says the programs went untested."""

    def run_without_wine(self, allow: bool) -> subprocess.CompletedProcess:
        with tempfile.TemporaryDirectory() as tools:
            # Every tool the harness starts before Wine, and no wineserver.
            for tool in ("Xvfb", "timeout", "unshare"):
                os.symlink(shutil.which(tool), Path(tools, tool))
            env = {**os.environ, "PATH": tools}
            env.pop("E2E_ALLOW_NO_WINE", None)
            if allow:
                env["E2E_ALLOW_NO_WINE"] = "1"
            # Two cases that need no Wine (a run that names none fails before it looks for Wine).
            return subprocess.run([sys.executable, str(harness.ROOT / "e2e" / "run.py"), "test_harness_wine.RegListingTest"],
                                  env=env, capture_output=True, text=True, timeout=120)

    def test_the_run_fails_and_names_what_to_install(self):
        result = self.run_without_wine(allow=False)
        self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
        self.assertIn("32-bit Wine is not installed", result.stdout)
        self.assertIn("scripts/install-deps.sh", result.stdout)

    def test_skipping_must_be_asked_for_and_is_announced(self):
        result = self.run_without_wine(allow=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("THE WINDOWS PROGRAMS WERE NOT TESTED", result.stdout)


if __name__ == "__main__":
    unittest.main()
