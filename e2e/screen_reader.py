"""Reads the screen's pixels through Xlib in this process: a few milliseconds a reading, where a
screenshot program takes a tenth of a second or more on a loaded machine. For timing what the
screen shows."""

from __future__ import annotations

import ctypes
import ctypes.util
from typing import Optional


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


_ALL_PLANES = 0xFFFFFFFF
_Z_PIXMAP = 2


class ScreenReader:
    """The root window of one display, read whole. Use as a context manager."""

    def __init__(self, display: str):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x.XGetImage.restype = ctypes.POINTER(_XImage)
        self._x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self._x.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        self._x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._display = self._x.XOpenDisplay(display.encode())
        if not self._display:
            raise OSError(f"cannot open the X display {display}")
        self._root = self._x.XDefaultRootWindow(self._display)

    def __enter__(self) -> "ScreenReader":
        return self

    def __exit__(self, *exc) -> None:
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None

    def single_colour(self, width: int, height: int) -> Optional[tuple[int, int, int]]:
        """(r, g, b) when the screen's top-left width × height pixels all have that colour,
        otherwise None."""
        image = self._x.XGetImage(self._display, self._root, 0, 0, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise OSError("XGetImage failed")
        try:
            info = image.contents
            if info.bits_per_pixel != 32:
                raise OSError(f"a screen of {info.bits_per_pixel} bits per pixel")
            rows = ctypes.string_at(info.data, info.bytes_per_line * height)
        finally:
            self._x.XDestroyImage(image)
        if info.bytes_per_line != width * 4:
            rows = b"".join(rows[y * info.bytes_per_line:][:width * 4] for y in range(height))
        # B, G, R and a fourth byte X leaves undefined: compare the colour bytes only.
        count = width * height
        if any(rows[channel::4] != rows[channel:channel + 1] * count for channel in range(3)):
            return None
        return rows[2], rows[1], rows[0]
