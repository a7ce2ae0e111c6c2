"""GlimmerStudio.exe's settings pages under 64-bit Wine, from the keyboard only: each setting
changed through its own control (reached by its label's access key) gives its manifest line
after Ctrl+S, the colours through the system's colour dialog and the background picture through
the file dialog; a refused value says why beside its control and leaves the show as it was; Undo
and Redo take a value back and bring it again. The Captions page's sample follows the template
and, at once, the picture chosen on the Pictures tab. Screenshots of every page
go to build/e2e-artifacts/studio-page-*.png (the README shows them from docs/images/)."""

from __future__ import annotations

import re
import time

import harness
from test_studio import ARTIFACTS, LONGEST_REFUSED_CAPTION, TABS, WS_VSCROLL, StudioCase, mixed_pictures

# tab, the control's label, what is typed or pressed there, the manifest line it gives.
# ("type", text) replaces an edit's text; ("keys", ...) presses keys (a check box's access key
# alone clicks it); ("colour", red, green, blue) chooses a colour in the colour dialog the
# swatch opens; ("browse", file) picks a file of the show's folder in the dialog Browse...
# opens. Every change is taken when the focus moves on (Tab), as a person leaves a field.
SETTINGS = [
    ("Show", "Title", ("type", "Lakes at dawn"), "title = Lakes at dawn"),
    ("Show", "Website", ("type", "https://example.org/lakes"), "website = https://example.org/lakes"),
    ("Timing and order", "Show each picture for", ("type", "7"), "seconds = 7"),
    ("Timing and order", "Order", ("keys", "Down"), "order = random"),
    ("Timing and order", "Effect speed", ("keys", "Up"), "effect_speed = 6"),
    ("Timing and order", "Start from the desktop", ("keys",), "desktop_start = yes"),
    ("Look", "Stretch pictures to fill the screen", ("keys",), "stretch = yes"),
    ("Look", "Gradient style", ("keys", "Down", "Down"), "gradient_style = 3"),
    # The swatch opens the system's colour dialog: red, green and blue typed there, then OK.
    ("Look", "Background colour", ("colour", 32, 64, 128), "back_color = #204080"),
    # Browse... opens the file dialog; the picture's name typed there, then Open.
    ("Look", "Background picture", ("browse", "04 scan.tif"), "background = 04 scan.tif"),
    # The third insert button after the template ({date}, {time}, {file}) puts "{file}" at the caret.
    ("Captions", "Caption", ("type_then_insert", "{n}/", 3), "caption = {n}/{file}"),
    ("Captions", "Date format", ("type", "%Y-%m-%d"), "date_format = %Y-%m-%d"),
    # The focus lands on the position chosen (bottom right); the one left of it is the bottom's.
    ("Captions", "Position", ("keys", "Left"), "caption_position = bottom"),
    ("Captions", "Font", ("type", "serif"), "caption_font = serif"),
    ("Music", "Shuffle the melodies", ("keys",), "shuffle = yes"),
    ("Output", "Largest size", ("keys", "End"), "max_size = 800x600"),
    ("Output", "JPEG quality", ("type", "80"), "quality = 80"),
    ("Output", "Installed file name", ("type", "Lakes"), "install_name = Lakes"),
]


def without_access_key(text: str) -> str:
    return re.sub(r"&(.)", r"\1", text)


def access_key(report: dict, label: str) -> str:
    """The letter of the label's access key, as the page marked it."""
    for control in report["controls"]:
        text = control.get("text") or ""
        if control.get("visible") and "&" in text and without_access_key(text) == label:
            return re.search(r"&(\w)", text).group(1).lower()
    raise AssertionError(f"no visible label {label!r} with an access key")


