"""How this machine runs the shipped 32-bit Windows programs: the Wine lane.

32-bit Wine's loader is an i386 Linux program. Where the kernel executes 32-bit programs, it
runs as it is ("native"). Where it cannot ("Exec format error"), its i386 parts run under
qemu-i386 (qemu-user 10, fetched by scripts/fetch-qemu.sh), registered as the i386 interpreter
only inside a private user and mount namespace that each Wine command gets for itself
("qemu-i386"): nothing on the machine changes, and the registration ends with the command.
The namespace is entered with unshare, which execs the command in the same process, so a
program's pid stays the one Wine puts on its windows.

`detect()` says which lane runs, or raises LaneUnavailable with what is missing and what to
install. Both lanes run the same PE32 programs in the same 32-bit prefix.
"""

from __future__ import annotations

import os
import shutil
import subprocess
from dataclasses import dataclass
from pathlib import Path
from typing import Sequence

ROOT = Path(__file__).resolve().parent.parent
WINE32_LOADER = "/usr/lib/wine/wine"
DEFAULT_QEMU = ROOT / "build" / "deps" / "qemu" / "qemu-i386"

# binfmt_misc rule for i386 ELF executables (the kernel decodes the \x escapes); F opens the
# interpreter at registration, so it works whatever the programs' mount view.
_I386_MAGIC = r"\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00"
_I386_MASK = r"\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff"
_ENTER_NAMESPACE = ('mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc && '
                    'printf "%s" "$GLIMMER_BINFMT_RULE" > /proc/sys/fs/binfmt_misc/register && '
                    'unset GLIMMER_BINFMT_RULE && exec "$@"')

INSTALL_HINT = "run scripts/install-deps.sh (Debian packages wine, wine32:i386, wine64)"


class LaneUnavailable(Exception):
    """32-bit Windows programs cannot run on this machine; the text says why and what to do."""


@dataclass(frozen=True)
class Lane:
    name: str  # "native" or "qemu-i386"
    qemu: Path | None = None

    def command(self, args: Sequence[str]) -> list[str]:
        """`args` as a command that runs in this lane."""
        if self.qemu is None:
            return list(args)
        return ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c", _ENTER_NAMESPACE, "sh", *args]

    def environment(self) -> dict:
        """Variables the lane's commands need on top of the caller's."""
        if self.qemu is None:
            return {}
        return {"GLIMMER_BINFMT_RULE": f":qemu-i386:M::{_I386_MAGIC}:{_I386_MASK}:{self.qemu}:F"}

    def describe(self) -> str:
        if self.qemu is None:
            return "32-bit Wine, native i386"
        return f"32-bit Wine, i386 emulated by {self.qemu} in a private namespace"


def _version(lane: Lane, timeout: float = 60) -> subprocess.CompletedProcess:
    env = {**os.environ, **lane.environment()}
    return subprocess.run(lane.command([WINE32_LOADER, "--version"]), env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=timeout)


def _last_line(result: subprocess.CompletedProcess) -> str:
    lines = (result.stderr or result.stdout).strip().splitlines()
    return lines[-1] if lines else f"exit status {result.returncode}"


def detect() -> Lane:
    if not os.path.exists(WINE32_LOADER) or shutil.which("wineserver") is None:
        raise LaneUnavailable(f"32-bit Wine is not installed ({WINE32_LOADER} is missing): {INSTALL_HINT}")
    native = Lane("native")
    try:
        probe = _version(native)
        if probe.returncode == 0:
            return native
        reason = _last_line(probe)
    except OSError as error:
        reason = str(error)
    if "Exec format error" not in reason:
        raise LaneUnavailable(f"32-bit Wine does not start: {reason}")

    qemu = Path(os.environ.get("QEMU_I386") or DEFAULT_QEMU)
    if not os.access(qemu, os.X_OK):
        raise LaneUnavailable("this kernel cannot execute 32-bit programs and qemu-i386 is missing "
                              f"({qemu}): run scripts/fetch-qemu.sh (qemu-user 10 from bookworm-backports)")
    if shutil.which("unshare") is None:
        raise LaneUnavailable("this kernel cannot execute 32-bit programs and unshare is missing (Debian util-linux)")
    emulated = Lane("qemu-i386", qemu)
    try:
        probe = _version(emulated)
    except (OSError, subprocess.TimeoutExpired) as error:
        raise LaneUnavailable(f"32-bit Wine under {qemu} does not start: {error}") from error
    if probe.returncode != 0:
        raise LaneUnavailable(
            f"32-bit Wine under {qemu} does not start: {_last_line(probe)} (the emulation needs a private user "
            "namespace with its own binfmt_misc: Linux 6.7 or newer, unprivileged user namespaces allowed)")
    return emulated
