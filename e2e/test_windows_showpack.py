"""showpack.exe, the builder for 64-bit Windows, under 64-bit Wine: it builds a folder of
today's picture formats with non-ASCII names, given as UTF-16 arguments; the show it makes
plays in the PE32 player (first frame equal to the one `showpack frame` composes from it);
`info` of its show and of the Linux build's agree but for the converted pictures' bytes; a HEIC
photo and a camera RAW file, whose codecs Wine lacks, get messages naming what to install."""

from __future__ import annotations

import re
import struct
import subprocess
from pathlib import Path

import harness
import wine64
from fixtures import SHOWPACK, write_bmp
from test_player import START, read_bmp24, read_ppm

TITLE = "Été à Kyōto"
FOLDER = "Été 2024"


def quadrants(x: int, y: int, width: int = 96, height: int = 64) -> tuple[int, int, int]:
    """Four colours and a fine pattern, so a turned or shifted picture shows."""
    base = [(230, 20, 20), (20, 200, 20), (20, 20, 230), (250, 250, 250)][(y >= height // 2) * 2 + (x >= width // 2)]
    return tuple((c + (x * 3 + y * 5) % 24) % 256 for c in base)


def write_ppm(path: Path, width: int = 96, height: int = 64) -> Path:
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            pixels += bytes(quadrants(x, y, width, height))
    path.write_bytes(b"P6\n%d %d\n255\n" % (width, height) + bytes(pixels))
    return path


def convert(tool: list[str], what: str) -> None:
    result = subprocess.run(tool, capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise harness.HarnessError(f"cannot make {what}: {result.stderr.strip()}")


def with_orientation(jpeg: Path, orientation: int) -> None:
    """Puts an EXIF block holding only the orientation tag right after the JPEG's start mark."""
    tiff = b"II*\0" + struct.pack("<IH", 8, 1) + struct.pack("<HHIHH", 0x0112, 3, 1, orientation, 0) + b"\0\0\0\0"
    segment = b"Exif\0\0" + tiff
    data = jpeg.read_bytes()
    jpeg.write_bytes(data[:2] + b"\xff\xe1" + struct.pack(">H", len(segment) + 2) + segment + data[2:])


def turned_jpeg(src: Path, out: Path) -> None:
    convert(["vips", "copy", str(src), f"{out}[Q=95]"], out.name)
    with_orientation(out, 6)


# (file name, how it is made from the pattern): kept ones and converted ones, every name but
# one non-ASCII. The first is shown first: a converted JPEG turned by its EXIF orientation.
PICTURES = [
    ("Été — sideways.jpg", turned_jpeg),
    ("日本の海.png", lambda src, out: convert(["convert", str(src), "-alpha", "on", "-depth", "16", f"PNG64:{out}"], out.name)),
    ("ørsted.webp", lambda src, out: convert(["vips", "copy", str(src), f"{out}[Q=95]"], out.name)),
    ("scan.tif", lambda src, out: convert(["vips", "copy", str(src), str(out)], out.name)),
    ("печать cmyk.jpg", lambda src, out: convert(["convert", str(src), "-colorspace", "CMYK", str(out)], out.name)),
    ("plain ñ.jpg", lambda src, out: convert(["vips", "copy", str(src), f"{out}[Q=90]"], out.name)),
    ("animación.gif", lambda src, out: convert(["convert", str(src), str(out)], out.name)),
    ("Zeichnung.bmp", lambda _src, out: write_bmp(out, 96, 64, quadrants)),
]


def masked_info(text: str) -> list[str]:
    """`showpack info` with what converted pictures' bytes decide left out: sizes and offsets
    that follow from them. What stays: the settings, texts, counts, extensions, and the sizes
    of the pictures packed as they were."""
    lines = []
    for line in text.splitlines():
        line = re.sub(r"^(file size|TotalSize|ImageSectionSize): \d+", r"\1: *", line)
        line = re.sub(r"^(picture \d+): offset \d+, size \d+, ext \.jpg$", r"\1: offset *, size *, ext .jpg", line)
        line = re.sub(r"^(picture \d+): offset \d+,", r"\1: offset *,", line)
        lines.append(line)
    return lines


class WindowsShowpackTest(harness.WineTestCase):
    @classmethod
    def prepare(cls):
        cls.wine = wine64.shared_wine64()
        cls.exe = wine64.install_release(cls.session.scratch("showpack-win64"))
        cls.folder = cls.session.scratch(FOLDER)
        cls.folder.mkdir()
        pattern = write_ppm(cls.session.scratch("pattern.ppm"))
        for name, make in PICTURES:
            make(pattern, cls.folder / name)
        manifest = ["[show]", f"title = {TITLE}", "effects = 1", "", "[pictures]"]
        manifest += [f"picture = {name}" for name, _ in PICTURES]
        (cls.folder / "show.ini").write_text("\n".join(manifest) + "\n", encoding="utf-8")
        # Built by the Windows showpack, which finds saver.scr beside itself.
        cls.built = cls.wine.run(cls.exe, ["build", wine64.windows_path(cls.folder / "show.ini"),
                                           "-o", wine64.windows_path(cls.folder / "Été.scr")])
        cls.show = cls.folder / "Été.scr"
        cls.linux_show = cls.session.scratch("linux.scr")
        cls.linux_built = subprocess.run([str(SHOWPACK), "build", str(cls.folder / "show.ini"), "-o", str(cls.linux_show)],
                                         capture_output=True, text=True, timeout=120)

    def assert_built(self):
        self.assertEqual(self.built.returncode, 0, f"showpack.exe build failed:\n{self.built.stdout}{self.built.stderr}")

    def linux_info(self, show: Path) -> str:
        result = subprocess.run([str(SHOWPACK), "info", str(show)], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def test_builds_the_folder_named_in_utf16_arguments(self):
        self.assert_built()
        out = self.built.stdout
        self.assertIn(f"[1/{len(PICTURES)}] Été — sideways.jpg 96x64 -> 64x96", out)
        for name, _ in PICTURES:
            self.assertIn(name, out, "the progress names every picture in UTF-8")
        self.assertIn(f"{len(PICTURES)} pictures: 3 kept as they were, 5 converted", out)
        self.assertRegex(out, r"wrote Z:\\.*\\Été 2024\\Été\.scr: 8 pictures")
        self.assertEqual(sorted(p.name for p in self.folder.iterdir() if "partial" in p.name), [])

    def test_info_agrees_with_the_linux_build_but_for_converted_bytes(self):
        self.assert_built()
        self.assertEqual(self.linux_built.returncode, 0, self.linux_built.stderr)
        windows = self.linux_info(self.show)
        self.assertIn(f"ShowTitle: {TITLE}", windows)
        self.assertEqual(masked_info(windows), masked_info(self.linux_info(self.linux_show)))
        # showpack.exe reads it the same.
        own = self.wine.run(self.exe, ["info", wine64.windows_path(self.show)])
        self.assertEqual(own.returncode, 0, own.stderr)
        self.assertEqual(own.stdout.replace("\r\n", "\n"), windows)

    def test_plays_in_the_pe32_player_as_showpack_frame_composes_it(self):
        self.assert_built()
        frame = self.session.scratch("windows-built-frame.bmp")
        width, height = harness.SCREEN_SIZE
        result = subprocess.run([str(SHOWPACK), "frame", str(self.show), "--size", f"{width}x{height}", str(frame)],
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        want = read_bmp24(frame)
        player_copy = self.session.scratch("windows-built.scr")  # an ASCII name for the 32-bit player
        player_copy.write_bytes(self.show.read_bytes())
        self.session.mouse_move(*START)
        program = self.session.run(player_copy, ["/s"])
        self.session.wait_window(".", pid=program.pid, timeout=60)
        got = harness.wait_until(lambda: (lambda shot: shot if shot == want else None)(
            read_ppm(self.session.screenshot(self.session.scratch("windows-built-first.ppm")))), 60,
            "the first frame of the show showpack.exe made never reached the screen", 0.3)
        self.assertEqual(got, want)

    def test_a_missing_codec_names_what_to_install(self):
        folder = self.session.scratch("missing-codecs")
        folder.mkdir()
        write_ppm(folder / "pattern.ppm")
        convert(["vips", "copy", str(folder / "pattern.ppm"), f"{folder / 'IMG_0001.HEIC'}[Q=90]"], "IMG_0001.HEIC")
        # A Canon RAW file begins as an ISO media file; Wine has no decoder for it.
        (folder / "IMG_0002.CR3").write_bytes(b"\0\0\0\x18ftypcrx \0\0\0\x01crx isom" + bytes(64))
        cases = [("IMG_0001.HEIC", 'Windows has no decoder for HEIC/HEIF pictures: install "HEIF Image Extensions" '
                                   'and "HEVC Video Extensions" from the Microsoft Store, or export the picture as JPEG'),
                 ("IMG_0002.CR3", 'Windows has no decoder for camera RAW pictures: install "Raw Image Extension" '
                                  'from the Microsoft Store, or export the picture as JPEG')]
        for name, message in cases:
            with self.subTest(name=name):
                (folder / "show.ini").write_text(f"[pictures]\npicture = {name}\n")
                result = self.wine.run(self.exe, ["build", wine64.windows_path(folder / "show.ini"),
                                                  "-o", wine64.windows_path(folder / "missing.scr")])
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(f'cannot read the picture "{name}": {message}', result.stderr)
                self.assertNotIn("seek", result.stderr)
                self.assertFalse((folder / "missing.scr").exists())
