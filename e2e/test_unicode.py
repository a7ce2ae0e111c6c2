"""Texts and paths in every script under Wine, whose ANSI code page here is 1252: a show titled in
Latin, with a dash and Japanese letters, shows its title and its About text exactly in the
settings window, the About box and the installer, and is installed under that name; a show
plays, sounds and sets the wallpaper from a temporary folder named outside the code page; a
show made by an older builder, whose texts are CP-1252 bytes, still shows them as it did.

Message texts come from Wine's msgbox trace, which writes each character outside ASCII as a
backslash and four hex digits; the controls' texts from control_probe."""

from __future__ import annotations

import json
import re
import subprocess

import harness
from fixtures import SAVER, SHOWPACK, build_show
from test_player import bmp_is_whole, read_bmp24, read_ppm, write_wav

TITLE = "Été 2024 — Café 東京"
ABOUT = "Un été à Paris — Καλό καλοκαίρι — 東京の夏"
LEGACY_TITLE = "Café – Crème"  # stored as CP-1252 bytes: 0xE9, 0x96, 0xE8
LEGACY_ABOUT = "Crème brûlée à la française, 5 €"
TEMP_NAME = "Łukasz Ωμέγα"  # neither letter is in code page 1252
SETUP = harness.WINDOWS_BIN / "setup.exe"
PROBE = harness.WINDOWS_BIN / "control_probe.exe"
ABOUT_TITLE_ID, ABOUT_TEXT_ID = 101, 102
START = (500, 400)
TRACE_MESSAGE_BOXES = {"WINEDEBUG": "-all,trace+msgbox"}
NOTICE = r"mciDriverNotify \(\w+, \w+, 0001\)"  # a melody played to its end


def wine_text(trace: str) -> str:
    """A Wine trace with its escaped characters (\\xxxx) written out."""
    return re.sub(r"\\([0-9a-f]{4})", lambda match: chr(int(match.group(1), 16)), trace)


