"""Pictures Windows decodes itself (WIC), under 64-bit Wine: a DDS picture, which Wine's WIC
reads and the Windows libvips does not, builds upright and in its colours (its frame against
the frame of the Linux build of the same picture converted to PNG beforehand), `new` lists the
formats only Windows reads, and the Studio shows its thumbnail."""

from __future__ import annotations

import math
import subprocess
from pathlib import Path

import harness
import wine64
from fixtures import SHOWPACK
from test_player import read_bmp24
from test_studio import StudioCase
from test_windows_showpack import convert, write_ppm

FRAME_SIZE = "320x240"


def dds_picture(folder: Path) -> Path:
    """The quadrant pattern as an uncompressed DDS (DXT compression would change its colours)."""
    folder.mkdir(parents=True, exist_ok=True)
    pattern = write_ppm(folder.parent / f"{folder.name}-pattern.ppm")
    dds = folder / "texture.dds"
    convert(["convert", str(pattern), "-define", "dds:compression=none", "-define", "dds:mipmaps=0", str(dds)], dds.name)
    return dds


def psnr(a: tuple[int, int, bytes], b: tuple[int, int, bytes]) -> float:
    if a[:2] != b[:2]:
        return 0.0
    squared = sum((x - y) ** 2 for x, y in zip(a[2], b[2]))
    return math.inf if squared == 0 else 10 * math.log10(255 ** 2 * len(a[2]) / squared)


class WicShowpackTest(harness.WineTestCase):
    @classmethod
    def prepare(cls):
        cls.wine = wine64.shared_wine64()
        cls.exe = wine64.install_release(cls.session.scratch("showpack-win64-wic"))

    def frame(self, show: Path) -> tuple[int, int, bytes]:
        frame = show.with_suffix(".bmp")
        result = subprocess.run([str(SHOWPACK), "frame", str(show), "--size", FRAME_SIZE, str(frame)],
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        return read_bmp24(frame)

    def test_dds_builds_upright_in_its_colours(self):
        folder = self.session.scratch("wic-dds")
        dds = dds_picture(folder)
        (folder / "show.ini").write_text("[pictures]\npicture = texture.dds\n", encoding="utf-8")
        built = self.wine.run(self.exe, ["build", wine64.windows_path(folder / "show.ini"),
                                         "-o", wine64.windows_path(folder / "wic.scr")])
        self.assertEqual(built.returncode, 0, built.stdout + built.stderr)
        self.assertIn("texture.dds 96x64 -> 96x64", built.stdout)

        linux = self.session.scratch("wic-linux")
        linux.mkdir()
        convert(["convert", str(dds), str(linux / "texture.png")], "texture.png")
        (linux / "show.ini").write_text("[pictures]\npicture = texture.png\n", encoding="utf-8")
        result = subprocess.run([str(SHOWPACK), "build", str(linux / "show.ini"), "-o", str(linux / "linux.scr")],
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        want = self.frame(linux / "linux.scr")
        got = self.frame(folder / "wic.scr")
        # Both went through the same JPEG conversion; a turned, mirrored or channel-swapped
        # picture scores below 15 dB.
        self.assertGreater(psnr(got, want), 40)

    def test_new_lists_what_only_windows_reads(self):
        folder = self.session.scratch("wic-new")
        dds_picture(folder)
        for name in ("IMG_0001.HEIC", "DSC_0002.NEF", "scan.jxr", "notes.txt"):
            (folder / name).write_bytes(b"not decoded by new")
        result = self.wine.run(self.exe, ["new", wine64.windows_path(folder)])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        text = (folder / "show.ini").read_text(encoding="utf-8")
        self.assertIn("through Windows: HEIC/HEIF, camera RAW, JPEG XR and DDS", text)
        pictures = [line.split(" = ", 1)[1] for line in text.splitlines() if line.startswith("picture = ")]
        self.assertEqual(pictures, ["DSC_0002.NEF", "IMG_0001.HEIC", "scan.jxr", "texture.dds"])


class WicStudioTest(StudioCase):
    def test_the_picture_list_shows_a_dds_thumbnail(self):
        folder = self.session.scratch("wic-studio")
        dds_picture(folder)
        _program, window = self.start_studio(folder)

        def thumbnail():
            rows = self.rows(self.probe(window), "Pictures")
            return rows if rows and rows[0]["cells"][1] else None
        rows = harness.wait_until(thumbnail, 90, "the DDS thumbnail never came", 0.5)
        self.assertEqual(rows[0]["cells"][:3], ["texture.dds", "96 x 64", ""])
        self.assertGreater(rows[0]["image"], 1)  # its own thumbnail, not the mark of a picture that cannot be read
