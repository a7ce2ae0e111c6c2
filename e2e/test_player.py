"""saver.scr's full-screen show, preview and password change under Wine: the first frame on
screen equals the frame the native show composes, the input that ends the show and the input
that does not, F1 and F2 (and F2 where no folder takes the wallpaper), and the temporary files a
show leaves behind."""

from __future__ import annotations

import re
import struct
import subprocess
import time
from pathlib import Path

import harness
from fixtures import SHOWPACK, build_show

TITLE = "Player Frames"  # a show of its own: other cases store settings for theirs
START = (500, 400)  # where the pointer rests when a show starts
WALLPAPER_NAME = "Screen Saver Wallpaper.bmp"
TRACE_MESSAGE_BOXES = {"WINEDEBUG": "-all,trace+msgbox"}
F1_LINK = "https://example.org/lakes-f1"


def read_ppm(path: Path) -> tuple[int, int, bytes]:
    """(width, height, RGB bytes) of a binary PPM (P6, 8 bits)."""
    data = path.read_bytes()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] not in (b"255", b"65535"):
        raise ValueError(f"{path} is not a binary PPM")
    width, height = int(fields[1]), int(fields[2])
    if fields[3] == b"255":
        return width, height, data[at + 1:at + 1 + width * height * 3]
    return width, height, data[at + 1:at + 1 + width * height * 6][0::2]  # high bytes of 16-bit samples


def bmp_is_whole(data: bytes) -> bool:
    """A BMP file whose length is the one its header gives."""
    return len(data) >= 54 and data[:2] == b"BM" and struct.unpack_from("<I", data, 2)[0] == len(data)


def read_bmp24(path: Path) -> tuple[int, int, bytes]:
    """(width, height, RGB bytes top to bottom) of a bottom-up 24-bit BMP."""
    data = path.read_bytes()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        row = data[offset + (height - 1 - y) * stride:][:width * 3]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::3], row[1::3], row[0::3]
        rows.append(bytes(rgb))
    return width, height, b"".join(rows)


