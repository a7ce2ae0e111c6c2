"""GlimmerStudio.exe under 64-bit Wine, driven from the keyboard as a person would.

Opened on a folder of today's picture formats with one damaged JPEG, the picture list holds them
in Explorer's order with thumbnails and the damaged one marked, and a build stops on it with its
name; a reorder, a removal and a setting changed, Ctrl+S writes them to the manifest (and the
recent shows), and Ctrl+B builds the same bytes as `showpack.exe build` of that manifest. Captions
typed in place (F2) on one picture and on several go to [captions] and into the built pictures;
the preview (F5) shows the built show's frame pixel for pixel and plays the show's melodies
until it stops; the grid of large thumbnails fills, and a thumbnail dragged onto another goes
before it. Cancelling a build of many pictures leaves no file
behind; while 200 pictures build, the window answers every message within 100 ms
(respond_probe.exe sends WM_NULL every 10 ms). At 96, 144 and 192 DPI every control of every
tab lies inside its window and its parent and every text fits, a long refusal included. control_probe.exe (built for x86-64) reads the
controls and the list views' rows inside the program. Screenshots for the README go to
build/e2e-artifacts/studio-*.png."""

from __future__ import annotations

import atexit
import configparser
import json
import re
import shutil
import subprocess
import time
from pathlib import Path

import harness
import wine64
from test_dpi import TEXT_ROOM, contains, scaled, text_kind
from fixtures import SHOWPACK
from test_player import read_bmp24, read_ppm, write_wav
from test_windows_showpack import PICTURES, write_ppm

STUDIO = wine64.SHOWPACK_WIN64_BIN / "GlimmerStudio.exe"
TEST_TOOLS = [wine64.SHOWPACK_WIN64_BIN / name for name in ("control_probe.exe", "control_probe_hook.dll",
                                                            "respond_probe.exe")]
ARTIFACTS = harness.BUILD / "e2e-artifacts"
TITLE = r" - Glimmer Studio$"
CONTAINERS = {"GlimmerStudio", "GlimmerStudioSheet", "GlimmerStudioPage"}
WS_VSCROLL = 0x00200000
# The tabs by place: Pictures, the settings pages Show .. Captions, Effects, Music (its page under
# the melodies), Output, and every key as written.
TABS = ("Pictures", "Show", "Timing and order", "Look", "Captions", "Effects", "Music", "Output", "Advanced")
DAMAGED = "05 damaged.jpg"


def studio_session(test_class, **options) -> wine64.Wine64Session:
    session = wine64.Wine64Session(**options)
    test_class.addClassCleanup(session.close)
    atexit.register(session.close)
    session.start()
    return session


def install_studio(session: harness.Session) -> Path:
    """The release's programs, the Studio, the stand-in DLL and the probes in one folder."""
    folder = session.scratch("studio-app")
    if not folder.exists():
        wine64.install_release(folder, (*wine64.RELEASE_PROGRAMS, STUDIO, *TEST_TOOLS))
    return folder


