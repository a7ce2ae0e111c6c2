"""saver.scr's full-screen show on two monitors of different sizes, the second left of the
primary: the primary shows the frame the native show composes, the second the show's tiled
background, and the pointer over either monitor ends the show as on one monitor.

The display of its own: one Xvfb screen divided into two RandR monitors, which Wine places
with the primary at (0, 0) and the second at (-800, 0)."""

from __future__ import annotations

import subprocess
import time

import harness
from fixtures import SHOWPACK, build_show, write_bmp
from test_player import read_bmp24, read_ppm

TITLE = "Two Monitors"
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
        cls.show = build_show(folder, TITLE, pictures=[(301, 201, lambda x, y: ((x * 3) % 256, 200, (y * 7) % 256))],
                              extra_show_lines=["background = tile.bmp"])
        frame = cls.session.scratch("monitors-frame.bmp")
        result = subprocess.run([str(SHOWPACK), "frame", str(cls.show), "--size", f"{PRIMARY.width}x{PRIMARY.height}",
                                 str(frame)], capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise harness.HarnessError(f"showpack frame failed: {result.stderr.strip()}")
        cls.primary_frame = read_bmp24(frame)[2]
        cls.second_background = b"".join(bytes(tile_pixel(x % TILE[0], y % TILE[1]))
                                         for y in range(SECOND.height) for x in range(SECOND.width))

    def start_show(self, pointer: tuple[int, int]):
        """Starts the show with the pointer at X screen position `pointer`; returns the program
        once both monitors show what they should."""
        self.session.mouse_move(*pointer)
        program = self.session.run(self.show, ["/s"])
        self.session.wait_window(".", pid=program.pid, timeout=60)
        deadline = time.monotonic() + 60
        while True:
            shot = read_ppm(self.session.screenshot(self.session.scratch("monitors.ppm")))
            primary, second = crop(shot, PRIMARY), crop(shot, SECOND)
            if (primary, second) == (self.primary_frame, self.second_background) or time.monotonic() > deadline:
                break
            time.sleep(0.3)
        self.session.screenshot(self.artifact("both-monitors.png"))
        self.assertEqual(shot[:2], SCREEN)
        self.assertTrue(primary == self.primary_frame, "the primary monitor does not show the native first frame")
        self.assertTrue(second == self.second_background, "the second monitor does not show the tiled background")
        return program

    def test_both_monitors_covered_and_a_move_over_the_second_ends_the_show(self):
        program = self.start_show((PRIMARY.x + 500, 400))
        self.session.mouse_move(SECOND.x + 400, 300)
        self.session.wait_exit(program, timeout=60)

    def test_pointer_resting_on_the_second_monitor(self):
        # The show starts with the pointer at (-500, 300) of the virtual screen.
        start = (SECOND.x + 300, 300)
        program = self.start_show(start)
        time.sleep(1.5)  # the window under the pointer gets a move at its position
        self.assertTrue(program.running(), "the show ended with the pointer resting on the second monitor")
        self.session.mouse_move(start[0] - 5, start[1] + 5)
        time.sleep(1.5)
        self.assertTrue(program.running(), "the show ended after a move of 5 pixels")
        self.session.mouse_move(start[0] - 6, start[1])
        self.session.wait_exit(program, timeout=60)
