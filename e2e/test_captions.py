"""A show whose picture carries a caption, drawn in by showpack: the PE32 player shows the
caption where `showpack frame` puts it, and only there the frame differs from the same show
without a caption."""

from __future__ import annotations

import subprocess
import time
from pathlib import Path

import harness
import test_player
from fixtures import SHOWPACK, build_show

TITLE = "Captioned Frames"
PICTURE = (301, 201)
SHOW_LINES = ["resize = no"]  # the picture drawn unscaled in the middle of the frame
CAPTION_LINES = ["caption = Glimmer Ωλ Жё 夏 שלום", "caption_position = top-left", "caption_size = 10 %"]


def smooth(x: int, y: int) -> tuple[int, int, int]:
    # Smooth, so the JPEG the caption makes of it stays within a few levels of the BMP.
    return x * 255 // PICTURE[0], y * 255 // PICTURE[1], 128


def native_frame(show: Path, out: Path) -> tuple[int, int, bytes]:
    width, height = harness.SCREEN_SIZE
    result = subprocess.run([str(SHOWPACK), "frame", str(show), "--size", f"{width}x{height}", str(out)],
                            capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise harness.HarnessError(f"showpack frame failed: {result.stderr.strip()}")
    return test_player.read_bmp24(out)


class CaptionTest(harness.WineTestCase):
    @classmethod
    def prepare(cls):
        pictures = [(PICTURE[0], PICTURE[1], smooth)]
        cls.show = build_show(cls.session.scratch("caption-show"), TITLE, pictures=pictures,
                              extra_show_lines=SHOW_LINES + CAPTION_LINES)
        plain = build_show(cls.session.scratch("caption-plain-show"), TITLE, pictures=pictures,
                           extra_show_lines=SHOW_LINES)
        cls.frame = native_frame(cls.show, cls.session.scratch("caption-frame.bmp"))
        cls.plain_frame = native_frame(plain, cls.session.scratch("caption-plain-frame.bmp"))

    def test_the_caption_is_drawn_in_the_top_left_corner_of_the_picture(self):
        width, height, captioned = self.frame
        _, _, plain = self.plain_frame
        # The caption's lines are 20 pixels high, 10 from the picture's edges.
        left, top = (width - PICTURE[0]) // 2, (height - PICTURE[1]) // 2
        corner = (left, top, left + PICTURE[0], top + 50)
        strong_inside, outside = 0, []
        for y in range(height):
            for x in range(width):
                at = (y * width + x) * 3
                distance = max(abs(captioned[at + i] - plain[at + i]) for i in range(3))
                inside = corner[0] <= x < corner[2] and corner[1] <= y < corner[3]
                if inside:
                    strong_inside += distance > 100
                elif distance > 12:
                    outside.append((x, y))
        self.assertGreater(strong_inside, 100, "no caption in the picture's top left corner")
        self.assertEqual(outside[:5], [], "the caption changed pixels outside its corner")

    def test_the_player_shows_the_caption_where_showpack_frame_puts_it(self):
        self.session.mouse_move(*test_player.START)
        program = self.session.run(self.show, ["/s"])
        window = self.session.wait_window(".", pid=program.pid, timeout=60)
        deadline = time.monotonic() + 60
        while True:
            got = test_player.read_ppm(self.session.screenshot(self.session.scratch("caption-screen.ppm")))
            if got == self.frame or time.monotonic() > deadline:
                break
            time.sleep(0.3)
        self.session.screenshot(self.artifact("captioned-frame.png"))
        self.assertEqual(got[:2], self.frame[:2])
        if got[2] != self.frame[2]:
            first = next(i for i in range(len(got[2])) if got[2][i] != self.frame[2][i]) // 3
            self.fail(f"first differing pixel at ({first % got[0]}, {first // got[0]})")
        self.session.key("a", window=window)
        self.assertEqual(self.session.wait_exit(program), 0)