class UnicodeTest(harness.WineTestCase):
    @classmethod
    def prepare(cls):
        folder = cls.session.scratch("unicode-show")
        cls.show = build_show(folder, TITLE, extra_show_lines=[f"about = {ABOUT}", f"install_name = {TITLE}.scr"])
        cls.installer = folder / "setup-unicode.exe"
        result = subprocess.run([str(SHOWPACK), "build", str(folder / "show.ini"), "-o", str(cls.show),
                                 "--player", str(SAVER), "--setup", str(cls.installer), "--installer", str(SETUP)],
                                capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise harness.HarnessError(f"showpack build --setup failed: {result.stderr.strip()}")
        cls.legacy_show = build_show(cls.session.scratch("cp1252-show"), LEGACY_TITLE,
                                     extra_show_lines=[f"about = {LEGACY_ABOUT}"], encoding="cp1252")

        music = cls.session.scratch("unicode-temp-show")
        music.mkdir(parents=True, exist_ok=True)
        write_wav(music / "melody.wav")
        pattern = lambda x, y: ((x * 3) % 256, (y * 9) % 256, (x + y) % 256)  # noqa: E731
        cls.music_show = build_show(music, "Temp Letters", pictures=[(161, 121, pattern)],
                                    extra_show_lines=["loop = no"], extra_sections=["[music]", "melody = melody.wav"])
        cls.frame = cls.session.scratch("unicode-temp-frame.bmp")
        width, height = harness.SCREEN_SIZE
        result = subprocess.run([str(SHOWPACK), "frame", str(cls.music_show), "--size", f"{width}x{height}",
                                 str(cls.frame)], capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise harness.HarnessError(f"showpack frame failed: {result.stderr.strip()}")

    def probe(self, title: str) -> dict:
        report = self.session.scratch(f"unicode-probe-{len(self.session.programs)}.json")
        program = self.session.run(PROBE, [title, self.session.windows_path(report)])
        self.assertEqual(self.session.wait_exit(program, timeout=60), 0, f"no window {title!r} to probe")
        return json.loads(report.read_text())

    def test_settings_window_and_about_box_show_the_shows_texts(self):
        for show, title, about in ((self.show, TITLE, ABOUT), (self.legacy_show, LEGACY_TITLE, LEGACY_ABOUT)):
            with self.subTest(title=title):
                program = self.session.run(show, ["/c"])
                window = self.session.wait_window(f"^{re.escape(title)}$", pid=program.pid, timeout=60)
                self.assertEqual(self.session.window_title(window), title)
                self.session.wait_settled(window)
                self.session.focus(window)
                self.session.key("Tab")  # from the page control to "About..."
                self.session.key("space")
                box = self.session.wait_window("^About$", pid=program.pid, timeout=30)
                self.session.wait_settled(box)
                self.session.screenshot(self.artifact(f"about-{len(self.session.programs)}.png"), window=box)
                texts = {control["id"]: control["text"] for control in self.probe("About")["controls"]}
                self.assertEqual(texts[ABOUT_TITLE_ID], title)
                self.assertEqual(texts[ABOUT_TEXT_ID], about)
                self.session.key("Escape", window=box)
                self.session.key("Escape", window=window)
                self.assertEqual(self.session.wait_exit(program, timeout=20), 0)

    def test_installer_shows_the_title_and_installs_under_its_name(self):
        target = self.session.prefix_path(r"C:\windows") / f"{TITLE}.scr"
        target.unlink(missing_ok=True)
        program = self.session.run(self.installer, env=TRACE_MESSAGE_BOXES)
        self.addCleanup(self.session.kill, program)
        window = self.session.wait_window(f"^{re.escape(TITLE)} Setup$", pid=program.pid, timeout=60)
        self.assertEqual(self.session.window_title(window), f"{TITLE} Setup")
        first = len(self.session.programs)
        self.session.key("Return", window=window)
        box = self.session.wait_message_box(program, re.escape(f"{TITLE} Setup"), besides=window)
        self.assertIn(f"{TITLE} was successfully installed.", wine_text(program.output()))
        self.assertEqual(target.read_bytes(), self.show.read_bytes())
        # The shell's "install" verb started the written player: its settings window carries the
        # title too.
        started = self.session.wait_window(f"^{re.escape(TITLE)}$", timeout=60)
        self.session.key("Escape", window=started)
        self.session.wait_window_gone(started)
        self.session.end_programs_since(first)
        self.session.key("Return", window=box)
        self.session.wait_exit(program, timeout=30)

    def test_show_plays_from_a_temporary_folder_outside_the_code_page(self):
        temp = self.session.scratch(TEMP_NAME)
        temp.mkdir(parents=True, exist_ok=True)
        environment = r"HKCU\Environment"
        saved = self.session.reg_values(environment)
        for name in ("TEMP", "TMP"):
            self.session.reg_add(environment, name, self.session.windows_path(temp))
            if name.lower() in saved:
                kind, data = saved[name.lower()]
                self.addCleanup(self.session.reg_add, environment, name, data, kind)
            else:
                self.addCleanup(self.session.reg_delete, environment, name)
        wallpaper = self.session.prefix_path(r"C:\windows\Screen Saver Wallpaper.bmp")
        wallpaper.unlink(missing_ok=True)
        alsa = self.session.scratch("unicode-alsa-null.conf")
        alsa.write_text("</usr/share/alsa/alsa.conf>\npcm.!default { type null }\nctl.!default { type null }\n")

        self.session.mouse_move(*START)
        program = self.session.run(self.music_show, ["/s"],
                                   env={"ALSA_CONFIG_PATH": str(alsa), "WINEDEBUG": "-all,trace+mci,trace+mciwave"})
        window = self.session.wait_window(".", pid=program.pid, timeout=60)
        want = read_bmp24(self.frame)
        harness.wait_until(lambda: read_ppm(self.session.screenshot(self.session.scratch("unicode-frame.ppm"))) == want,
                           60, "the first frame never reached the screen")
        harness.wait_until(lambda: re.search(NOTICE, program.output()), 60, "the melody has not played")
        self.assertTrue((temp / "errors.log").is_file(), "the show keeps its log elsewhere")
        self.session.focus(window)
        self.session.key_down("F2")
        data = self.session.wait_file(wallpaper, bmp_is_whole)
        self.assertEqual(data[18:26], (161).to_bytes(4, "little") + (121).to_bytes(4, "little"))
        self.session.key_up("F2")  # a key release ends the show
        self.assertEqual(self.session.wait_exit(program), 0)
        self.assertEqual([p.name for p in temp.iterdir() if p.name.upper().startswith("SS")], [],
                         "the show's temporary files must be deleted at close")


if __name__ == "__main__":
    import unittest
    unittest.main()
