"""showpack.exe, the builder for 64-bit Windows, under 64-bit Wine.

It runs in a 64-bit prefix of its own (WINEARCH=win64, loader wine64): x86-64 programs need no
emulation, so this works on every machine. The prefix is made once per run, on first use, in
the run's temporary folder, and its wineserver is ended at exit. Only console programs run
here: each runs to its end and its output comes back. Wine64Session runs window programs (the
Studio) the way harness.Session runs the 32-bit ones: a display, a prefix and input of their own.

Wine 8 has no bcryptprimitives.dll, which libvips-42.dll imports: without it the program ends
with code 53 before printing anything. The tests put a stand-in (built with showpack.exe,
never shipped) beside the exe in their own copy of its folder.
"""

from __future__ import annotations

import atexit
import os
import shutil
import subprocess
import time
from pathlib import Path
from typing import Optional, Sequence

import harness
import wine_lane
from harness import BUILD, WINDOWS_BIN, HarnessError

WINE64_LOADER = "/usr/lib/wine/wine64"
SHOWPACK_WIN64_BIN = BUILD / "showpack-win64" / "bin"
PRNG_STANDIN = BUILD / "showpack-win64" / "wine-tests" / "bcryptprimitives.dll"
# What the release folder holds beside showpack.exe.
RELEASE_PROGRAMS = (SHOWPACK_WIN64_BIN / "showpack.exe", SHOWPACK_WIN64_BIN / "libvips-42.dll",
                    WINDOWS_BIN / "saver.scr", WINDOWS_BIN / "setup.exe")
RUN_TIMEOUT = 300


class Wine64:
    """A 64-bit prefix and its wineserver, in `folder`."""

    def __init__(self, folder: Path):
        if not os.access(WINE64_LOADER, os.X_OK):
            raise HarnessError(f"64-bit Wine is not installed ({WINE64_LOADER} is missing): "
                               "run scripts/install-deps.sh (Debian package wine64)")
        self.folder = folder
        (folder / "home").mkdir(parents=True, exist_ok=True)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(folder / "home"),
            "LANG": "C.UTF-8",
            "WINEPREFIX": str(folder / "prefix"),
            "WINEARCH": "win64",
            "WINELOADER": WINE64_LOADER,
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "winemenubuilder.exe=d;mscoree,mshtml=",
        }
        self._server = False
        Path(self.env["WINEPREFIX"]).mkdir()
        started = time.monotonic()
        try:
            harness._run(["wineserver", "-p"], env=self.env, timeout=15)
            self._server = True
            harness._run([WINE64_LOADER, "wineboot", "-i"], env=self.env, timeout=harness.WINEBOOT_TIMEOUT)
        except HarnessError as error:
            self.close()
            raise HarnessError(f"the 64-bit Wine prefix could not be made: {error}") from error
        self.wineboot_seconds = time.monotonic() - started

    def run(self, exe: Path, args: Sequence[str], timeout: float = RUN_TIMEOUT) -> subprocess.CompletedProcess:
        """Runs a console program to its end; its exit status and output come back."""
        return harness._run([WINE64_LOADER, str(exe), *args], env=self.env, timeout=timeout, check=False)

    def close(self) -> None:
        if self._server:
            harness._run(["wineserver", "-k"], env=self.env, timeout=30, check=False)
            self._server = False


class Wine64Lane:
    """Wine commands in a 64-bit prefix: "wine" is the 64-bit loader; x86-64 code runs natively."""

    def command(self, args: Sequence[str]) -> list[str]:
        args = list(args)
        return [WINE64_LOADER if args[:1] == ["wine"] else args[0], *args[1:]] if args else []

    def environment(self) -> dict:
        return {"WINELOADER": WINE64_LOADER}

    def describe(self) -> str:
        return "64-bit Wine"


class Wine64Session(harness.Session):
    """harness.Session with a 64-bit prefix: window programs for 64-bit Windows, with the
    same display, input, window and registry methods."""

    wine_arch = "win64"

    def _detect_lane(self) -> Wine64Lane:
        if not os.access(WINE64_LOADER, os.X_OK):
            raise wine_lane.LaneUnavailable(f"64-bit Wine is not installed ({WINE64_LOADER} is missing): "
                                            "run scripts/install-deps.sh (Debian package wine64)")
        return Wine64Lane()


_shared: Optional[Wine64] = None


def shared_wine64() -> Wine64:
    """The run's 64-bit prefix, made on first use in the run's temporary folder."""
    global _shared
    if _shared is None:
        _shared = Wine64(harness.shared_session().tmp / "wine64")
        atexit.register(_shared.close)
    return _shared


def windows_path(path: Path) -> str:
    """The Windows name of a Unix path (through the Z: drive)."""
    return harness.Session.windows_path(path)


def install_release(folder: Path, programs: Sequence[Path] = RELEASE_PROGRAMS) -> Path:
    """Copies the release's programs into `folder` with the test-only stand-in DLL beside them
    and returns the path of showpack.exe there."""
    folder.mkdir(parents=True, exist_ok=True)
    for program in (*programs, PRNG_STANDIN):
        if not program.is_file():
            raise HarnessError(f"{program} does not exist (build it with scripts/build.sh)")
        shutil.copy(program, folder / program.name)
    return folder / "showpack.exe"