def mixed_pictures(folder: Path) -> list[str]:
    """The picture formats of the showpack.exe test, numbered so Explorer's order is known, and
    a JPEG cut short among them. The file names in show order."""
    folder.mkdir(parents=True)
    source = write_ppm(folder.parent / "pattern.ppm")
    names = []
    for index, (name, make) in enumerate(PICTURES, start=1):
        numbered = f"{index + (index >= 5):02d} {name}"  # 05 is the damaged one
        make(source, folder / numbered)
        names.append(numbered)
    whole = (folder / names[0]).read_bytes()
    (folder / DAMAGED).write_bytes(whole[:len(whole) // 3])
    return sorted(names + [DAMAGED])


def jpeg_folder(folder: Path, count: int, size: str, manifest: str) -> None:
    """`count` copies of one JPEG of `size` and a manifest that shrinks them, so each is converted."""
    folder.mkdir(parents=True)
    source = folder.parent / f"{folder.name}.jpg"
    subprocess.run(["convert", "-size", size, "plasma:fractal", "-seed", "7", str(source)], check=True, timeout=120)
    for index in range(count):
        shutil.copy(source, folder / f"photo {index:03d}.jpg")
    (folder / "show.ini").write_text(manifest, encoding="utf-8")


class StudioCase(harness.WineTestCase):
    """Starting the Studio, reading its controls and list rows; each class has a 64-bit session
    of its own, on a screen of `screen_size`."""

    screen_size = (1280, 1024)

    @classmethod
    def open_session(cls) -> harness.Session:
        return studio_session(cls, screen_size=cls.screen_size)

    @classmethod
    def prepare(cls):
        cls.app = install_studio(cls.session)

    def start_studio(self, path: Path, env: dict | None = None) -> tuple[harness.Program, str]:
        program = self.session.run(self.app / "GlimmerStudio.exe", [self.session.windows_path(path)], env=env)
        window = self.session.wait_window(TITLE, pid=program.pid, timeout=60)
        return program, window

    def probe(self, window: str) -> dict:
        # The probe finds the window by its caption, which changes as the show is edited
        # (the mark of unsaved changes), opened or closed: a caption read just before it
        # changed is read again.
        report = self.session.scratch(f"studio-probe-{time.monotonic_ns()}.json")
        for attempt in range(5):
            title = self.session.window_title(window)
            program = self.session.run(self.app / "control_probe.exe", [title, self.session.windows_path(report)])
            code = self.session.wait_exit(program, timeout=60)
            # Once, under load, the probe also ended with status 1 and no word at all.
            said = program.output()
            if code != 1 or (said.strip() and "no visible window has that title" not in said) or attempt == 4:
                break
            time.sleep(0.5)
        self.assertEqual(code, 0, f"probe of {title!r}, attempt {attempt + 1}: {program.output()}")
        return json.loads(report.read_text(encoding="utf-8"))

    @staticmethod
    def control(report: dict, text: str, cls: str | None = None) -> dict:
        return next(c for c in report["controls"] if c.get("text") == text and (cls is None or c["class"] == cls))

    def rows(self, report: dict, list_text: str) -> list[dict]:
        list_id = self.control(report, list_text, "SysListView32")["id"]
        return [c for c in report["controls"] if c["class"] == "ListItem" and c["list"] == list_id]

    @staticmethod
    def status_text(report: dict) -> str:
        # The status line is the last static of the window itself.
        statics = [c for c in report["controls"] if c["class"] == "Static" and c["parentClass"] == "GlimmerStudio"]
        return statics[-1]["text"]

    def wait_status(self, window: str, pattern: str, timeout: float) -> str:
        def matching():
            text = self.status_text(self.probe(window))
            return text if re.search(pattern, text) else None
        return harness.wait_until(matching, timeout, f"the status line never read {pattern!r}", 0.5)


class StudioTest(StudioCase):
    def test_open_edit_save_and_build_as_showpack_does(self):
        folder = self.session.scratch("mixed")
        names = mixed_pictures(folder)
        program, window = self.start_studio(folder)
        self.assertEqual(self.session.window_title(window), "show.ini* - Glimmer Studio")

        def thumbnails_in():
            rows = self.rows(self.probe(window), "Pictures")
            return rows if rows and all(r["cells"][1] or r["cells"][3] for r in rows) else None
        rows = harness.wait_until(thumbnails_in, 90, "the thumbnails never came", 0.5)
        self.assertEqual([r["cells"][0] for r in rows], names)
        damaged = names.index(DAMAGED)
        for index, row in enumerate(rows):
            with self.subTest(row=row["cells"][0]):
                if index == damaged:
                    self.assertRegex(row["cells"][3], r"^Cannot be read: .+")
                    self.assertEqual(row["image"], 1)  # the mark
                else:
                    self.assertEqual(row["cells"][3], "")
                    self.assertRegex(row["cells"][1], r"^\d+ x \d+$")
                    self.assertGreater(row["image"], 1)  # its own thumbnail
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.session.screenshot(ARTIFACTS / "studio-pictures.png", window=window)

        # A build with the damaged picture stops and lists it; "No" leaves it unbuilt.
        self.session.key("ctrl+b", window=window)
        question = self.session.wait_message_box(program, "Glimmer Studio", timeout=120)
        self.session.key("n", window=question)
        status = self.wait_status(window, r"^Nothing was built", 30)
        self.assertIn(f"1 picture cannot be read: {DAMAGED}: ", status)
        self.assertFalse((folder / "show.scr").exists())

        # The first picture one place down, the damaged one removed, a picture lasting 7 s.
        self.session.key("Home", window=window)
        self.session.key("ctrl+Down")
        self.session.key("Home")
        self.session.key(*(["Down"] * damaged), "Delete")
        # The Timing and order page opens on the seconds.
        self.session.key(*["ctrl+Tab"] * TABS.index("Timing and order"))
        self.session.key("ctrl+a", "BackSpace")
        self.session.type_text("7")
        self.session.key("Return")
        self.session.screenshot(ARTIFACTS / "studio-settings.png", window=window)
        self.session.key(*["ctrl+Tab"] * (TABS.index("Effects") - TABS.index("Timing and order")))
        time.sleep(1)  # the effect preview plays
        self.session.screenshot(ARTIFACTS / "studio-effects.png", window=window)

        self.session.key("ctrl+s")
        harness.wait_until(lambda: self.session.window_title(window) == "show.ini - Glimmer Studio", 30,
                           "the caption still marks unsaved changes")
        manifest = folder / "show.ini"
        expected = [names[1], names[0]] + [n for n in names[2:] if n != DAMAGED]
        text = manifest.read_text(encoding="utf-8")
        self.assertEqual(re.findall(r"^picture = (.*)$", text, re.M), expected)
        self.assertRegex(text, r"(?m)^seconds = 7$")
        self.assertEqual(self.session.reg_query(r"HKCU\Software\Glimmer\Studio\Recent", "1"),
                         self.session.windows_path(manifest))

        self.session.key("ctrl+b")
        status = self.wait_status(window, r"^Built |failed|cannot", 180)
        self.assertRegex(status, r"^Built show\.scr \(\d+\.\d MB\)")
        self.session.screenshot(ARTIFACTS / "studio-built.png", window=window)
        cli = self.session.run(self.app / "showpack.exe", ["build", self.session.windows_path(manifest), "-o",
                                                           self.session.windows_path(folder / "cli.scr")])
        self.assertEqual(self.session.wait_exit(cli, timeout=180), 0, cli.output())
        self.assertEqual((folder / "show.scr").read_bytes(), (folder / "cli.scr").read_bytes())

    def test_a_cancelled_build_leaves_nothing_behind(self):
        folder = self.session.scratch("many")
        # Enough work that a quiet machine is still building when the key arrives: 60 pictures of
        # 2400 x 1600 were built in 4.8 s, and probing a window of many rows takes seconds.
        jpeg_folder(folder, 200, "3200x2400",
                    "[show]\nmax_size = 800x600\n[pictures]\npicture = *.jpg\n[build]\noutput = many.scr\n")
        before = sorted(p.name for p in folder.iterdir())
        program, window = self.start_studio(folder)
        self.session.key("ctrl+b", window=window)
        # Not probed while it builds: reading a window of 200 rows then takes longer than the
        # build itself on a quiet machine.
        time.sleep(3)
        self.session.key("space")  # the build moves the focus to Cancel
        self.wait_status(window, r"cancelled; nothing was written", 60)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), before)

        # Closing the window during a build asks first, then stops the build and ends.
        self.session.key("ctrl+b", window=window)
        time.sleep(3)
        self.session.close_window(window)
        question = self.session.wait_message_box(program, "Glimmer Studio")
        self.session.key("Return", window=question)  # Yes
        self.assertEqual(self.session.wait_exit(program, timeout=60), 0)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), before)

    def test_the_window_answers_within_100_ms_while_200_pictures_build(self):
        folder = self.session.scratch("two-hundred")
        jpeg_folder(folder, 200, "1600x1200",
                    "[show]\nmax_size = 640x480\n[pictures]\npicture = *.jpg\n[build]\noutput = big.scr\n")
        program, window = self.start_studio(folder)
        stop = self.session.scratch("respond-stop")
        probe = self.session.run(self.app / "respond_probe.exe",
                                 ["Glimmer Studio", self.session.windows_path(stop), "600"])
        time.sleep(1)
        self.session.key("ctrl+b", window=window)
        # Only the file tells when the build is done: the control probe would keep the window busy.
        harness.wait_until(lambda: (folder / "big.scr").exists(), 600, "big.scr was never written", 0.5)
        stop.write_text("")
        self.assertEqual(self.session.wait_exit(probe, timeout=30), 0, probe.output())
        probes, worst, at = re.search(r"probes (\d+) worst ([\d.]+) at (\d+)", probe.output()).groups()
        print(f"studio: {probes} WM_NULL probes while 200 pictures built, the slowest answered in {worst} ms "
              f"({at} ms after the first)")
        self.assertGreater(int(probes), 100)
        self.assertLess(float(worst), 100.0)