class PlayerTest(harness.WineTestCase):
    @classmethod
    def prepare(cls):
        # An odd-sized picture with a pattern, drawn unscaled in the middle of a gradient.
        pattern = lambda x, y: ((x * 7) % 256, (y * 5) % 256, (x ^ y) % 256)  # noqa: E731
        cls.show = build_show(cls.session.scratch("player-show"), TITLE, pictures=[(301, 201, pattern)],
                              extra_show_lines=[f"f1_link = {F1_LINK}"])
        cls.frame = cls.session.scratch("player-frame.bmp")
        width, height = harness.SCREEN_SIZE
        result = subprocess.run([str(SHOWPACK), "frame", str(cls.show), "--size", f"{width}x{height}", str(cls.frame)],
                                capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise harness.HarnessError(f"showpack frame failed: {result.stderr.strip()}")
        cls.temp = cls.temp_folder()
        cls.slow_show = build_show(cls.session.scratch("player-slow-show"), TITLE, pictures=[(301, 201, pattern)],
                                   extra_show_lines=["desktop_start = yes", "effect_speed = 1", "effects = 1"])

    @classmethod
    def temp_folder(cls) -> Path:
        users = cls.session.prefix_path(r"C:\users")
        found = [p for p in users.glob("*/AppData/Local/Temp") if p.is_dir()] + \
                [p for p in users.glob("*/Temp") if p.is_dir()]
        if not found:
            raise harness.HarnessError(f"no temporary folder under {users}")
        return found[0]

    @classmethod
    def app_data_folder(cls) -> Path:
        found = [p for p in cls.session.prefix_path(r"C:\users").glob("*/AppData/Roaming") if p.is_dir()]
        if not found:
            raise harness.HarnessError("no application-data folder in the prefix")
        return found[0]

    def start_show(self, env=None):
        """Starts the show with the pointer at START and returns once its first frame is on
        screen: the show has taken START as its starting point and runs its message loop."""
        self.session.mouse_move(*START)
        program = self.session.run(self.show, ["/s"], env=env)
        window = self.session.wait_window(".", pid=program.pid, timeout=60)
        got, want = self.wait_first_frame()
        self.assertEqual(got, want, "the first frame never reached the screen")
        self.session.focus(window)
        return program, window

    def wait_first_frame(self, timeout=60.0):
        """The screen as a PPM once it shows the native first frame, or the last one taken. A
        window just mapped shows what was on the screen before until it paints."""
        want = read_bmp24(self.frame)
        deadline = time.monotonic() + timeout
        while True:
            got = read_ppm(self.session.screenshot(self.session.scratch("first-frame.ppm")))
            if got == want or time.monotonic() > deadline:
                return got, want
            time.sleep(0.3)

    def assert_still_runs(self, program, what):
        # Nothing shows that an input was taken and ignored: give it time to end the show.
        time.sleep(1.5)
        self.assertTrue(program.running(), f"the show ended after {what}")

    def assert_only_log_left(self):
        left = sorted(p.name for p in self.temp.iterdir() if p.name.upper().startswith("SS"))
        self.assertEqual(left, [], "the show's temporary files must be deleted at close")

    def test_first_frame_equals_the_native_composition(self):
        self.session.mouse_move(*START)
        program = self.session.run(self.show, ["/s"])
        window = self.session.wait_window(".", pid=program.pid, timeout=60)
        self.assertEqual(self.session.window_geometry(window)[2:], harness.SCREEN_SIZE)
        got, want = self.wait_first_frame()
        self.session.screenshot(self.artifact("first-frame.png"))
        self.assertEqual(got[:2], want[:2])
        if got[2] != want[2]:
            width = got[0]
            first = next(i for i in range(len(want[2])) if got[2][i] != want[2][i]) // 3
            self.fail(f"first differing pixel at ({first % width}, {first // width})")
        self.session.key("a", window=window)
        self.assertEqual(self.session.wait_exit(program), 0)
        self.assert_only_log_left()

    def test_mouse_move_of_six_pixels_ends_the_show_five_do_not(self):
        program, _ = self.start_show()
        self.session.mouse_move(START[0] + 5, START[1] - 5)
        self.assert_still_runs(program, "a move of 5 pixels")
        self.session.mouse_move(START[0] + 6, START[1])
        self.session.wait_exit(program)

    def test_button_release_and_wheel_go_on_a_click_ends(self):
        program, _ = self.start_show()
        self.session._xdotool("mouseup", "1")
        self.session.click(4)  # wheel
        self.assert_still_runs(program, "a button release and the wheel")
        self.session.click(3)
        self.session.wait_exit(program)

    def test_f2_sets_the_wallpaper_and_the_show_goes_on(self):
        wallpaper = self.session.prefix_path(r"C:\windows\Screen Saver Wallpaper.bmp")
        wallpaper.unlink(missing_ok=True)
        program, _ = self.start_show()
        self.session.key_down("F2")
        # A key held long enough repeats and each repeat writes the file again: one whole reading.
        data = self.session.wait_file(wallpaper, bmp_is_whole)
        self.assertEqual(struct.unpack_from("<ii", data, 18), (301, 201))
        self.assert_still_runs(program, "F2")
        self.session.screenshot(self.artifact("wallpaper-text.png"))
        desktop = self.session.reg_values(r"HKCU\Control Panel\Desktop")
        self.assertEqual(desktop["wallpaper"][1].lower(), r"c:\windows\screen saver wallpaper.bmp")
        self.assertEqual([desktop[name][1] for name in ("tilewallpaper", "wallpaperstyle", "wallpaperoriginx",
                                                        "wallpaperoriginy")], ["0", "0", "0", "0"])
        self.session.key_up("F2")  # a key release ends the show
        self.session.wait_exit(program)
        self.assert_only_log_left()

    def block_wallpaper_targets(self):
        """A folder in the way of the wallpaper file in the Windows folder and in the
        application-data folder: neither can take it, whoever runs the program."""
        for path in (self.session.prefix_path(r"C:\windows") / WALLPAPER_NAME, self.app_data_folder() / WALLPAPER_NAME):
            path.unlink(missing_ok=True)
            path.mkdir()
            self.addCleanup(path.rmdir)

    def assert_f2_reported_and_the_show_goes_on(self, program, window):
        # Pressed and released at once: a key held down would repeat after the first press
        # failed, and a release handled by the show would end it.
        self.session.key("F2")
        self.session.wait_output(program, "Cannot create file")
        # The report names the last place tried, the application-data folder.
        self.assertRegex(program.output(), r"Cannot create file .*AppData.*Roaming.*" + re.escape(WALLPAPER_NAME))
        box = self.session.wait_message_box(program, TITLE, besides=window)  # the application's title
        self.session.screenshot(self.artifact("wallpaper-failed.png"))
        self.assertTrue(program.running(), "the program must wait for the report")
        # Closed without a key or a click, which would end the show.
        self.session.close_window(box)
        self.session.wait_window_gone(box)
        self.assert_still_runs(program, "the report of F2")
        self.session.key("a", window=window)
        self.assertEqual(self.session.wait_exit(program), 0)
        self.assertNotIn("Unhandled exception", program.output())
        self.assert_only_log_left()

    def test_f2_where_no_folder_takes_the_wallpaper_is_reported_and_the_show_goes_on(self):
        self.block_wallpaper_targets()
        program, window = self.start_show(env=TRACE_MESSAGE_BOXES)
        self.assert_f2_reported_and_the_show_goes_on(program, window)

    def test_f2_failing_during_a_transition_is_reported_and_the_show_goes_on(self):
        self.block_wallpaper_targets()
        # The show starts from the desktop and brings its first picture in at once, in 1024
        # steps of one display refresh each: many seconds in which only the transition's steps
        # handle input.
        before = self.session.image()
        self.session.mouse_move(*START)
        program = self.session.run(self.slow_show, ["/s"], env=TRACE_MESSAGE_BOXES)
        window = self.session.wait_window(".", pid=program.pid, timeout=60)
        self.session.focus(window)
        # The window shows the desktop as it was: the first change on screen is the transition.
        harness.wait_until(lambda: self.session.image() != before, 60, "no transition started")
        self.assert_f2_reported_and_the_show_goes_on(program, window)

    def test_f1_ends_the_show_and_opens_the_f1_link(self):
        record = self.session.scratch("browser.txt")
        record.unlink(missing_ok=True)
        browser = self.session.scratch("browser.sh")
        browser.write_text(f"#!/bin/sh\necho \"$1\" >> '{record}'\n")
        browser.chmod(0o755)
        self.session.reg_add(r"HKCU\Software\Wine\WineBrowser", "Browsers", str(browser))
        program, _ = self.start_show()
        self.session.key("F1")
        self.session.wait_exit(program)
        recorded = self.session.wait_file(record, lambda data: data.endswith(b"\n"))
        self.assertEqual(recorded.decode().split(), [F1_LINK])

    def test_password_change_ends_by_itself(self):
        program = self.session.run(self.show, ["/a", "0"])
        self.assertEqual(self.session.wait_exit(program, timeout=20), 0)
        self.assertNotIn("Unhandled exception", program.output())

    def test_preview_embeds_in_the_parent_and_ends_with_it(self):
        report = self.session.scratch("preview.txt")
        helper = self.session.run(harness.WINDOWS_BIN / "preview_host.exe",
                                  [self.session.windows_path(self.show), self.session.windows_path(report)])
        self.assertEqual(self.session.wait_exit(helper, timeout=40), 0)
        values = dict(line.split("=", 1) for line in report.read_text().split())
        self.assertEqual(values.get("embedded"), "1", values)
        self.assertEqual({k: values[k] for k in ("class", "ischild", "sameprocess", "client", "at", "wschild",
                                                 "wsdisabled", "running")},
                         {"class": "TSSWindow", "ischild": "1", "sameprocess": "1", "client": "152x112",
                          "at": "0,0", "wschild": "1", "wsdisabled": "1", "running": "1"})
        self.assertEqual((values["ended"], values["exitcode"]), ("1", "0"))


def write_wav(path: Path, seconds: float = 0.2, rate: int = 8000) -> Path:
    """A short 8-bit mono PCM WAV of silence."""
    samples = b"\x80" * int(seconds * rate)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(samples)) + samples
    path.write_bytes(b"RIFF" + struct.pack("<I", len(body)) + body)
    return path


