"""saver.scr's first steps: the window of a show, and the damaged-file message."""

import harness
from fixtures import SAVER, build_show, damage_end_mark

DAMAGED_TEXT = ("The screen saver can not run because of one of the following reasons:\r\n\r\n"
                "* The file is corrupted\r\n* Your computer is out of resources\r\n* Windows error")


class SaverStartTest(harness.WineTestCase):
    @classmethod
    def prepare(cls):
        cls.show = build_show(cls.session.scratch("lakes"), "Lakes At Dawn")

    def test_configuration_window_carries_the_show_title(self):
        program = self.session.run(self.show, ["/c"])
        window = self.session.wait_window("^Lakes At Dawn$", pid=program.pid)
        self.assertEqual(self.session.window_title(window), "Lakes At Dawn")
        self.session.screenshot(self.artifact("configuration.png"))
        self.session.key("Escape", window=window)
        self.assertEqual(self.session.wait_exit(program, timeout=10), 0)

    def test_damaged_end_mark_shows_the_message_and_ends(self):
        damaged = damage_end_mark(self.show, self.session.scratch("damaged.scr"))
        program = self.session.run(damaged, ["/s"])
        box = self.session.wait_window("^Screen Saver$", pid=program.pid)
        self.assertEqual(self.session.window_title(box), "Screen Saver")
        self.session.screenshot(self.artifact("damaged.png"))
        self.assertTrue(program.running(), "the program must wait for the message box")
        self.session.key("Return", window=box)
        self.session.wait_exit(program, timeout=10)
        self.assertNotIn("Unhandled exception", program.output())
        self.assertEqual(self.session.find_windows(".", pid=program.pid), [])
