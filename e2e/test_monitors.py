"""saver.scr's full-screen show on two monitors of different sizes, the second left of the
primary: each monitor shows a picture of its own, composed for its size as the native show
composes it (with the viewer setting EveryMonitor off, the second shows the show's tiled
background), and the pointer over either monitor ends the show as on one monitor.

The display of its own: one Xvfb screen divided into two RandR monitors, which Wine places
with the primary at (0, 0) and the second at (-800, 0)."""

from __future__ import annotations

import subprocess
import time

import harness
from fixtures import SHOWPACK, build_show, write_bmp
from test_player import read_bmp24, read_ppm

TITLE = "Two Monitors"
KEY = rf"HKCU\Software\Glimmerbox\{TITLE}"
PRIMARY = harness.XMonitor("PRIMARY", 1024, 768, 800, 0)
SECOND = harness.XMonitor("SECOND", 800, 600, 0, 0)
SCREEN = (PRIMARY.x + PRIMARY.width, PRIMARY.height)
TILE = (16, 12)


def tile_pixel(x: int, y: int) -> tuple[int, int, int]:
    return (x * 15) % 256, (y * 20) % 256, 90 if (x + y) % 2 else 160


def crop(image: tuple[int, int, bytes], m: harness.XMonitor) -> bytes:
    """The RGB bytes of a monitor's area of a screenshot."""
    width, _, pixels = image
    return b"".join(pixels[((m.y + row) * width + m.x) * 3:][:m.width * 3] for row in range(m.height))


class MonitorsTest(harness.WineTestCase):
    @classmethod
    def open_session(cls) -> harness.Session:
        return cls.own_session(screen_size=SCREEN, monitors=[PRIMARY, SECOND])

    @classmethod
    def prepare(cls):
        folder = cls.session.scratch("monitors-show")
        folder.mkdir(parents=True, exist_ok=True)
        write_bmp(folder / "tile.bmp", *TILE, tile_pixel)
        # A picture time far longer than a case: each monitor keeps its first picture.
        cls.show = build_show(folder, TITLE,
                              pictures=[(301, 201, lambda x, y: ((x * 3) % 256, 200, (y * 7) % 256)),
                                        (173, 257, lambda x, y: (40, (x * 5) % 256, (x + y) % 256))],
                              extra_show_lines=["background = tile.bmp", "seconds = 60"])
        cls.primary_frame = cls.frame(1, PRIMARY)
        cls.second_frame = cls.frame(2, SECOND)
        cls.second_background = b"".join(bytes(tile_pixel(x % TILE[0], y % TILE[1]))
                                         for y in range(SECOND.height) for x in range(SECOND.width))

    @classmethod
    def frame(cls, picture: int, monitor: harness.XMonitor) -> bytes:
        """The RGB bytes of `showpack frame` of the show's picture at the monitor's size."""
        path = cls.session.scratch(f"monitors-frame-{picture}-{monitor.name}.bmp")
        result = subprocess.run([str(SHOWPACK), "frame", str(cls.show), "--size", f"{monitor.width}x{monitor.height}",
                                 "--picture", str(picture), str(path)], capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise harness.HarnessError(f"showpack frame failed: {result.stderr.strip()}")
        return read_bmp24(path)[2]

    def start_show(self, pointer: tuple[int, int], second_expected: bytes, second_shows: str):
        """Starts the show with the pointer at X screen position `pointer`; returns the program
        once the primary shows the first picture's frame and the second `second_expected`."""
        self.session.mouse_move(*pointer)
        program = self.session.run(self.show, ["/s"])
        self.session.wait_window(".", pid=program.pid, timeout=60)
        deadline = time.monotonic() + 60
        while True:
            shot = read_ppm(self.session.screenshot(self.session.scratch("monitors.ppm")))
            primary, second = crop(shot, PRIMARY), crop(shot, SECOND)
            if (primary, second) == (self.primary_frame, second_expected) or time.monotonic() > deadline:
                break
            time.sleep(0.3)
        self.session.screenshot(self.artifact("both-monitors.png"))
        self.assertEqual(shot[:2], SCREEN)
        self.assertTrue(primary == self.primary_frame, "the primary monitor does not show the native first frame")
        self.assertTrue(second == second_expected, f"the second monitor does not show {second_shows}")
        return program

    def test_each_monitor_shows_its_picture_and_a_move_over_the_second_ends_the_show(self):
        self.assertNotEqual(self.frame(1, SECOND), self.second_frame, "the monitors' pictures are the same")
        program = self.start_show((PRIMARY.x + 500, 400), self.second_frame, "the second picture's frame")
        self.session.mouse_move(SECOND.x + 400, 300)
        self.session.wait_exit(program, timeout=60)

    def test_setting_off_leaves_the_second_monitor_the_background(self):
        self.session.reg_add(KEY, "EveryMonitor", 0)
        self.addCleanup(self.session.reg_delete, KEY)
        program = self.start_show((PRIMARY.x + 500, 400), self.second_background, "the tiled background")
        self.session.mouse_move(SECOND.x + 400, 300)
        self.session.wait_exit(program, timeout=60)

    def test_pointer_resting_on_the_second_monitor(self):
        # The show starts with the pointer at (-500, 300) of the virtual screen.
        start = (SECOND.x + 300, 300)
        program = self.start_show(start, self.second_frame, "the second picture's frame")
        time.sleep(1.5)  # the window under the pointer gets a move at its position
        self.assertTrue(program.running(), "the show ended with the pointer resting on the second monitor")
        self.session.mouse_move(start[0] - 5, start[1] + 5)
        time.sleep(1.5)
        self.assertTrue(program.running(), "the show ended after a move of 5 pixels")
        self.session.mouse_move(start[0] - 6, start[1])
        self.session.wait_exit(program, timeout=60)
