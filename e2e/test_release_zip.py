"""The Windows release as a user downloads it: dist/glimmer-VERSION-windows-x64.zip (made by
scripts/package.sh, which scripts/test.sh runs first) holds the programs (the Studio among them), the
guide and the licences, and its unzipped folder works as it is: showpack.exe there prints the version and
builds a show and an installer with the saver.scr and setup.exe beside it."""

from __future__ import annotations

import re
import shutil
import subprocess
import zipfile
from pathlib import Path

import harness
import wine64
from fixtures import solid, write_bmp

DIST = harness.ROOT / "dist"
PROGRAMS = {"GlimmerStudio.exe", "showpack.exe", "libvips-42.dll", "saver.scr", "setup.exe"}
LICENCES = {"libvips-NOTICE.txt", "libvips-README.md", "libvips-versions.json", "LGPL-2.1.txt", "LGPL-3.0.txt",
            "libjpeg-turbo-LICENSE.md", "libjpeg-turbo-README.ijg", "giflib-COPYING.txt",
            "mingw-w64-runtime-copyright.txt"}


def project_version() -> str:
    text = (harness.ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(\w+ VERSION ([\d.]+)", text).group(1)


class ReleaseZipTest(harness.WineTestCase):
    needs_wine = False  # 64-bit Wine only, which every machine runs

    @classmethod
    def prepare(cls):
        cls.version = project_version()
        cls.name = f"glimmer-{cls.version}-windows-x64"
        cls.zip = DIST / f"{cls.name}.zip"
        if not cls.zip.is_file():
            raise harness.HarnessError(f"{cls.zip} does not exist (scripts/package.sh makes it)")
        cls.unzipped = cls.session.scratch("release")
        with zipfile.ZipFile(cls.zip) as archive:
            cls.members = set(archive.namelist())
            archive.extractall(cls.unzipped)
        cls.folder = cls.unzipped / cls.name
        cls.wine = wine64.shared_wine64()

    def test_holds_the_programs_the_guide_and_the_licences(self):
        files = {m[len(self.name) + 1:] for m in self.members if not m.endswith("/")}
        self.assertEqual(files, PROGRAMS | {"README.txt"} | {f"LICENSES/{name}" for name in LICENCES})
        for program in PROGRAMS - {"GlimmerStudio.exe", "showpack.exe", "libvips-42.dll"}:
            self.assertEqual((self.folder / program).read_bytes(), (harness.WINDOWS_BIN / program).read_bytes(), program)
        self.assertEqual((self.folder / "GlimmerStudio.exe").read_bytes(),
                         (wine64.SHOWPACK_WIN64_BIN / "GlimmerStudio.exe").read_bytes())
        guide = (self.folder / "README.txt").read_bytes().decode()
        self.assertIn(f"Glimmer {self.version} for Windows", guide)
        self.assertIn("\r\n", guide)
        for step in ("GlimmerStudio.exe", "showpack new", "showpack build", "--setup", "Install"):
            self.assertIn(step, guide)
        notice = (self.folder / "LICENSES" / "libvips-NOTICE.txt").read_text()
        self.assertIn("GNU Lesser General Public License, version 2.1", notice)
        self.assertIn("https://github.com/libvips/libvips", notice)
        self.assertNotIn("@", notice.replace("@img/", ""), "every placeholder is filled")

    def run_unzipped(self, *args: str) -> subprocess.CompletedProcess:
        # Wine 8 needs the stand-in DLL (never in the zip): it goes into a copy of the folder.
        trial = self.session.scratch("release-trial")
        if not trial.exists():
            shutil.copytree(self.folder, trial)
            shutil.copy(wine64.PRNG_STANDIN, trial)
        return self.wine.run(trial / "showpack.exe", list(args))

    def test_unzipped_showpack_prints_the_version(self):
        result = self.run_unzipped("--version")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout.strip(), f"showpack {self.version}")

    def test_unzipped_showpack_builds_a_show_and_an_installer_with_the_programs_beside_it(self):
        show = self.session.scratch("release-show")
        show.mkdir()
        write_bmp(show / "blue.bmp", 40, 30, solid(20, 40, 200))
        (show / "show.ini").write_text("[show]\ntitle = Release\n[pictures]\npicture = blue.bmp\n")
        result = self.run_unzipped("build", wine64.windows_path(show / "show.ini"),
                                   "-o", wine64.windows_path(show / "release.scr"),
                                   "--setup", wine64.windows_path(show / "ReleaseSetup.exe"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertRegex(result.stdout, r"wrote Z:\\.*\\release\.scr: ")
        saver = (self.folder / "saver.scr").read_bytes()
        self.assertEqual((show / "release.scr").read_bytes()[:len(saver)], saver)
        setup = (self.folder / "setup.exe").read_bytes()
        self.assertEqual((show / "ReleaseSetup.exe").read_bytes()[:len(setup)], setup)
