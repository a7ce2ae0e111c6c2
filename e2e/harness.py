"""End-to-end harness: runs the project's Windows programs under Wine on a private X display.

One Session per test run. It owns everything it starts and ends all of it in close(), also
when a test fails or the run is interrupted:

- an Xvfb display on a free display number (Xvfb picks it, -displayfd);
- a temporary folder holding HOME, the Wine prefix and scratch files;
- a 32-bit Wine prefix in the machine's Wine lane (wine_lane.py: native i386, or i386 emulated
  by qemu-user in a private namespace), initialised once, on first use (wineboot -i), with a persistent
  wineserver, unmanaged X11 windows (windows close at once and keys reach the focused window
  without a window manager) and Wine's own fonts in the prefix;
- the Windows programs it runs.

Every external command runs under a time limit; xdotool never waits on its own.
"""

from __future__ import annotations

import atexit
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path
from typing import Iterable, NamedTuple, Optional, Sequence

import window_close
import wine_lane

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build"
NATIVE_BIN = BUILD / "native" / "bin"

WINE_LOADER = "wine"  # Debian's script: the 32-bit loader for a 32-bit prefix
WINE_ARCH = "win32"
# The shipped programs: every case runs these.
WINDOWS_BIN = BUILD / "win32" / "bin"

SCREEN_SIZE = (1024, 768)
WINEBOOT_TIMEOUT = 300  # seconds; 15 to 25 under emulation
COMMAND_TIMEOUT = 60


class HarnessError(Exception):
    """Something the harness itself needs did not work (a tool missing, a command hanging)."""


class WineUnavailable(HarnessError):
    """This machine cannot run 32-bit Windows programs (the text says why and what to install)."""


def _run(args: Sequence[str], env: Optional[dict] = None, timeout: float = COMMAND_TIMEOUT,
         check: bool = True) -> subprocess.CompletedProcess:
    """Runs a command to its end under `timeout` and returns its output as text.

    Output goes through files, not pipes: Wine leaves its services and the wineserver running
    in the background with the command's output handles, and a pipe would never reach its end.
    """
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        try:
            process = subprocess.Popen(list(args), env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        except FileNotFoundError as error:
            raise HarnessError(f"{args[0]} is not installed (scripts/install-deps.sh installs it)") from error
        try:
            returncode = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired as error:
            process.kill()
            process.wait()
            raise HarnessError(f"{args[0]} did not finish within {timeout} s: {' '.join(args)}") from error
        out.seek(0)
        err.seek(0)
        result = subprocess.CompletedProcess(list(args), returncode, out.read().decode(errors="replace"),
                                             err.read().decode(errors="replace"))
    if check and result.returncode != 0:
        raise HarnessError(f"{' '.join(args)} failed with {result.returncode}: {result.stderr.strip()}")
    return result


def wait_until(check, timeout: float, what: str, interval: float = 0.2):
    """Calls `check` until it returns something true and returns that; raises TimeoutError
    naming `what` when `timeout` seconds pass first."""
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"{what} after {timeout} s")
        time.sleep(interval)


class Program:
    """A Windows program started by Session.run."""

    def __init__(self, popen: subprocess.Popen, exe: Path, args: Sequence[str], log: Path):
        self.popen = popen
        self.exe = exe
        self.args = list(args)
        self.log = log

    @property
    def pid(self) -> int:
        """The Unix process id; Wine puts it into _NET_WM_PID of the program's windows."""
        return self.popen.pid

    @property
    def returncode(self) -> Optional[int]:
        return self.popen.poll()

    def running(self) -> bool:
        return self.popen.poll() is None

    def output(self) -> str:
        """What the program and Wine wrote to stdout and stderr so far."""
        try:
            return self.log.read_text(errors="replace")
        except OSError:
            return ""

    def __repr__(self) -> str:
        return f"<{self.exe.name} {' '.join(self.args)} pid {self.pid}>"


class XMonitor(NamedTuple):
    """A monitor on the Xvfb screen: a name, its size and its place on the X screen."""
    name: str
    width: int
    height: int
    x: int
    y: int


