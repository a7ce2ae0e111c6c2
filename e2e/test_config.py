"""saver.scr's configuration window under Wine: the panel shows the settings the registry holds,
a change made with the keyboard and a close write all eight values, settings that cannot be
stored are reported, and each of the three pages is kept as a screenshot
(build/e2e-artifacts/config-*.png)."""

from __future__ import annotations

import harness
from fixtures import build_show

TRACE_MESSAGE_BOXES = {"WINEDEBUG": "-all,trace+msgbox"}

TITLE = "Config Panel"  # a show of its own: other cases store settings for theirs
KEY = rf"HKCU\Software\Glimmerbox\{TITLE}"
ARTIFACTS = harness.BUILD / "e2e-artifacts"


class ConfigPanelTest(harness.WineTestCase):
    @classmethod
    def prepare(cls):
        cls.show = build_show(cls.session.scratch("config-show"), TITLE, extra_show_lines=[
            "seconds = 7", "loop = yes", "mute = no", "stretch = no", "resize = no", "effect_speed = 3", "effects = 1-3,65",
            "about = A show of mountain lakes", "website = https://example.org/lakes",
        ])

    def setUp(self):
        super().setUp()
        self.session.reg_delete(KEY)

    def open_panel(self, *args: str, env: dict | None = None):
        """The panel's program and window, once the window is drawn and has the focus."""
        program = self.session.run(self.show, list(args), env=env)
        window = self.session.wait_window(TITLE, pid=program.pid, timeout=60)
        self.drawn = self.session.wait_settled(window)
        self.session.focus(window)
        return program, window

    def press(self, window: str, *keys: str) -> None:
        """Presses keys and returns once the window shows what they changed."""
        self.session.key(*keys)
        self.drawn = self.session.wait_settled(window, changed_from=self.drawn)

    def lock_key(self, *how: str) -> None:
        """Makes the show's key read-only (a locked-down account), or writable with "/unlock"."""
        locker = self.session.run(harness.WINDOWS_BIN / "lock_registry_key.exe", [KEY.split("\\", 1)[1], *how])
        self.assertEqual(self.session.wait_exit(locker, timeout=30), 0)

    def shoot(self, window: str, name: str) -> None:
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.session.screenshot(ARTIFACTS / name, window=window)

    def stored(self) -> dict[str, tuple[str, str]]:
        return self.session.reg_values(KEY)

    def test_keyboard_change_and_enter_write_all_nine_values(self):
        self.session.reg_add(KEY, "Mute", 1)
        program, window = self.open_panel("/c")
        self.shoot(window, "config-images.png")
        # The page control has the focus: the arrow keys turn the pages.
        self.press(window, "Right")
        self.shoot(window, "config-effects.png")
        self.press(window, "Right")
        self.shoot(window, "config-sound.png")
        self.press(window, "alt+r")  # "&Repeat melodies": the package's yes becomes no
        self.session.key("Return")
        self.assertEqual(self.session.wait_exit(program, timeout=20), 0)

        values = self.stored()
        self.assertEqual(sorted(values), sorted(name.lower() for name in (
            "Seconds", "Stretch", "Resize", "Loop", "Mute", "Effect", "EffectSpeed", "DesktopStart",
            "EveryMonitor")))
        expected = {"seconds": "0x7", "stretch": "0x0", "resize": "0x0", "loop": "0x0", "mute": "0x1",
                    "effectspeed": "0x3", "desktopstart": "0x0", "everymonitor": "0x1"}
        for name, data in expected.items():
            self.assertEqual(values[name], ("REG_DWORD", data), name)
        self.assertEqual(values["effect"][0], "REG_SZ")

    def test_escape_saves_the_stored_values_and_a_changed_option(self):
        self.session.reg_add(KEY, "DesktopStart", 1)
        self.session.reg_add(KEY, "EveryMonitor", 0)
        self.session.reg_add(KEY, "Seconds", 12)
        self.session.reg_add(KEY, "Effect", "ABe")  # effects 65, 66 and 101, one character each
        program, window = self.open_panel()
        self.press(window, "alt+s")  # "&Stretch image to fit desktop" on the first page
        self.session.key("Escape")
        self.assertEqual(self.session.wait_exit(program, timeout=20), 0)

        values = self.stored()
        self.assertEqual(values["stretch"], ("REG_DWORD", "0x1"))
        self.assertEqual(values["desktopstart"], ("REG_DWORD", "0x1"))
        self.assertEqual(values["everymonitor"], ("REG_DWORD", "0x0"), "the check box shows and keeps a stored no")
        self.assertEqual(values["seconds"], ("REG_DWORD", "0xc"))
        self.assertEqual(values["loop"], ("REG_DWORD", "0x1"))
        self.assertEqual(values["effect"], ("REG_SZ", "ABe"), "a selection stored before reads back the same")

    def test_close_reports_settings_that_cannot_be_stored_and_ends(self):
        self.lock_key()
        self.addCleanup(self.lock_key, "/unlock")  # so that the next case can delete it
        program, window = self.open_panel("/c", env=TRACE_MESSAGE_BOXES)
        self.session.key("Return")  # "Close"
        # Captioned with the application's title, the show's title.
        box = self.session.wait_message_box(program, TITLE, besides=window)
        self.session.wait_output(program, rf"Failed to create key Software\\Glimmerbox\\{TITLE}.")
        self.session.screenshot(self.artifact("not-stored.png"))
        self.assertTrue(program.running(), "the program must wait for the report")
        self.session.key("Return", window=box)
        self.assertEqual(self.session.wait_exit(program, timeout=20), 0)
        self.assertNotIn("Unhandled exception", program.output())
        self.assertEqual(self.stored(), {})

    def test_select_none_stores_an_empty_effect_selection(self):
        program, window = self.open_panel("/c")
        self.press(window, "Right")  # the "Effects" page
        self.session.key("shift+Tab")  # back from the page control to "Select None"
        self.press(window, "space")
        self.session.key("Escape")
        self.assertEqual(self.session.wait_exit(program, timeout=20), 0)
        self.assertEqual(self.stored()["effect"], ("REG_SZ", ""))

    def test_about_box_is_modal_and_closes_with_escape(self):
        program, window = self.open_panel("/c")
        self.session.key("Tab")  # from the page control to "About..."
        self.session.key("space")
        about = self.session.wait_window("^About$", pid=program.pid, timeout=30)
        self.session.wait_settled(about)
        self.shoot(about, "config-about.png")
        self.session.key("Escape")
        # The box is hidden, not destroyed: it lives as long as the program.
        harness.wait_until(lambda: about not in self.session.find_windows("^About$", pid=program.pid), 30,
                           "the About box is still shown")
        self.assertTrue(program.running())
        self.session.key("Escape", window=window)
        self.assertEqual(self.session.wait_exit(program, timeout=20), 0)

    def test_the_window_that_started_the_configuration_is_disabled_while_it_is_open(self):
        """Since Vista the display settings name their window on the command line ("/c:HWND");
        older systems name none, and the dialog captioned "Display Properties" is found instead.
        preview_host.exe opens both windows, starts the configuration, and reports whether each
        is enabled while the configuration is open and after it has ended."""
        for argument, disabled in (("/c:", "parent"), ("/c", "properties")):
            with self.subTest(argument=argument):
                report = self.session.scratch(f"config-parent-{argument.strip('/:')}-{len(argument)}.txt")
                helper = self.session.run(harness.WINDOWS_BIN / "preview_host.exe", [
                    self.session.windows_path(self.show), self.session.windows_path(report), argument])
                self.assertEqual(self.session.wait_exit(helper, timeout=60), 0)
                values = dict(line.split("=", 1) for line in report.read_text().split())
                self.assertEqual(values, {
                    "started": "1", "shown": "1",
                    "parent_enabled_open": "0" if disabled == "parent" else "1",
                    "properties_enabled_open": "0" if disabled == "properties" else "1",
                    "parent_enabled_after": "1", "properties_enabled_after": "1",
                    "ended": "1", "exitcode": "0"})


if __name__ == "__main__":
    import unittest
    unittest.main()
