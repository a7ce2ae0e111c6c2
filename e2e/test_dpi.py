"""The configuration panel, the About box and the setup window at 96, 144 and 192 DPI (the
desktop's LogPixels): every control lies inside its window's client area and its parent's, no
two controls overlap that do not overlap at 96 DPI, and every text fits its control in the
control's own font. A window told it moved to a monitor of another DPI (WM_DPICHANGED) lays out
as one opened at that DPI.

control_probe.exe reports the controls: its hook measures the texts inside the program itself.
Screenshots of every window at every DPI go to build/e2e-artifacts/dpi-*.png. The display and
prefix are the class's own, since the DPI is the whole desktop's."""

from __future__ import annotations

import itertools
import json
import subprocess
from collections import Counter

import harness
from fixtures import SAVER, SHOWPACK, build_show

TITLE = "Any Dpi"
SETUP = harness.WINDOWS_BIN / "setup.exe"
PROBE = harness.WINDOWS_BIN / "control_probe.exe"
ARTIFACTS = harness.BUILD / "e2e-artifacts"
DPIS = (96, 144, 192)
MOVED_TO = 144  # the DPI of the monitor the windows opened at 96 DPI are told they moved to
WINDOWS = ("panel", "about", "setup")
# Wide enough for the panel at 192 DPI (1062 × 610), as a screen shown at 200 % is.
SCREEN = (1920, 1200)
# The windows that hold controls; the children of any other control are its own parts (a tab
# control's scroll arrows, a list view's header), placed by the system.
CONTAINERS = {"TSSWindow", "TAboutWindow", "TSCRSetup", "TPanel", "TTabSheet", "SetupPanel"}

# The room a control needs beside its text, in pixels at 96 DPI: a push button's edges, a check
# box's box and gap, a group box's caption inset at both ends, a tab's padding.
TEXT_ROOM = {"push": 6, "check": 17, "group": 16, "tab": 6, "label": 0}


def text_kind(control: dict) -> str | None:
    """How a control shows its text, or None for controls whose text is no caption."""
    style = control["style"]
    cls = control["class"].lower()
    if cls == "tabitem":
        return "tab"
    if cls == "button":
        kind = style & 0xF
        if kind in (0, 1):
            return "push"
        if kind in (2, 3, 4, 5, 6, 9):
            return "check"
        if kind == 7:
            return "group"
    if cls == "static" and style & 0x1F in (0, 1, 2, 0xB):  # SS_LEFT, SS_CENTER, SS_RIGHT, SS_LEFTNOWORDWRAP
        return "label"
    return None


def keyed(report: dict) -> dict[str, dict]:
    """The controls of a report (the system controls' own parts left out) under names that stay
    the same at every DPI."""
    seen = Counter()
    controls = {}
    for control in report["controls"]:
        if control["parentClass"] not in CONTAINERS and control["class"] != "TabItem":
            continue
        base = f'{control["class"]}#{control["id"]} {control["text"]!r}'
        seen[base] += 1
        controls[f"{base} [{seen[base]}]"] = control
    return controls


def contains(outer, inner, across_only: bool = False) -> bool:
    """Whether `inner` lies inside `outer`; only between its sides when `across_only` (a page
    that scrolls up and down)."""
    across = outer[0] <= inner[0] and inner[2] <= outer[2]
    return across and (across_only or (outer[1] <= inner[1] and inner[3] <= outer[3]))


def overlap(a, b) -> bool:
    return max(a[0], b[0]) < min(a[2], b[2]) and max(a[1], b[1]) < min(a[3], b[3])


def overlapping_pairs(report: dict) -> set[tuple[str, str]]:
    controls = keyed(report)
    return {(a, b) for a, b in itertools.combinations(sorted(controls), 2)
            if overlap(controls[a]["rect"], controls[b]["rect"])}


def scaled(value: int, dpi: int) -> int:
    return (value * dpi + 48) // 96