class Session:
    """A private display and Wine prefix for one test run. Use as a context manager."""

    wine_arch = WINE_ARCH  # the prefix's kind; a subclass for 64-bit programs changes it

    def __init__(self, keep_files: bool = False, display: Optional[str] = None,
                 screen_size: tuple[int, int] = SCREEN_SIZE, monitors: Sequence[XMonitor] = ()):
        """With `display` (":0"), programs appear on that existing display and no Xvfb is
        started; the tests always use their own. `monitors` divide the Xvfb screen of
        `screen_size` into monitors (RandR 1.5); Wine takes the first as its primary."""
        self.keep_files = keep_files
        self.screen_size = screen_size
        self.monitors = list(monitors)
        self.tmp: Optional[Path] = None
        self.display: Optional[str] = display
        self._xvfb: Optional[subprocess.Popen] = None
        self._programs: list[Program] = []
        self._wine_state: Optional[str] = None  # None: not tried, "ready", or the reason it failed
        self._wineserver_started = False
        self.lane: Optional[wine_lane.Lane] = None
        self.env: dict = {}

    # ----- life cycle

    def __enter__(self) -> "Session":
        self.start()
        return self

    def __exit__(self, *exc) -> None:
        self.close()

    def start(self) -> None:
        self.tmp = Path(tempfile.mkdtemp(prefix="glimmer-e2e-"))
        (self.tmp / "home").mkdir()
        (self.tmp / "scratch").mkdir()
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(self.tmp / "home"),
            "LANG": "C.UTF-8",
            "WINEPREFIX": str(self.tmp / "prefix"),
            "WINEARCH": self.wine_arch,
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "winemenubuilder.exe=d;mscoree,mshtml=",
        }
        if self.display is None:
            try:
                self._start_xvfb()
            except BaseException:
                self.close()
                raise
        else:
            self.env["DISPLAY"] = self.display
            if "XAUTHORITY" in os.environ:
                self.env["XAUTHORITY"] = os.environ["XAUTHORITY"]

    def close(self) -> None:
        """Ends what this session started, in reverse order. Safe to call more than once."""
        for program in self._programs:
            if program.running():
                program.popen.kill()
            try:
                program.popen.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
        self._programs.clear()
        self._stop_wineserver()
        if self._xvfb is not None:
            if self._xvfb.poll() is None:
                self._xvfb.terminate()
                try:
                    self._xvfb.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    self._xvfb.kill()
                    self._xvfb.wait(timeout=5)
            self._xvfb = None
        if self.tmp is not None and not self.keep_files:
            shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None

    def _start_xvfb(self) -> None:
        if shutil.which("Xvfb") is None:
            raise HarnessError("Xvfb is not installed (scripts/install-deps.sh installs it)")
        read_end, write_end = os.pipe()
        width, height = self.screen_size
        with open(self.tmp / "xvfb.log", "wb") as log:
            self._xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
                 "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log, env=self.env)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 15
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n") and time.monotonic() < deadline and self._xvfb.poll() is None:
            try:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
            except BlockingIOError:
                time.sleep(0.05)
        os.close(read_end)
        if not number.strip():
            raise HarnessError("Xvfb did not start: " + (self.tmp / "xvfb.log").read_text(errors="replace"))
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display
        self._set_monitors()

    def _set_monitors(self) -> None:
        # Xvfb's own screens all start at (0, 0); RandR monitors divide one wide screen instead.
        # The first monitor lists first and has no output; handing the screen's output to the
        # last one removes the automatic monitor covering the whole screen.
        for index, m in enumerate(self.monitors):
            output = "screen" if index == len(self.monitors) - 1 else "none"
            # Physical sizes in millimetres at 96 DPI.
            geometry = f"{m.width}/{m.width * 254 // 960}x{m.height}/{m.height * 254 // 960}+{m.x}+{m.y}"
            _run(["xrandr", "--setmonitor", m.name, geometry, output], env=self.env, timeout=15)

    # ----- Wine

    def wine_available(self) -> bool:
        """Initialises the prefix on first call; False when Wine cannot run here."""
        try:
            self.require_wine()
            return True
        except WineUnavailable:
            return False

    def require_wine(self) -> None:
        """Initialises the prefix on first call; raises WineUnavailable when Wine cannot run."""
        if self._wine_state is None:
            try:
                self._init_wine()
                self._wine_state = "ready"
            except WineUnavailable as error:
                self._wine_state = str(error)
        if self._wine_state != "ready":
            raise WineUnavailable(self._wine_state)

    def _detect_lane(self):
        """How Wine commands run here (wine_lane.Lane's command() and environment())."""
        return wine_lane.detect()

    def _init_wine(self) -> None:
        try:
            self.lane = self._detect_lane()
        except wine_lane.LaneUnavailable as error:
            raise WineUnavailable(str(error)) from error
        self.env.update(self.lane.environment())
        # A prefix that wineboot leaves unfinished (seen once in many runs) is made again once.
        for attempt in (1, 2):
            try:
                self._make_prefix()
                break
            except HarnessError as error:
                self._stop_wineserver()
                shutil.rmtree(self.env["WINEPREFIX"], ignore_errors=True)
                if attempt == 2:
                    raise WineUnavailable(f"the Wine prefix could not be made: {error}") from error
        self.reg_add(r"HKCU\Software\Wine\X11 Driver", "Managed", "N")
        if self.monitors:
            # Wine sees RandR monitors only through Xinerama, and reads the choice at start.
            self.reg_add(r"HKCU\Software\Wine\X11 Driver", "UseXRandR", "N")
            self._stop_wineserver()
            self._start_wineserver()
        fonts = self.prefix_path(r"C:\windows\Fonts")
        fonts.mkdir(parents=True, exist_ok=True)
        for font in Path("/usr/share/wine/fonts").glob("*.ttf"):
            shutil.copy(font, fonts / font.name)

    def set_desktop_dpi(self, dpi: int) -> None:
        """Sets the desktop's DPI (LogPixels of HKCU\\Control Panel\\Desktop). Wine reads it as
        its server starts, so the server is restarted: every program of the prefix ends."""
        self.reg_add(r"HKCU\Control Panel\Desktop", "LogPixels", dpi)
        self._stop_wineserver()
        self._start_wineserver()

    def _make_prefix(self) -> None:
        # The server needs the prefix folder; wineboot fills it.
        Path(self.env["WINEPREFIX"]).mkdir()
        self._start_wineserver()
        started = time.monotonic()
        _run(self.wine_command(WINE_LOADER, "wineboot", "-i"), env=self.env, timeout=WINEBOOT_TIMEOUT)
        self.wineboot_seconds = time.monotonic() - started

    def _start_wineserver(self) -> None:
        _run(self.wine_command("wineserver", "-p"), env=self.env, timeout=15)
        self._wineserver_started = True

    def _stop_wineserver(self) -> None:
        if self._wineserver_started:
            try:
                _run(self.wine_command("wineserver", "-k"), env=self.env, timeout=30, check=False)
            except HarnessError:
                pass
            self._wineserver_started = False

    def wine_command(self, *args: str) -> list[str]:
        """A Wine command line (wine, wineserver) as it runs in this machine's lane."""
        return self.lane.command(args)

    def prefix_path(self, windows_path: str) -> Path:
        """The Unix path of a C: path inside the prefix."""
        match = re.match(r"^[cC]:[\\/]?(.*)$", windows_path)
        if not match:
            raise ValueError(f"not a C: path: {windows_path}")
        parts = [p for p in re.split(r"[\\/]", match.group(1)) if p]
        return Path(self.env["WINEPREFIX"], "drive_c", *parts)

    @staticmethod
    def windows_path(path: Path | str) -> str:
        """The Windows name of a Unix path (through the Z: drive)."""
        return "Z:" + str(Path(path).resolve()).replace("/", "\\")

    def scratch(self, name: str) -> Path:
        """A path in this session's scratch folder."""
        return self.tmp / "scratch" / name

    # ----- programs

    def run(self, exe: Path | str, args: Iterable[str] = (), cwd: Optional[Path] = None,
            env: Optional[dict] = None) -> Program:
        """Starts a Windows program under Wine and returns at once."""
        self.require_wine()
        exe = Path(exe)
        if not exe.is_file():
            raise HarnessError(f"{exe} does not exist (build it with scripts/build.sh)")
        args = list(args)
        log = self.tmp / f"program-{len(self._programs)}-{exe.name}.log"
        with open(log, "wb") as output:
            popen = subprocess.Popen(self.wine_command(WINE_LOADER, str(exe), *args), cwd=str(cwd or exe.parent),
                                     env={**self.env, **(env or {})}, stdin=subprocess.DEVNULL,
                                     stdout=output, stderr=subprocess.STDOUT, start_new_session=True)
        program = Program(popen, exe, args, log)
        self._programs.append(program)
        return program

    def wait_exit(self, program: Program, timeout: float = 30) -> int:
        """Waits for the program to end and returns its exit status; raises TimeoutError."""
        try:
            return program.popen.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"{program} still runs after {timeout} s") from None

    def wait_output(self, program: Program, text: str, timeout: float = 30) -> None:
        """Waits until the program's output (Wine's traces included) holds `text`."""
        wait_until(lambda: text in program.output(), timeout, f"{program} has not written {text!r}", 0.1)

    @staticmethod
    def wait_file(path: Path, complete, timeout: float = 30) -> bytes:
        """The bytes of a file once `complete(bytes)` holds for one reading of it: a file a
        program is still writing (or writing again) is read until one reading is whole."""
        def read():
            try:
                data = path.read_bytes()
            except OSError:
                return None
            return data if complete(data) else None
        return wait_until(read, timeout, f"{path} is not complete", 0.05)

    def kill(self, program: Program) -> None:
        if program.running():
            program.popen.kill()
            program.popen.wait(timeout=5)

    @property
    def programs(self) -> list[Program]:
        """Every program this session started, in order."""
        return list(self._programs)

    def end_programs_since(self, first: int) -> None:
        """Ends the programs started since the first `first` ones and waits until their windows
        are gone, so that the next case starts on a screen and a prefix as it found them."""
        for program in self._programs[first:]:
            self.kill(program)
            wait_until(lambda: not self.find_windows(".", pid=program.pid, visible=False), 30,
                       f"the windows of {program} are still there")

    # ----- windows

    def _xdotool(self, *args: str, check: bool = False, timeout: float = 5) -> subprocess.CompletedProcess:
        # xdotool's own waits (--sync) never end for a window that never comes: always limited.
        return _run(["timeout", str(timeout), "xdotool", *args], env=self.env, timeout=timeout + 5, check=check)

    def find_windows(self, name_regex: str = ".", pid: Optional[int] = None, visible: bool = True) -> list[str]:
        """Ids of the windows whose title matches the regular expression (now, without waiting)."""
        args = ["search", "--all"]  # every criterion must match, not any one
        if visible:
            args.append("--onlyvisible")
        if pid is not None:
            args += ["--pid", str(pid)]
        args += ["--name", name_regex]
        result = self._xdotool(*args)
        return result.stdout.split()

    def wait_window(self, name_regex: str = ".", pid: Optional[int] = None, timeout: float = 30,
                    visible: bool = True) -> str:
        """Waits for a window whose title matches and returns its id; raises TimeoutError."""
        deadline = time.monotonic() + timeout
        while True:
            found = self.find_windows(name_regex, pid, visible)
            if found:
                return found[-1]
            if time.monotonic() > deadline:
                titles = [self.window_title(w) for w in self.find_windows(".", None, visible)]
                raise TimeoutError(f"no window matching {name_regex!r} after {timeout} s; windows now: {titles}")
            time.sleep(0.2)

    def wait_message_box(self, program: Program, caption: str, besides: Optional[str] = None,
                         timeout: float = 30) -> str:
        """A window of the program captioned `caption` other than `besides` (a window of the
        program whose caption the box shares), once there is one."""
        def find():
            boxes = [w for w in self.find_windows(f"^{caption}$", pid=program.pid) if w != besides]
            return boxes[-1] if boxes else None
        return wait_until(find, timeout, f"no message box {caption!r}")

    def close_window(self, window: str) -> None:
        """Asks the window to close as a window manager's close button does; no input event
        reaches the program."""
        window_close.close_window(self.display, int(window))

    def wait_window_gone(self, window: str, timeout: float = 30) -> None:
        wait_until(lambda: not self.window_exists(window), timeout, f"window {window} still there")

    def window_exists(self, window: str) -> bool:
        return self._xdotool("getwindowname", window).returncode == 0

    def window_title(self, window: str) -> str:
        result = self._xdotool("getwindowname", window)
        return result.stdout.rstrip("\n") if result.returncode == 0 else ""

    def window_pid(self, window: str) -> Optional[int]:
        result = self._xdotool("getwindowpid", window)
        return int(result.stdout) if result.returncode == 0 and result.stdout.strip().isdigit() else None

    def window_geometry(self, window: str) -> tuple[int, int, int, int]:
        """(x, y, width, height) of the window on the screen."""
        result = self._xdotool("getwindowgeometry", "--shell", window, check=True)
        values = dict(line.split("=", 1) for line in result.stdout.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def screenshot(self, path: Optional[Path | str] = None, window: Optional[str] = None) -> Path:
        """Saves a PNG of the whole screen (or one window) and returns its path."""
        if path is None:
            path = self.scratch(f"shot-{time.monotonic_ns()}.png")
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        _run(["import", "-window", window or "root", str(path)], env=self.env, timeout=20)
        return path

    def image(self, window: Optional[str] = None) -> bytes:
        """The pixels of the screen (or one window) as a binary PPM, for comparing."""
        return self.screenshot(self.scratch("image.ppm"), window).read_bytes()

    def wait_settled(self, window: Optional[str] = None, changed_from: Optional[bytes] = None,
                     timeout: float = 30) -> bytes:
        """The image of the screen (or a window) once it differs from `changed_from` and two
        readings in a row agree: what a key or a page switch draws has been drawn."""
        previous = [None]

        def settled():
            now = self.image(window)
            done = now == previous[0] and now != changed_from
            previous[0] = now
            return now if done else None
        return wait_until(settled, timeout, f"the image of {window or 'the screen'} does not settle", 0.3)

    # ----- input

    def key(self, *keys: str, window: Optional[str] = None) -> None:
        """Presses keys by X name ("Escape", "F1", "ctrl+a"), after giving `window` the focus.
        Keys go through XTEST like a real keyboard (events sent to a window directly are
        marked synthetic, and programs may ignore them). A key that closes the window makes
        xdotool complain about the vanished window; that is expected and ignored."""
        if window is not None:
            self.focus(window)
        self._xdotool("key", "--clearmodifiers", *keys)

    def key_down(self, key: str) -> None:
        """Presses a key without releasing it."""
        self._xdotool("keydown", key)

    def key_up(self, key: str) -> None:
        self._xdotool("keyup", key)

    def type_text(self, text: str) -> None:
        self._xdotool("type", "--delay", "20", text)

    def mouse_move(self, x: int, y: int, window: Optional[str] = None) -> None:
        """Moves the pointer to screen coordinates, or relative to a window's top-left corner."""
        if window is not None:
            self._xdotool("mousemove", "--window", window, str(x), str(y), check=True)
        else:
            self._xdotool("mousemove", str(x), str(y), check=True)

    def click(self, button: int = 1) -> None:
        self._xdotool("click", str(button), check=True)

    def drag(self, start: tuple[int, int], end: tuple[int, int], steps: int = 8) -> None:
        """Presses the left button at `start` (screen coordinates), moves in steps to `end` and
        lets go there, as a hand drags."""
        self.mouse_move(*start)
        self._xdotool("mousedown", "1", check=True)
        for step in range(1, steps + 1):
            time.sleep(0.05)
            self.mouse_move(start[0] + (end[0] - start[0]) * step // steps, start[1] + (end[1] - start[1]) * step // steps)
        time.sleep(0.1)
        self._xdotool("mouseup", "1", check=True)

    def pointer(self) -> tuple[int, int]:
        """Where the pointer is on the screen."""
        result = self._xdotool("getmouselocation", "--shell", check=True)
        values = dict(line.split("=", 1) for line in result.stdout.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def focus(self, window: str) -> None:
        """Gives the window the keyboard focus. Without a window manager Wine follows the
        pointer, so the pointer is moved to the window's middle unless it is already inside
        (a full-screen window always holds it, so a running show is not disturbed)."""
        try:
            x, y, width, height = self.window_geometry(window)
            px, py = self.pointer()
            if not (x <= px < x + width and y <= py < y + height):
                self.mouse_move(x + width // 2, y + height // 2)
        except (HarnessError, KeyError, ValueError):
            pass  # the window has just gone; the key that follows finds nothing either
        self._xdotool("windowfocus", window)

    # ----- registry (through Wine's reg; user.reg on disk is written lazily)

    def reg_query(self, key: str, value: Optional[str] = None) -> Optional[str]:
        """The data of a value as reg prints it, or None when the key or value is missing.
        Without `value`, the data of the key's default value ("" when it has none)."""
        args = self.wine_command(WINE_LOADER, "reg", "query", key, *(["/v", value] if value is not None else []))
        result = _run(args, env=self.env, check=False)
        if result.returncode != 0:
            return None
        found = parse_reg_listing(result.stdout).get((value or "(Default)").lower())
        if found is None:
            return "" if value is None else None
        return found[1]

    def reg_values(self, key: str) -> dict[str, tuple[str, str]]:
        """Every value of a key (lower-cased name -> (type, data)); empty when it is missing."""
        result = _run(self.wine_command(WINE_LOADER, "reg", "query", key), env=self.env, check=False)
        return parse_reg_listing(result.stdout) if result.returncode == 0 else {}

    def reg_add(self, key: str, value: str, data: str | int, kind: Optional[str] = None) -> None:
        """Stores a value: REG_SZ for text, REG_DWORD for an int, or the given type."""
        kind = kind or ("REG_DWORD" if isinstance(data, int) else "REG_SZ")
        self.require_wine_started()
        _run(self.wine_command(WINE_LOADER, "reg", "add", key, "/v", value, "/t", kind, "/d", str(data), "/f"),
             env=self.env)

    def reg_delete(self, key: str, value: Optional[str] = None) -> None:
        args = self.wine_command(WINE_LOADER, "reg", "delete", key, *(["/v", value] if value is not None else []), "/f")
        _run(args, env=self.env, check=False)

    def require_wine_started(self) -> None:
        # reg_add is also used while the prefix is being made.
        if self._wine_state is None and not self._wineserver_started:
            self.require_wine()


def parse_reg_listing(text: str) -> dict[str, tuple[str, str]]:
    """The values of one key in `reg query` output (CR LF lines, four-space columns):
    lower-cased name -> (type, data). Subkey lines are left out."""
    values = {}
    in_first_key = False
    for line in text.replace("\r\n", "\n").split("\n"):
        if line.startswith("HKEY_"):
            if in_first_key:
                break  # listings of subkeys (/s) follow
            in_first_key = True
            continue
        parts = line.lstrip(" ").split("    ", 2)
        if len(parts) >= 2 and parts[1].strip().startswith("REG_"):
            values[parts[0].strip().lower()] = (parts[1].strip(), parts[2] if len(parts) == 3 else "")
    return values


class WineTestCase(unittest.TestCase):
    """Base of the cases: self.session is the run's Session. Wine cases skip, one by one and
    with the reason, when this machine cannot run Wine. Fixtures shared by a class's cases go
    into the classmethod prepare(), which runs once and only when the cases can run."""

    session: Session = None
    needs_wine = True

    @classmethod
    def setUpClass(cls) -> None:
        super().setUpClass()
        cls.session = cls.open_session()
        if not cls.needs_wine or cls.session.wine_available():
            cls.prepare()

    @classmethod
    def open_session(cls) -> Session:
        """The session the class's cases run in: the run's shared one, unless a class needs a
        display of its own."""
        return shared_session()

    @classmethod
    def own_session(cls, **options) -> Session:
        """A started session of the class's own (Session's options), closed after its cases or
        when the run is interrupted."""
        session = Session(**options)
        cls.addClassCleanup(session.close)
        atexit.register(session.close)
        session.start()
        return session

    @classmethod
    def prepare(cls) -> None:
        pass

    def setUp(self) -> None:
        super().setUp()
        if self.needs_wine:
            try:
                self.session.require_wine()
            except WineUnavailable as error:
                self.skipTest(f"Wine unavailable: {error}")
        self.addCleanup(self.session.end_programs_since, len(self.session.programs))

    def artifact(self, name: str) -> Path:
        """A path for a file worth keeping (screenshots): build/e2e/<test id>/<name>."""
        folder = BUILD / "e2e" / self.id().split(".", 1)[-1]
        folder.mkdir(parents=True, exist_ok=True)
        return folder / name


_shared: Optional[Session] = None


def shared_session() -> Session:
    """The run's one session, started on first use and closed at exit."""
    global _shared
    if _shared is None:
        _shared = Session()
        _shared.start()
        atexit.register(close_shared_session)
        for signum in (signal.SIGTERM, signal.SIGHUP):
            signal.signal(signum, _close_on_signal)
    return _shared


def close_shared_session() -> None:
    global _shared
    if _shared is not None:
        _shared.close()
        _shared = None


def _close_on_signal(signum, _frame) -> None:
    close_shared_session()
    raise SystemExit(128 + signum)
