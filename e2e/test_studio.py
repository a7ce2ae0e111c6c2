"""GlimmerStudio.exe under 64-bit Wine, driven from the keyboard as a person would.

Opened on a folder of today's picture formats with one damaged JPEG, the picture list holds them
in Explorer's order with thumbnails and the damaged one marked, and a build stops on it with its
name; a reorder, a removal and a setting changed, Ctrl+S writes them to the manifest (and the
recent shows), and Ctrl+B builds the same bytes as `showpack.exe build` of that manifest. Cancelling a build of many pictures leaves no file
behind; while 200 pictures build, the window answers every message within 100 ms
(respond_probe.exe sends WM_NULL every 10 ms). At 96, 144 and 192 DPI every control of every
tab lies inside its window and its parent and every text fits. control_probe.exe (built for x86-64) reads the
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
from test_windows_showpack import PICTURES, write_ppm

STUDIO = wine64.SHOWPACK_WIN64_BIN / "GlimmerStudio.exe"
TEST_TOOLS = [wine64.SHOWPACK_WIN64_BIN / name for name in ("control_probe.exe", "control_probe_hook.dll",
                                                            "respond_probe.exe")]
ARTIFACTS = harness.BUILD / "e2e-artifacts"
TITLE = r" - Glimmer Studio$"
CONTAINERS = {"GlimmerStudio", "GlimmerStudioSheet", "GlimmerStudioPage"}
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

    def start_studio(self, path: Path) -> tuple[harness.Program, str]:
        program = self.session.run(self.app / "GlimmerStudio.exe", [self.session.windows_path(path)])
        window = self.session.wait_window(TITLE, pid=program.pid, timeout=60)
        return program, window

    def probe(self, window: str) -> dict:
        report = self.session.scratch(f"studio-probe-{time.monotonic_ns()}.json")
        program = self.session.run(self.app / "control_probe.exe",
                                   [self.session.window_title(window), self.session.windows_path(report)])
        self.assertEqual(self.session.wait_exit(program, timeout=60), 0, program.output())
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
            return rows if rows and all(r["cells"][1] or r["cells"][2] for r in rows) else None
        rows = harness.wait_until(thumbnails_in, 90, "the thumbnails never came", 0.5)
        self.assertEqual([r["cells"][0] for r in rows], names)
        damaged = names.index(DAMAGED)
        for index, row in enumerate(rows):
            with self.subTest(row=row["cells"][0]):
                if index == damaged:
                    self.assertRegex(row["cells"][2], r"^Cannot be read: .+")
                    self.assertEqual(row["image"], 1)  # the mark
                else:
                    self.assertEqual(row["cells"][2], "")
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
        jpeg_folder(folder, 60, "2400x1600",
                    "[show]\nmax_size = 800x600\n[pictures]\npicture = *.jpg\n[build]\noutput = many.scr\n")
        before = sorted(p.name for p in folder.iterdir())
        program, window = self.start_studio(folder)
        self.session.key("ctrl+b", window=window)
        self.wait_status(window, r"^Picture ([3-9]|\d\d) of 60", 120)
        self.session.key("space")  # the build moves the focus to Cancel
        self.wait_status(window, r"cancelled; nothing was written", 60)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), before)

        # Closing the window during a build asks first, then stops the build and ends.
        self.session.key("ctrl+b", window=window)
        self.wait_status(window, r"^Picture ([3-9]|\d\d) of 60", 120)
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


class StudioDpiTest(StudioCase):
    """The Studio at the desktop DPIs the player's DPI test covers."""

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
                    report = self.probe(window)
                    self.assertEqual(report["dpi"], dpi)
                    for control in report["controls"]:
                        if control.get("parentClass") in CONTAINERS and control.get("visible") and "rect" in control:
                            shown.setdefault(control["hwnd"], (tab, control, report["client"]))
                    if tab == TABS[0]:
                        ARTIFACTS.mkdir(parents=True, exist_ok=True)
                        self.session.screenshot(ARTIFACTS / f"studio-dpi-{dpi}.png", window=window)
            finally:
                self.session.end_programs_since(first)
            self.assertGreater(len(shown), 100)
            for tab, control, client in shown.values():
                name = f'{dpi} DPI, {tab}: {control["class"]}#{control["id"]} {control["text"]!r}'
                with self.subTest(name):
                    self.assertTrue(contains(client, control["rect"]), f'{control["rect"]} outside {client}')
                    self.assertTrue(contains(control["parentClient"], control["rect"]),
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
