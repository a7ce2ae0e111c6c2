"""The full-screen show paces its transitions to the display: each step is presented one
refresh after the previous one, so a transition of n steps lasts about n / 60 s here. The test
times a transition by reading the screen, in-process and every few milliseconds, as it changes
from the first picture to the second."""

from __future__ import annotations

import time

import harness
from fixtures import build_show, solid
from screen_reader import ScreenReader

TITLE = "Paced Steps"
RED, BLUE = (200, 30, 30), (30, 30, 200)
# Effect 24 draws one step per pause: 128 steps at speed 5 on a 1024-wide screen.
STEPS = 128
REFRESH_RATE = 60


class PacingTest(harness.WineTestCase):
    @classmethod
    def prepare(cls):
        cls.show = build_show(cls.session.scratch("pacing-show"), TITLE,
                              pictures=[(64, 48, solid(*RED)), (64, 48, solid(*BLUE))],
                              extra_show_lines=["stretch = yes", "effects = 24", "effect_speed = 5", "seconds = 2"])

    def test_a_transition_lasts_its_steps_at_the_refresh_rate(self):
        self.session.mouse_move(500, 400)
        program = self.session.run(self.show, ["/s"])
        self.session.wait_window(".", pid=program.pid, timeout=60)
        names = {RED: "red", BLUE: "blue"}
        with ScreenReader(self.session.display) as reader:
            def screen() -> str:
                """"red" or "blue" when the whole screen shows one picture, "between" otherwise."""
                return names.get(reader.single_colour(*harness.SCREEN_SIZE), "between")

            harness.wait_until(lambda: screen() == "red", 60, "the first picture is not on screen", 0.05)
            # Readings as fast as they come, each with the time it was taken (its middle).
            readings = []
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline:
                before = time.monotonic()
                state = screen()
                readings.append(((before + time.monotonic()) / 2, state))
                if state == "blue":
                    break
        states = [state for _, state in readings]
        self.assertEqual(states[-1], "blue", "the second picture never filled the screen")
        first_between = states.index("between")
        started = (readings[first_between - 1][0] + readings[first_between][0]) / 2
        ended = (readings[-2][0] + readings[-1][0]) / 2
        expected = STEPS / REFRESH_RATE
        self.assertAlmostEqual(ended - started, expected, delta=0.15 * expected,
                               msg=f"{len(readings)} readings; the transition took {ended - started:.2f} s")
        self.session.key("a")
        self.session.wait_exit(program)