class StudioPagesTest(StudioCase):
    def go_to_tab(self, window: str, current: int, wanted: str) -> int:
        target = TABS.index(wanted)
        if target != current:
            self.session.key(*(["ctrl+Tab"] * ((target - current) % len(TABS))), window=window)
        return target

    def test_settings_changed_through_their_controls_give_their_manifest_lines(self):
        folder = self.session.scratch("pages")
        mixed_pictures(folder)
        program, window = self.start_studio(folder)
        tab = 0
        for tab_name, label, action, _ in SETTINGS:
            with self.subTest(label):
                tab = self.go_to_tab(window, tab, tab_name)
                time.sleep(0.3)
                key = access_key(self.probe(window), label)
                self.session.key(f"alt+{key}", window=window)
                kind, *values = action
                if kind in ("type", "type_then_insert"):
                    self.session.key("ctrl+a", "BackSpace")
                    self.session.type_text(values[0])
                if kind == "type_then_insert":
                    self.session.key(*(["Tab"] * values[1]), "space")
                if kind == "keys":
                    self.session.key(*values)
                if kind == "colour":
                    self.session.key("space")
                    dialog = self.session.wait_window(r"^Colou?r$", pid=program.pid, timeout=30)
                    # Red by its access key; Green and Blue follow it in the tab order.
                    for field, value in zip(("alt+r", "Tab", "Tab"), values):
                        self.session.key(field, "ctrl+a", window=dialog)
                        self.session.type_text(str(value))
                    self.session.key("Return")
                    self.session.wait_window_gone(dialog, timeout=30)
                if kind == "browse":
                    self.session.key("Tab", "space")  # the file's box, then Browse...
                    dialog = self.session.wait_window(r"^Choose a picture$", pid=program.pid, timeout=30)
                    self.session.type_text(self.session.windows_path(folder / values[0]))
                    self.session.key("Return")
                    self.session.wait_window_gone(dialog, timeout=30)
                self.session.key("Tab")
        self.session.key("ctrl+s", window=window)
        harness.wait_until(lambda: self.session.window_title(window) == "show.ini - Glimmer Studio", 30,
                           "the caption still marks unsaved changes")
        text = (folder / "show.ini").read_text(encoding="utf-8")
        for _, label, _, line in SETTINGS:
            with self.subTest(label):
                self.assertRegex(text, rf"(?m)^{re.escape(line)}$")

        # A value outside the key's range is refused beside its control; the show keeps its own.
        tab = self.go_to_tab(window, tab, "Timing and order")
        time.sleep(0.3)
        self.session.key(f"alt+{access_key(self.probe(window), 'Show each picture for')}", window=window)
        self.session.key("ctrl+a", "BackSpace")
        self.session.type_text("99")
        self.session.key("Tab")
        report = self.probe(window)
        refusals = [c["text"] for c in report["controls"]
                    if c.get("visible") and c["class"] == "Static" and "60" in (c.get("text") or "")
                    and "99" in c["text"]]
        self.assertTrue(refusals, "no refusal shown beside the seconds")
        self.assertEqual(self.session.window_title(window), "show.ini - Glimmer Studio")
        self.session.key("ctrl+s", window=window)
        time.sleep(1)
        self.assertRegex((folder / "show.ini").read_text(encoding="utf-8"), r"(?m)^seconds = 7$")

        # Undo takes back the last value taken (the installed name); Redo brings it again.
        saved = (folder / "show.ini").read_text(encoding="utf-8")
        for key, has_it in (("ctrl+z", False), ("ctrl+y", True)):
            self.session.key(key, "ctrl+s", window=window)
            harness.wait_until(lambda: (folder / "show.ini").read_text(encoding="utf-8") != saved, 30,
                               f"{key} then Ctrl+S left the manifest as it was")
            saved = (folder / "show.ini").read_text(encoding="utf-8")
            self.assertEqual(bool(re.search(r"(?m)^install_name = Lakes$", saved)), has_it, key)

        # The caption's sample is the template filled in for the picture chosen (the first).
        tab = self.go_to_tab(window, tab, "Captions")
        time.sleep(0.3)
        report = self.probe(window)
        samples = [c["text"] for c in report["controls"] if c.get("visible") and (c.get("text") or "").startswith("For ")]
        self.assertTrue(any(re.match(r"For 01 .+: 1/01 ", sample) for sample in samples), samples)

        # It follows the picture chosen on the Pictures tab at once, before the Captions page is
        # brought up again.
        tab = self.go_to_tab(window, tab, "Pictures")
        self.session.key("Home", "Down")
        time.sleep(0.5)

        def samples_now() -> list[str]:
            return [c["text"] for c in self.probe(window)["controls"]
                    if c["class"] == "Static" and (c.get("text") or "").startswith("For ")]
        self.assertTrue(any(re.match(r"For 02 .+: 2/02 ", sample) for sample in samples_now()), samples_now())
        tab = self.go_to_tab(window, tab, "Captions")
        time.sleep(0.3)
        self.assertTrue(any(re.match(r"For 02 .+: 2/02 ", sample) for sample in samples_now()))

        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        for name in TABS[1:]:
            tab = self.go_to_tab(window, tab, name)
            time.sleep(0.5)
            slug = name.lower().replace(" ", "-")
            self.session.screenshot(ARTIFACTS / f"studio-page-{slug}.png", window=window)

    def test_a_page_taller_than_its_place_scrolls(self):
        """The Captions page with the longest refusal under its template is taller than its
        place: it gets a scroll bar, the wheel brings its last line into view, and a control
        above the view comes back into it when it takes the focus by its access key."""
        folder = self.session.scratch("scrolling-page")
        mixed_pictures(folder)
        _, window = self.start_studio(folder)
        self.go_to_tab(window, 0, "Captions")
        time.sleep(0.3)
        caption_key = access_key(self.probe(window), "Caption")
        self.session.key(f"alt+{caption_key}", "ctrl+a", "BackSpace", window=window)
        self.session.type_text(LONGEST_REFUSED_CAPTION)
        self.session.key("Tab")
        time.sleep(0.5)

        def page_and_parts(report: dict) -> tuple[dict, list[dict]]:
            page = next(c for c in report["controls"]
                        if c["class"] == "GlimmerStudioPage" and c.get("visible") and c.get("text") == "Captions")
            parts = [c for c in report["controls"] if c.get("parent") == page["hwnd"] and c.get("visible")]
            return page, parts

        def in_view(page: dict, part: dict) -> bool:
            return page["rect"][1] <= part["rect"][1] and part["rect"][3] <= page["rect"][3]

        report = self.probe(window)
        page, parts = page_and_parts(report)
        self.assertTrue(page["style"] & WS_VSCROLL, "the page that does not fit has no scroll bar")
        last = max(parts, key=lambda c: c["rect"][3])
        self.assertFalse(in_view(page, last), "the page's last line is in view before it scrolled")

        # The wheel over the page's scroll bar (not over a drop-down, which the wheel would
        # turn) scrolls it to its end.
        origin = report["clientOrigin"]
        left, top, right, bottom = page["rect"]
        self.session.mouse_move(origin[0] + right - 4, origin[1] + (top + bottom) // 2)
        for _ in range(10):
            self.session.click(5)
        time.sleep(0.5)
        page, parts = page_and_parts(self.probe(window))
        last = max(parts, key=lambda c: c["rect"][3])
        self.assertTrue(in_view(page, last), f"the wheel left the last line at {last['rect']}, the page at {page['rect']}")
        template = next(c for c in parts if c["class"] == "Edit")  # the caption's template, the page's first edit
        self.assertFalse(in_view(page, template),
                         f"the template stayed in view at {template['rect']}, the page at {page['rect']}")

        # The template's access key brings it back into view.
        self.session.key(f"alt+{caption_key}", window=window)
        time.sleep(0.5)
        page, parts = page_and_parts(self.probe(window))
        template = next(c for c in parts if c["hwnd"] == template["hwnd"])
        self.assertTrue(in_view(page, template), f"the focused template lies at {template['rect']} out of view")


if __name__ == "__main__":
    import unittest
    unittest.main()
