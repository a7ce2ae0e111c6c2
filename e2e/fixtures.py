"""Small generated fixtures for the end-to-end cases: pictures written here, shows made by
the project's own showpack."""

from __future__ import annotations

import struct
import subprocess
from pathlib import Path
from typing import Callable, Sequence

from harness import NATIVE_BIN, WINDOWS_BIN, HarnessError

SHOWPACK = NATIVE_BIN / "showpack"
SAVER = WINDOWS_BIN / "saver.scr"

Pixel = Callable[[int, int], tuple[int, int, int]]


def write_bmp(path: Path, width: int, height: int, pixel: Pixel) -> Path:
    """A 24-bit bottom-up BMP; pixel(x, y) gives (r, g, b)."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    image = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    path.write_bytes(header + info + image)
    return path


def solid(r: int, g: int, b: int) -> Pixel:
    return lambda _x, _y: (r, g, b)


def build_show(folder: Path, title: str, pictures: Sequence[tuple[int, int, Pixel]] = ((64, 48, solid(200, 40, 40)),),
               extra_show_lines: Sequence[str] = (), player: Path = SAVER,
               extra_sections: Sequence[str] = (), encoding: str = "utf-8") -> Path:
    """Writes the pictures and a manifest into `folder` and packs them with showpack into
    folder/show.scr. `extra_sections` are manifest lines after the pictures ("[music]"...).
    showpack stores the manifest's texts as they are written: `encoding` "cp1252" makes a show
    as older builders did."""
    if not SHOWPACK.is_file():
        raise HarnessError(f"{SHOWPACK} does not exist (build it with scripts/build.sh)")
    folder.mkdir(parents=True, exist_ok=True)
    lines = ["[show]", f"title = {title}", *extra_show_lines, "", "[pictures]"]
    for index, (width, height, pixel) in enumerate(pictures):
        write_bmp(folder / f"picture{index}.bmp", width, height, pixel)
        lines.append(f"picture = picture{index}.bmp")
    lines += ["", *extra_sections] if extra_sections else []
    manifest = folder / "show.ini"
    manifest.write_text("\n".join(lines) + "\n", encoding=encoding)
    output = folder / "show.scr"
    result = subprocess.run([str(SHOWPACK), "build", str(manifest), "-o", str(output), "--player", str(player)],
                            capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise HarnessError(f"showpack build failed: {result.stderr.strip()}")
    return output


def damage_end_mark(player_file: Path, output: Path) -> Path:
    """A copy of a player file whose last byte (the end of the end mark) is changed."""
    data = bytearray(player_file.read_bytes())
    data[-1] ^= 0xFF
    output.write_bytes(bytes(data))
    return output