class MusicTest(harness.WineTestCase):
    """Melodies reach MCI in table order and play to their end; a muted show opens none. What
    MCI opened is read from Wine's MCI traces: the two melodies differ in length, and the wave
    driver logs the size of each one's data."""

    FIRST, SECOND = 1600, 4000  # bytes of samples: 0.2 s and 0.5 s at 8000 Hz

    @classmethod
    def prepare(cls):
        alsa = cls.session.scratch("alsa-null.conf")
        alsa.write_text("</usr/share/alsa/alsa.conf>\npcm.!default { type null }\nctl.!default { type null }\n")
        cls.env = {"ALSA_CONFIG_PATH": str(alsa), "WINEDEBUG": "-all,trace+mci,trace+mciwave"}
        cls.shows = {}
        for mute in ("no", "yes"):
            folder = cls.session.scratch(f"music-{mute}")
            folder.mkdir(parents=True, exist_ok=True)
            write_wav(folder / "first.wav", seconds=cls.FIRST / 8000)
            write_wav(folder / "second.wav", seconds=cls.SECOND / 8000)
            cls.shows[mute] = build_show(folder, f"Music {mute}", extra_show_lines=[f"mute = {mute}", "loop = no"],
                                         extra_sections=["[music]", "melody = first.wav", "melody = second.wav"])

    NOTICE = r"mciDriverNotify \(\w+, \w+, 0001\)"  # a melody played to its end

    def play(self, mute, notices):
        """The show's MCI trace once `notices` melodies have ended (on the null device they play
        faster than real time). The melodies are opened before the window shows."""
        self.session.mouse_move(*START)
        program = self.session.run(self.shows[mute], ["/s"], env=self.env)
        window = self.session.wait_window(".", pid=program.pid, timeout=60)
        harness.wait_until(lambda: len(re.findall(self.NOTICE, program.output())) >= notices, 60,
                           f"{notices} melodies have not ended")
        self.session.key("a", window=window)
        self.session.wait_exit(program)
        return program.output()

    def test_melodies_play_in_order(self):
        trace = self.play("no", notices=2)
        sizes = [int(size, 16) for size in re.findall(r"ckid=data fccType= cksize=([0-9A-Fa-f]+)", trace)]
        self.assertEqual(sizes, [self.FIRST, self.SECOND])
        self.assertEqual(len(re.findall(self.NOTICE, trace)), 2, "each melody ends with a successful notice")

    def test_a_muted_show_opens_nothing(self):
        trace = self.play("yes", notices=0)
        self.assertNotIn("MCI_OPEN", trace)