class DpiLayoutTest(harness.WineTestCase):
    reports: dict[tuple[str, int], dict] = {}
    moved: dict[str, dict] = {}

    @classmethod
    def open_session(cls) -> harness.Session:
        return cls.own_session(screen_size=SCREEN)

    @classmethod
    def prepare(cls):
        folder = cls.session.scratch("dpi-show")
        build_show(folder, TITLE, extra_show_lines=[
            "about = Lakes at dawn, photographed in the spring", "website = https://example.org/lakes"])
        cls.installer = folder / "setup-dpi.exe"
        result = subprocess.run([str(SHOWPACK), "setup", str(folder / "show.scr"), "-o", str(cls.installer),
                                 "--installer", str(SETUP)], capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise harness.HarnessError(f"showpack setup failed: {result.stderr.strip()}")
        cls.show = folder / "show.scr"
        for dpi in DPIS:
            cls.session.set_desktop_dpi(dpi)
            for window in WINDOWS:
                cls.reports[(window, dpi)] = cls.open_and_probe(window, dpi)
            if dpi == 96:
                for window in WINDOWS:
                    cls.moved[window] = cls.open_and_probe(window, dpi, moved_to=MOVED_TO)

    @classmethod
    def open_and_probe(cls, window: str, dpi: int, moved_to: int | None = None) -> dict:
        """Opens one of the windows, probes it (after telling it it moved to a monitor of
        `moved_to` DPI, when given), keeps a screenshot and ends its program."""
        session = cls.session
        first = len(session.programs)
        try:
            if window == "setup":
                program = session.run(cls.installer)
                title = f"{TITLE} Setup"
            else:
                program = session.run(cls.show, ["/c"])
                title = TITLE
            shown = session.wait_window(f"^{title}$", pid=program.pid, timeout=60)
            session.wait_settled(shown)
            if window == "about":
                session.focus(shown)
                session.key("Tab")  # from the page control to "About..."
                session.key("space")
                title = "About"
                shown = session.wait_window("^About$", pid=program.pid, timeout=30)
                session.wait_settled(shown)
            report = cls.probe(title, moved_to)
            drawn = session.wait_settled(shown)
            name = f"dpi-{dpi}-{window}" + (f"-moved-to-{moved_to}" if moved_to else "")
            ARTIFACTS.mkdir(parents=True, exist_ok=True)
            session.screenshot(ARTIFACTS / f"{name}.png", window=shown)
            if window == "panel" and moved_to is None:
                session.focus(shown)
                for page in ("effects", "sound"):
                    session.key("Right")  # the page control has the focus
                    drawn = session.wait_settled(shown, changed_from=drawn)
                    session.screenshot(ARTIFACTS / f"{name}-{page}.png", window=shown)
            return report
        finally:
            session.end_programs_since(first)

    @classmethod
    def probe(cls, title: str, moved_to: int | None) -> dict:
        report = cls.session.scratch(f"probe-{len(cls.session.programs)}.json")
        args = [title, cls.session.windows_path(report)] + ([str(moved_to)] if moved_to else [])
        program = cls.session.run(PROBE, args)
        status = cls.session.wait_exit(program, timeout=60)
        if status != 0:
            raise harness.HarnessError(f"control_probe found no window {title!r} or got no answer ({status})")
        return json.loads(report.read_text())

    def all_reports(self):
        for (window, dpi), report in self.reports.items():
            yield f"{window} at {dpi} DPI", window, report
        for window, report in self.moved.items():
            yield f"{window} moved from 96 to {MOVED_TO} DPI", window, report

    def test_windows_lay_out_at_the_desktop_dpi(self):
        for window in WINDOWS:
            client = {dpi: self.reports[(window, dpi)]["client"] for dpi in DPIS}
            for dpi in DPIS:
                with self.subTest(window=window, dpi=dpi):
                    self.assertEqual(self.reports[(window, dpi)]["dpi"], dpi)
                    # The client area grows with the DPI, give or take a pixel of rounding.
                    for edge in (2, 3):
                        self.assertAlmostEqual(client[dpi][edge], scaled(client[96][edge], dpi), delta=1)

    def test_every_control_lies_inside_its_window_and_its_parent(self):
        for name, _, report in self.all_reports():
            for key, control in keyed(report).items():
                with self.subTest(name, control=key):
                    self.assertTrue(contains(report["client"], control["rect"]),
                                    f'{control["rect"]} outside the client area {report["client"]}')
                    self.assertTrue(contains(control["parentClient"], control["rect"]),
                                    f'{control["rect"]} outside its parent {control["parentClient"]}')

    def test_no_two_controls_overlap_that_do_not_at_96_dpi(self):
        for name, window, report in self.all_reports():
            with self.subTest(name):
                allowed = overlapping_pairs(self.reports[(window, 96)])
                self.assertEqual(keyed(report).keys(), keyed(self.reports[(window, 96)]).keys())
                self.assertEqual(overlapping_pairs(report) - allowed, set())

    def test_every_text_fits_its_control(self):
        for name, _, report in self.all_reports():
            dpi = report["dpi"]
            for key, control in keyed(report).items():
                kind = text_kind(control)
                if kind is None or not control["text"]:
                    continue
                with self.subTest(name, control=key):
                    left, top, right, bottom = control["rect"]
                    text_width, text_height = control["textSize"]
                    self.assertLessEqual(text_width + scaled(TEXT_ROOM[kind], dpi), right - left, "text cut on the right")
                    self.assertLessEqual(text_height, bottom - top, "text cut at the bottom")

    def test_a_window_moved_to_another_dpi_lays_out_as_one_opened_there(self):
        for window in WINDOWS:
            with self.subTest(window=window):
                moved = keyed(self.moved[window])
                opened = keyed(self.reports[(window, MOVED_TO)])
                self.assertEqual(self.moved[window]["dpi"], MOVED_TO)
                self.assertEqual(self.moved[window]["client"], self.reports[(window, MOVED_TO)]["client"])
                self.assertEqual({key: moved[key]["rect"] for key in moved},
                                 {key: opened[key]["rect"] for key in opened})


if __name__ == "__main__":
    import unittest
    unittest.main()
