"""The harness's own display tools, checked with a native X program (no Wine needed)."""

import shutil
import subprocess
import unittest

import harness


class HarnessDisplayTest(harness.WineTestCase):
    needs_wine = False

    def setUp(self):
        if shutil.which("display") is None:
            self.skipTest("ImageMagick's display is not installed")
        picture = self.session.scratch("probe.png")
        subprocess.run(["convert", "-size", "120x80", "xc:#3060c0", str(picture)], check=True, timeout=30)
        self.viewer = subprocess.Popen(["display", "-title", "Harness Probe", str(picture)],
                                       env=self.session.env, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self._end_viewer)

    def _end_viewer(self):
        if self.viewer.poll() is None:
            self.viewer.kill()
        self.viewer.wait(timeout=5)

    def test_finds_window_by_title(self):
        window = self.session.wait_window("^Harness Probe$", timeout=15)
        self.assertEqual(self.session.window_title(window), "Harness Probe")
        _, _, width, height = self.session.window_geometry(window)
        self.assertEqual((width, height), (120, 80))

    def test_screenshot_shows_the_window(self):
        window = self.session.wait_window("^Harness Probe$", timeout=15)
        x, y, _, _ = self.session.window_geometry(window)
        shot = self.session.screenshot(self.session.scratch("probe-shot.png"))
        pixel = subprocess.run(["convert", str(shot), "-format", f"%[pixel:p{{{x + 60},{y + 40}}}]", "info:"],
                               capture_output=True, text=True, check=True, timeout=30).stdout
        self.assertIn(pixel.strip(), ("srgb(48,96,192)", "rgb(48,96,192)", "#3060C0"))

    def test_title_and_pid_must_both_match(self):
        self.session.wait_window("^Harness Probe$", timeout=15)
        # display sets no _NET_WM_PID, so no pid matches it.
        self.assertEqual(self.session.find_windows("^Harness Probe$", pid=self.viewer.pid), [])

    def test_missing_window_times_out_with_the_titles_present(self):
        with self.assertRaises(TimeoutError):
            self.session.wait_window("^No Such Window$", timeout=0.5)

    def test_key_reaches_the_window(self):
        window = self.session.wait_window("^Harness Probe$", timeout=15)
        self.session.mouse_move(10, 10, window=window)
        self.session.key("q", window=window)  # display quits on q
        self.viewer.wait(timeout=10)
        self.assertFalse(self.session.window_exists(window))


if __name__ == "__main__":
    unittest.main()