def native_frame(show: Path, size: tuple[int, int], out: Path) -> tuple[int, int, bytes]:
    result = subprocess.run([str(SHOWPACK), "frame", str(show), "--size", f"{size[0]}x{size[1]}", str(out)],
                            capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise harness.HarnessError(f"showpack frame failed: {result.stderr.strip()}")
    return read_bmp24(out)


class StudioCaptionsAndPreviewTest(StudioCase):
    SETTINGS = "[show]\nseconds = 60\ncaption_size = 10 %\ncaption_position = top-left\n"
    PICTURES = "[pictures]\npicture = a.jpg\npicture = b.jpg\n"

    def smooth_pictures(self, folder: Path) -> None:
        # Smooth, so the caption is the only sharp thing in them.
        folder.mkdir(parents=True)
        for name, colours in (("a.jpg", "gradient:#2060c0-#c0e0ff"), ("b.jpg", "gradient:#206020-#e0c060")):
            subprocess.run(["convert", "-size", "480x320", colours, str(folder / name)], check=True, timeout=60)

    def test_captions_typed_in_place_are_built_and_the_preview_shows_the_built_frame(self):
        folder = self.session.scratch("captions")
        self.smooth_pictures(folder)
        (folder / "show.ini").write_text(self.SETTINGS + self.PICTURES + "[build]\noutput = show.scr\n", encoding="utf-8")
        program, window = self.start_studio(folder)

        def thumbnails_in():
            rows = self.rows(self.probe(window), "Pictures")
            return rows if len(rows) == 2 and all(r["image"] > 1 for r in rows) else None
        harness.wait_until(thumbnails_in, 90, "the thumbnails never came", 0.5)

        # Both pictures at once, then the last alone: the editor keeps Enter for itself.
        self.session.key("Home", "shift+End", "F2", window=window)
        self.session.type_text("Both of us")
        self.session.key("Return")
        self.session.key("End", "F2")
        self.session.type_text("Lake at dawn")
        self.session.key("Return")
        rows = self.rows(self.probe(window), "Pictures")
        self.assertEqual([r["cells"][2] for r in rows], ["Both of us", "Lake at dawn"])

        self.session.key("ctrl+s")
        harness.wait_until(lambda: self.session.window_title(window) == "show.ini - Glimmer Studio", 30,
                           "the caption still marks unsaved changes")
        text = (folder / "show.ini").read_text(encoding="utf-8")
        self.assertIn("[captions]\na.jpg = Both of us\nb.jpg = Lake at dawn\n", text)
        self.session.key("ctrl+b")
        self.assertRegex(self.wait_status(window, r"^Built |failed|cannot", 180), r"^Built show\.scr")

        # The built pictures carry the captions as a manifest written by hand gives them to
        # showpack.exe, and differ from the pictures without them.
        by_hand = self.session.scratch("captions-by-hand")
        shutil.copytree(folder, by_hand, ignore=shutil.ignore_patterns("*.scr", "show.ini"))
        (by_hand / "show.ini").write_text(self.SETTINGS + self.PICTURES +
                                          "[captions]\na.jpg = Both of us\nb.jpg = Lake at dawn\n", encoding="utf-8")
        (by_hand / "plain.ini").write_text(self.SETTINGS + self.PICTURES, encoding="utf-8")

        def frame_of(show: Path) -> tuple[int, int, bytes]:
            return native_frame(show, self.screen_size, self.session.scratch(f"{show.stem}-frame.bmp"))

        def build_by_hand(manifest: Path) -> Path:
            output = manifest.with_suffix(".scr")
            cli = self.session.run(self.app / "showpack.exe", ["build", self.session.windows_path(manifest), "-o",
                                                               self.session.windows_path(output)])
            self.assertEqual(self.session.wait_exit(cli, timeout=180), 0, cli.output())
            return output
        built = frame_of(folder / "show.scr")
        # Frames are megabytes: compared as a whole, without the difference printed.
        self.assertTrue(built == frame_of(build_by_hand(by_hand / "show.ini")), "the captions differ from the manifest's")
        self.assertFalse(built == frame_of(build_by_hand(by_hand / "plain.ini")), "the built picture has no caption")

        # F5: the preview covers the screen with the built show's first frame, caption included.
        self.session.key("F5", window=window)
        preview = self.session.wait_window(r"^Show preview - Glimmer Studio$", pid=program.pid, timeout=60)

        def preview_frame():
            got = read_ppm(self.session.screenshot(self.session.scratch("preview.ppm")))
            return got if got == built else None
        harness.wait_until(preview_frame, 60, "the preview never showed the built show's frame", 0.3)
        print(f"studio: the preview showed the built show's frame ({built[0]} x {built[1]})")
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.session.screenshot(ARTIFACTS / "studio-preview.png")
        self.session.key("Escape", window=preview)
        self.session.wait_window_gone(preview, timeout=30)

        # The grid of large thumbnails, each picture's caption under it.
        self.session.key("ctrl+shift+2", window=window)  # Explorer's key for large icons
        time.sleep(2)
        self.session.screenshot(ARTIFACTS / "studio-grid.png", window=window)

        def grid_in():
            rows = thumbnails_in()
            return rows if rows and [r["cells"][0] for r in rows] == ["Both of us", "Lake at dawn"] else None
        harness.wait_until(grid_in, 90, "the grid of large thumbnails with the captions under them never came", 0.5)
        self.session.screenshot(ARTIFACTS / "studio-grid.png", window=window)

        # Dragged onto the first thumbnail, the second goes before it.
        report = self.probe(window)
        origin = report["clientOrigin"]

        def middle(row: dict) -> tuple[int, int]:
            left, top, right, bottom = row["iconRect"]
            return origin[0] + (left + right) // 2, origin[1] + (top + bottom) // 2
        first, second = self.rows(report, "Pictures")
        self.session.key("End", window=window)  # the second selected, as a hand picks it up
        self.session.drag(middle(second), middle(first))
        harness.wait_until(lambda: [r["cells"][0] for r in self.rows(self.probe(window), "Pictures")]
                           == ["Lake at dawn", "Both of us"], 30, "the dragged thumbnail did not move", 0.5)
        self.session.key("ctrl+s", window=window)
        harness.wait_until(lambda: re.findall(r"(?m)^picture = (.*)$", (folder / "show.ini").read_text(encoding="utf-8"))
                           == ["b.jpg", "a.jpg"], 30, "the order dragged was not saved")


class StudioPreviewMusicTest(StudioCase):
    """F5 with "Preview with music" on plays the show's melodies in their order, one after
    another as each ends, through MCI as the player does; Esc stops them. Off, the preview opens
    none. What MCI opened is read from Wine's MCI traces, as the player's music test reads them:
    the two melodies differ in length, and the wave driver logs the size of each one's data."""

    FIRST, SECOND = 1600, 4000  # bytes of samples: 0.2 s and 0.5 s at 8000 Hz
    DATA = r"ckid=data fccType= cksize=([0-9A-Fa-f]+)"

    def test_the_preview_plays_the_melodies_until_it_stops(self):
        folder = self.session.scratch("preview-music")
        folder.mkdir(parents=True)
        subprocess.run(["convert", "-size", "320x240", "gradient:#204060-#c0e0ff", str(folder / "a.jpg")],
                       check=True, timeout=60)
        write_wav(folder / "first.wav", seconds=self.FIRST / 8000)
        write_wav(folder / "second.wav", seconds=self.SECOND / 8000)
        (folder / "show.ini").write_text("[show]\nseconds = 60\nloop = yes\n[pictures]\npicture = a.jpg\n"
                                         "[music]\nmelody = first.wav\nmelody = second.wav\n", encoding="utf-8")
        alsa = self.session.scratch("studio-alsa-null.conf")
        alsa.write_text("</usr/share/alsa/alsa.conf>\npcm.!default { type null }\nctl.!default { type null }\n")
        env = {"ALSA_CONFIG_PATH": str(alsa), "WINEDEBUG": "-all,trace+mci,trace+mciwave"}
        program, window = self.start_studio(folder, env=env)

        def played() -> list[int]:
            return [int(size, 16) for size in re.findall(self.DATA, program.output())]

        self.session.key("F5", window=window)
        preview = self.session.wait_window(r"^Show preview - Glimmer Studio$", pid=program.pid, timeout=60)
        # Looping, the two melodies follow one another (on the null device faster than real time).
        harness.wait_until(lambda: len(played()) >= 3, 60, "the preview did not play its melodies one after another")
        self.assertEqual(played()[:3], [self.FIRST, self.SECOND, self.FIRST])
        self.session.key("Escape", window=preview)
        self.session.wait_window_gone(preview, timeout=30)
        time.sleep(1)
        stopped = len(played())
        time.sleep(2)
        self.assertEqual(len(played()), stopped, "the music went on after the preview ended")
        print(f"studio: the preview played {stopped} melodies in their order and stopped with it")

        # View > Preview with music off: the preview opens no melody.
        self.session.key("alt+v", "u", window=window)
        opened = program.output().count("MCI_OPEN")
        self.session.key("F5", window=window)
        preview = self.session.wait_window(r"^Show preview - Glimmer Studio$", pid=program.pid, timeout=60)
        time.sleep(2)
        self.assertEqual(program.output().count("MCI_OPEN"), opened, "the preview without music opened a melody")
        self.session.key("Escape", window=preview)
        self.session.wait_window_gone(preview, timeout=30)


# A template whose unknown field fills the 120 characters a message keeps of a value, one word
# with no place to break a line.
LONGEST_REFUSED_CAPTION = "{" + "".join(["wherewewerethatsummer"] * 6)[:120] + "}"


class StudioDpiTest(StudioCase):
    """The Studio at the desktop DPIs the player's DPI test covers, the Captions page showing
    the longest refusal the key table gives."""

    screen_size = (1920, 1200)  # the window at 192 DPI is 1600 × 1120

    @classmethod
    def prepare(cls):
        super().prepare()
        cls.folder = cls.session.scratch("dpi-pictures")
        mixed_pictures(cls.folder)

    def test_every_control_inside_its_window_and_every_text_whole(self):
        for dpi in (96, 144, 192):
            self.session.set_desktop_dpi(dpi)
            first = len(self.session.programs)
            # Every tab brought up in turn (Ctrl+Tab); each control as it shows on its own tab.
            shown = {}
            try:
                _, window = self.start_studio(self.folder)
                for tab in TABS:
                    if tab != TABS[0]:
                        self.session.key("ctrl+Tab", window=window)
                    if tab == "Captions":
                        # The longest refusal the key table gives: a caption's unknown field, its
                        # name as long as a message keeps it, and the list of the fields.
                        self.session.key("ctrl+a", "BackSpace")
                        self.session.type_text(LONGEST_REFUSED_CAPTION)
                        self.session.key("Tab")
                    report = self.probe(window)
                    self.assertEqual(report["dpi"], dpi)
                    styles = {c["hwnd"]: c["style"] for c in report["controls"] if "hwnd" in c}
                    for control in report["controls"]:
                        if control.get("parentClass") in CONTAINERS and control.get("visible") and "rect" in control:
                            scrolls = bool(styles.get(control["parent"], 0) & WS_VSCROLL)
                            shown.setdefault(control["hwnd"], (tab, control, report["client"], scrolls))
                    if tab == TABS[0]:
                        ARTIFACTS.mkdir(parents=True, exist_ok=True)
                        self.session.screenshot(ARTIFACTS / f"studio-dpi-{dpi}.png", window=window)
            finally:
                self.session.end_programs_since(first)
            self.assertGreater(len(shown), 100)
            for tab, control, client, scrolls in shown.values():
                name = f'{dpi} DPI, {tab}: {control["class"]}#{control["id"]} {control["text"]!r}'
                with self.subTest(name):
                    # On a page that scrolls, a control may lie above or below what is in view.
                    self.assertTrue(contains(client, control["rect"], scrolls), f'{control["rect"]} outside {client}')
                    self.assertTrue(contains(control["parentClient"], control["rect"], scrolls),
                                    f'{control["rect"]} outside its parent {control["parentClient"]}')
                    kind = text_kind(control)
                    if kind is None or not control["text"]:
                        continue
                    left, top, right, bottom = control["rect"]
                    width, height = control["textSize"]
                    self.assertLessEqual(width + scaled(TEXT_ROOM[kind], dpi), right - left, "text cut on the right")
                    self.assertLessEqual(height, bottom - top, "text cut at the bottom")


if __name__ == "__main__":
    import unittest
    unittest.main()
