"""Signed programs under Wine: a show signed with osslsigncode after `showpack build` plays its
first frame as `showpack frame` composes it, and an installer made by `showpack setup` from the
signed show, then signed itself, installs the signed show byte for byte, still verifying.

The certificate is a self-signed one made here with openssl. The cases reuse the player's and
the installer's cases (their fixtures swapped for signed ones) and run only the cases written
here: the inherited ones already ran on the unsigned programs."""

from __future__ import annotations

import subprocess
import unittest
from pathlib import Path

import harness
import test_installer
import test_player
from fixtures import SHOWPACK, build_show


def run_tool(args: list[str], what: str) -> str:
    result = subprocess.run([str(a) for a in args], capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise harness.HarnessError(f"{what} failed ({result.returncode}): {result.stdout.strip()} {result.stderr.strip()}")
    return result.stdout


class Signer:
    """A self-signed certificate and its key in `folder`, and osslsigncode around them."""

    def __init__(self, folder: Path):
        folder.mkdir(parents=True, exist_ok=True)
        self.key = folder / "key.pem"
        self.certificate = folder / "cert.pem"
        run_tool(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                  "-subj", "/CN=Glimmer Test Signer", "-keyout", self.key, "-out", self.certificate],
                 "openssl (scripts/install-deps.sh installs it)")

    def sign(self, program: Path, output: Path) -> Path:
        run_tool(["osslsigncode", "sign", "-certs", self.certificate, "-key", self.key, "-n", "Glimmer test",
                  "-in", program, "-out", output], "osslsigncode sign (scripts/install-deps.sh installs it)")
        self.verify(output)
        return output

    def verify(self, program: Path) -> None:
        """Raises HarnessError, with osslsigncode's report, unless the signature verifies."""
        run_tool(["osslsigncode", "verify", "-CAfile", self.certificate, "-in", program],
                 f"osslsigncode verify of {program.name}")


class SignedShowTest(test_player.PlayerTest):
    """The player's cases on a signed show."""

    @classmethod
    def prepare(cls):
        folder = cls.session.scratch("signed-show")
        pattern = lambda x, y: ((x * 3) % 256, (y * 11) % 256, (x + y) % 256)  # noqa: E731
        unsigned = build_show(folder, "Signed Frames", pictures=[(257, 173, pattern)])
        cls.show = Signer(folder / "signer").sign(unsigned, folder / "signed.scr")
        cls.frame = folder / "signed-frame.bmp"
        width, height = harness.SCREEN_SIZE
        run_tool([SHOWPACK, "frame", cls.show, "--size", f"{width}x{height}", cls.frame], "showpack frame")
        cls.temp = cls.temp_folder()

    def test_signed_show_plays_the_frame_showpack_composes(self):
        self.assertGreater(self.show.stat().st_size, (self.show.parent / "show.scr").stat().st_size)
        self.test_first_frame_equals_the_native_composition()


class SignedInstallerTest(test_installer.InstallerTest):
    """The installer's cases on a signed installer carrying a signed show."""

    @classmethod
    def prepare(cls):
        folder = cls.session.scratch("signed-installer")
        cls.signer = Signer(folder / "signer")
        unsigned = build_show(folder, test_installer.TITLE,
                              extra_show_lines=[f"website = {test_installer.WEBSITE}"])
        signed = cls.signer.sign(unsigned, folder / "signed.scr")
        setup = folder / "setup.exe"
        run_tool([SHOWPACK, "setup", signed, "-o", setup, "--installer", test_installer.SETUP,
                  "--install-name", test_installer.INSTALL_NAME], "showpack setup")
        cls.installer = cls.signer.sign(setup, folder / "signed-setup.exe")
        cls.player = signed.read_bytes()

    def test_installs_the_signed_show_byte_for_byte(self):
        folder = self.session.scratch("signed target")
        folder.mkdir()
        program = self.start_setup()
        window = self.session.wait_window(f"^{test_installer.TITLE} Setup$", pid=program.pid, timeout=60)
        self.type_folder(window, self.session.windows_path(folder))
        self.install_into(window, program)
        installed = folder / test_installer.INSTALL_NAME
        self.assertEqual(installed.read_bytes(), self.player)
        self.signer.verify(installed)


def load_tests(loader: unittest.TestLoader, _tests, _pattern) -> unittest.TestSuite:
    """Only the cases each class defines itself."""
    suite = unittest.TestSuite()
    for case in (SignedShowTest, SignedInstallerTest):
        suite.addTests(case(name) for name in sorted(vars(case)) if name.startswith("test"))
    return suite
