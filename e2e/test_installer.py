"""setup.exe end to end: an installer made by showpack installs its show, refuses a missing
folder, reports a target it cannot create, stops on a damaged trailer and opens its link.

Message texts are read from Wine's msgbox trace channel, which logs every message box's text;
windows are found by their captions."""

import subprocess
import time

import harness
from fixtures import SAVER, SHOWPACK, build_show

SETUP = harness.WINDOWS_BIN / "setup.exe"
TITLE = "Lakes At Dawn"
INSTALL_NAME = "lakes.scr"
APPLICATION_TITLE = "Screensaver Setup"
WEBSITE = "https://example.org/lakes"
CLIENT_SIZE = (401, 201)
TRACE_MESSAGE_BOXES = {"WINEDEBUG": "-all,trace+msgbox"}


class InstallerTest(harness.WineTestCase):
    @classmethod
    def prepare(cls):
        folder = cls.session.scratch("installer-show")
        build_show(folder, TITLE, extra_show_lines=[f"install_name = {INSTALL_NAME}",
                                                     f"website = {WEBSITE}"])
        cls.installer = folder / "setup-lakes.exe"
        result = subprocess.run([str(SHOWPACK), "build", str(folder / "show.ini"), "-o", str(folder / "show.scr"),
                                 "--player", str(SAVER), "--setup", str(cls.installer), "--installer", str(SETUP)],
                                capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise harness.HarnessError(f"showpack build --setup failed: {result.stderr.strip()}")
        cls.player = (folder / "show.scr").read_bytes()

    def start_setup(self, installer=None):
        program = self.session.run(installer or self.installer, env=TRACE_MESSAGE_BOXES)
        self.addCleanup(self.session.kill, program)
        return program

    def press(self, window, *keys):
        """Keys go to the active window, so the window is activated first (Wine takes X's focus
        change before the keys that follow it)."""
        self.session.key(*keys, window=window)

    def close_started_player(self, setup_pid):
        """The shell's "install" verb makes Wine start the written player with an empty command
        line (its configuration); the windows it opens are closed here."""
        deadline = time.monotonic() + 60
        while True:
            started = [w for w in self.session.find_windows(".") if self.session.window_pid(w) != setup_pid]
            if started:
                break
            self.assertLess(time.monotonic(), deadline, "the install verb started no player")
            time.sleep(0.5)
        for window in started:
            self.press(window, "Escape")
            self.session.wait_window_gone(window, timeout=30)

    def type_folder(self, window, folder):
        """Replaces the folder box's text (it has the keyboard focus when the window opens)."""
        self.session.mouse_move(10, 10, window=window)  # without a window manager focus follows the pointer
        self.press(window, "End", *["BackSpace"] * 40)
        self.session.type_text(folder)

    def wait_hidden(self, window, program, timeout=10):
        """The setup window is hidden while the outcome message is up (X may lag a little)."""
        deadline = time.monotonic() + timeout
        while window in self.session.find_windows(f"^{TITLE} Setup$", pid=program.pid):
            self.assertLess(time.monotonic(), deadline, "the setup window stays visible")
            time.sleep(0.2)

    def install_into(self, window, program):
        self.press(window, "Return")
        box = self.session.wait_message_box(program, f"{TITLE} Setup", besides=window)
        self.assertIn(f"{TITLE} was successfully installed.", program.output())
        self.wait_hidden(window, program)
        self.session.screenshot(self.artifact("installed.png"))
        self.close_started_player(program.pid)
        self.press(box, "Return")
        self.session.wait_exit(program, timeout=30)

    def test_installs_into_the_windows_folder_it_offers(self):
        program = self.start_setup()
        window = self.session.wait_window(f"^{TITLE} Setup$", pid=program.pid, timeout=60)
        self.session.screenshot(self.artifact("start.png"))
        target = self.session.prefix_path(r"C:\windows" + "\\" + INSTALL_NAME)
        self.assertFalse(target.exists())
        self.install_into(window, program)
        self.assertEqual(target.read_bytes(), self.player)

    def test_installs_into_a_typed_folder_byte_for_byte(self):
        folder = self.session.scratch("typed target")
        folder.mkdir()
        (folder / INSTALL_NAME).write_bytes(b"an older, longer file " * 1000)
        program = self.start_setup()
        window = self.session.wait_window(f"^{TITLE} Setup$", pid=program.pid, timeout=60)
        self.type_folder(window, self.session.windows_path(folder))
        self.install_into(window, program)
        self.assertEqual((folder / INSTALL_NAME).read_bytes(), self.player)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), [INSTALL_NAME])

    def test_missing_folder_is_refused_and_the_window_stays(self):
        program = self.start_setup()
        window = self.session.wait_window(f"^{TITLE} Setup$", pid=program.pid, timeout=60)
        self.type_folder(window, self.session.windows_path(self.session.scratch("no such folder")))
        self.press(window, "Return")
        box = self.session.wait_message_box(program, APPLICATION_TITLE, besides=window)
        self.assertIn("Invalid directory. Please select an existing directory.", program.output())
        self.session.screenshot(self.artifact("invalid-directory.png"))
        self.press(box, "Return")
        self.session.wait_window_gone(box)
        self.assertTrue(program.running())
        self.assertEqual(self.session.find_windows(f"^{TITLE} Setup$", pid=program.pid), [window])
        self.press(window, "Escape")
        self.session.wait_exit(program, timeout=30)

    def test_target_that_cannot_be_created_is_reported_and_the_window_stays(self):
        folder = self.session.scratch("occupied target")
        (folder / INSTALL_NAME).mkdir(parents=True)  # a folder where the file would go
        program = self.start_setup()
        window = self.session.wait_window(f"^{TITLE} Setup$", pid=program.pid, timeout=60)
        self.type_folder(window, self.session.windows_path(folder))
        self.press(window, "Return")
        box = self.session.wait_message_box(program, APPLICATION_TITLE, besides=window)
        self.assertRegex(program.output(), rf"Cannot create file .*{INSTALL_NAME}")
        self.press(box, "Return")
        self.session.wait_window_gone(box)
        self.assertTrue(program.running())
        self.assertEqual(self.session.find_windows(f"^{TITLE} Setup$", pid=program.pid), [window])
        self.assertEqual([p.name for p in folder.iterdir()], [INSTALL_NAME])
        self.assertTrue((folder / INSTALL_NAME).is_dir())
        self.press(window, "Escape")
        self.session.wait_exit(program, timeout=30)
        self.assertNotIn("Unhandled exception", program.output())

    def test_damaged_trailer_ends_the_program(self):
        data = bytearray(self.installer.read_bytes())
        data[-1] ^= 0xFF  # the end mark's last letter
        damaged = self.session.scratch("damaged-setup.exe")
        damaged.write_bytes(bytes(data))
        program = self.start_setup(damaged)
        box = self.session.wait_message_box(program, APPLICATION_TITLE)
        self.assertIn("The file is corrupted. Setup can not continue.", program.output())
        self.session.screenshot(self.artifact("corrupted.png"))
        self.press(box, "Return")
        self.session.wait_exit(program, timeout=30)
        self.assertEqual(self.session.find_windows(".", pid=program.pid), [])

    def test_link_opens_the_website(self):
        opened = self.session.scratch("opened.txt")
        browser = self.session.scratch("browser.sh")
        browser.write_text(f'#!/bin/sh\nprintf "%s" "$1" > "{opened}"\n')
        browser.chmod(0o755)
        self.session.reg_add(r"HKCU\Software\Wine\WineBrowser", "Browsers", str(browser))
        program = self.start_setup()
        window = self.session.wait_window(f"^{TITLE} Setup$", pid=program.pid, timeout=60)
        # The link label's top-left corner is at (24, 166) in the client area; the frame is
        # Wine's own, as wide on the left as on the right and below.
        _, _, width, height = self.session.window_geometry(window)
        border = (width - CLIENT_SIZE[0]) // 2
        top = height - CLIENT_SIZE[1] - border
        self.session.mouse_move(border + 24 + 10, top + 166 + 5, window=window)
        self.session.click()
        deadline = time.monotonic() + 30
        while not opened.exists():
            self.assertLess(time.monotonic(), deadline, "no browser was started")
            time.sleep(0.2)
        self.assertEqual(opened.read_text(), WEBSITE)
        self.assertTrue(program.running())
        self.press(window, "Escape")
        self.session.wait_exit(program, timeout=30)
