"""Folders deeper than MAX_PATH (260 characters) under Wine: a photo folder whose Windows path
passes 300 characters, named in Latin with accents and in Japanese, is listed by
`showpack.exe new`, built by `showpack.exe build`, opened, saved and built by the Studio; the
installer built beside it installs into a long target folder; and the player plays the show
from there. Wine opens such paths through the wide calls as Windows does with longPathAware,
so what fails here is the programs' own code (the C runtime's fixed buffers, ...)."""

from __future__ import annotations

import re
import subprocess
import time
from pathlib import Path

import harness
import wine64
from fixtures import SHOWPACK
from test_player import START, read_bmp24, read_ppm
from test_studio import StudioCase
from test_windows_showpack import convert, write_ppm

PARTS = ("Photos de famille — Été 2024 à Kyōto", "長い名前のフォルダー・家族の写真アルバム", "Archivé, trié et classé par année")
# Typed into the installer through xdotool, which types ASCII reliably only.
TYPED_PARTS = ("Screen savers of the whole family", "installed for every user of this PC")


def long_folder(base: Path, length: int = 300, parts: tuple[str, ...] = PARTS) -> Path:
    """A folder below `base` whose Windows path is at least `length` characters long."""
    folder = base
    while len(harness.Session.windows_path(folder)) < length:
        folder = folder / parts[len(folder.relative_to(base).parts) % len(parts)]
    folder.mkdir(parents=True)
    return folder


def photo_folder(base: Path) -> Path:
    """A long folder with a PNG and, one folder deeper, a JPEG."""
    folder = long_folder(base)
    pattern = write_ppm(base / "pattern.ppm")
    convert(["vips", "copy", str(pattern), str(folder / "海の写真.png")], "海の写真.png")
    (folder / "Été").mkdir()
    convert(["vips", "copy", str(pattern), f"{folder / 'Été' / 'plage.jpg'}[Q=90]"], "plage.jpg")
    return folder


class LongPathShowpackTest(harness.WineTestCase):
    @classmethod
    def prepare(cls):
        cls.wine = wine64.shared_wine64()
        cls.exe = wine64.install_release(cls.session.scratch("showpack-win64-long"))
        cls.folder = photo_folder(cls.session.scratch("long-cli"))
        cls.created = cls.wine.run(cls.exe, ["new", wine64.windows_path(cls.folder)])
        manifest = cls.folder / "show.ini"
        cls.built = cls.wine.run(cls.exe, ["build", wine64.windows_path(manifest),
                                           "--setup", wine64.windows_path(cls.folder / "Setup.exe")])

    def assert_built(self):
        self.assertEqual(self.created.returncode, 0, self.created.stdout + self.created.stderr)
        self.assertEqual(self.built.returncode, 0, self.built.stdout + self.built.stderr)

    def test_new_and_build_take_the_folder(self):
        self.assert_built()
        self.assertGreaterEqual(len(wine64.windows_path(self.folder / "show.ini")), 300)
        pictures = re.findall(r"(?m)^picture = (.*)$", (self.folder / "show.ini").read_text(encoding="utf-8"))
        self.assertEqual(pictures, ["海の写真.png", "Été/plage.jpg"])
        self.assertIn("2 pictures", self.built.stdout)
        self.assertEqual(sorted(p.name for p in self.folder.iterdir()),
                         ["Setup.exe", "show.ini", "show.scr", "Été", "海の写真.png"])

    def test_the_player_plays_the_show_from_there(self):
        self.assert_built()
        frame = self.session.scratch("long-frame.bmp")
        width, height = harness.SCREEN_SIZE
        result = subprocess.run([str(SHOWPACK), "frame", str(self.folder / "show.scr"), "--size", f"{width}x{height}",
                                 str(frame)], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        want = read_bmp24(frame)
        self.session.mouse_move(*START)
        program = self.session.run(self.folder / "show.scr", ["/s"])
        self.addCleanup(self.session.kill, program)
        self.session.wait_window(".", pid=program.pid, timeout=60)
        got = harness.wait_until(lambda: (lambda shot: shot if shot == want else None)(
            read_ppm(self.session.screenshot(self.session.scratch("long-first.ppm")))), 60,
            "the first frame of the show in the long folder never reached the screen", 0.3)
        self.assertEqual(got, want)

    def test_setup_installs_into_a_long_folder(self):
        self.assert_built()
        target = long_folder(self.session.scratch("long-target"), 280, TYPED_PARTS)
        program = self.session.run(self.folder / "Setup.exe", env={"WINEDEBUG": "-all,trace+msgbox"})
        self.addCleanup(self.session.kill, program)
        window = self.session.wait_window(" Setup$", pid=program.pid, timeout=60)
        caption = self.session.window_title(window)
        self.session.mouse_move(10, 10, window=window)
        self.session.key("End", *["BackSpace"] * 40, window=window)
        self.session.type_text(self.session.windows_path(target))
        self.session.key("Return", window=window)
        box = self.session.wait_message_box(program, re.escape(caption), besides=window, timeout=60)
        self.assertIn(" was successfully installed.", program.output())
        # The shell's "install" verb gets the installed player's short (8.3) path. Wine's 32-bit
        # CreateProcess refuses that path (ERROR_INVALID_NAME, measured), so under the emulated
        # 32-bit lane no player starts; where one does (its configuration), it is closed here.
        for other in self.session.find_windows("."):
            if self.session.window_pid(other) != program.pid:
                self.session.key("Escape", window=other)
        self.session.key("Return", window=box)
        self.session.wait_exit(program, timeout=30)
        installed = list(target.iterdir())
        self.assertEqual(len(installed), 1, installed)
        self.assertEqual(installed[0].read_bytes(), (self.folder / "show.scr").read_bytes())


class LongPathStudioTest(StudioCase):
    def test_open_save_and_build_a_long_folder(self):
        base = self.session.scratch("long-studio")
        folder = photo_folder(base)
        _program, window = self.start_studio(folder)

        def thumbnails():
            rows = self.rows(self.probe(window), "Pictures")
            return rows if len(rows) == 2 and all(r["cells"][1] for r in rows) else None
        rows = harness.wait_until(thumbnails, 90, "the thumbnails of the long folder never came", 0.5)
        self.assertEqual([r["cells"][0] for r in rows], ["海の写真.png", "Été/plage.jpg"])

        self.session.key("ctrl+s", window=window)
        harness.wait_until(lambda: self.session.window_title(window) == "show.ini - Glimmer Studio", 30,
                           "the long folder's manifest was never saved")
        manifest = folder / "show.ini"
        self.assertEqual(re.findall(r"(?m)^picture = (.*)$", manifest.read_text(encoding="utf-8")),
                         ["海の写真.png", "Été/plage.jpg"])
        # `wine reg query` prints in the ANSI code page, which has no Japanese: the length and
        # the ASCII parts are what survive of the stored path.
        recent = self.session.reg_query(r"HKCU\Software\Glimmer\Studio\Recent", "1")
        self.assertEqual(len(recent), len(self.session.windows_path(manifest)))
        self.assertTrue(recent.startswith(self.session.windows_path(base)) and recent.endswith("\\show.ini"), recent)

        self.session.key("ctrl+b", window=window)
        status = self.wait_status(window, r"^Built |failed|cannot", 180)
        self.assertRegex(status, r"^Built show\.scr")
        self.assertTrue((folder / "show.scr").is_file())
        self.assertEqual([p.name for p in folder.iterdir() if "partial" in p.name], [])
