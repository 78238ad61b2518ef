#!/usr/bin/env python3
"""Installs the build into a temporary prefix with `cmake --install` and checks what a
desktop user gets: exactly the expected files (no tests, benchmarks or build tools), the
menu entry, the icon in every size, and programs that run through their launchers.

usage: check_install.py SOURCE_DIR BUILD_DIR
"""
import glob
import os
import struct
import subprocess
import sys
import tempfile
import unittest

SOURCE, BUILD = sys.argv[1:3]
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]


def expected_files():
    program = "lib/qm72tr/"
    files = {"bin/qm72tr", "bin/qm72tr-cli", "share/applications/qm72tr.desktop",
             "share/icons/hicolor/scalable/apps/qm72tr.svg"}
    files |= {program + name for name in
              ("qm72tr", "qm72tr-cli", "help.pdf", "QM72TR.qmd")}
    files |= {program + os.path.basename(f) for f in
              glob.glob(os.path.join(SOURCE, "resources", "translations", "*.lng"))}
    files |= {f"share/icons/hicolor/{s}x{s}/apps/qm72tr.png" for s in ICON_SIZES}
    return files


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.prefix = os.path.join(cls.folder.name, "usr")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix],
                       check=True, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def path(self, name):
        return os.path.join(self.prefix, name)

    def test_exactly_the_program_folder_and_the_desktop_files(self):
        found = set()
        for root, _, files in os.walk(self.prefix):
            for name in files:
                found.add(os.path.relpath(os.path.join(root, name), self.prefix))
        self.assertEqual(found, expected_files())

    def test_launchers_lead_into_the_program_folder(self):
        for program in ("qm72tr", "qm72tr-cli"):
            link = self.path("bin/" + program)
            self.assertTrue(os.path.islink(link), program)
            self.assertEqual(os.readlink(link), "../lib/qm72tr/" + program)
            self.assertTrue(os.access(self.path("lib/qm72tr/" + program), os.X_OK))

    def test_menu_entry(self):
        with open(self.path("share/applications/qm72tr.desktop"), encoding="utf-8") as f:
            entry = dict(line.split("=", 1) for line in f.read().splitlines() if "=" in line)
        self.assertEqual(entry["Name"], "QM72TR PC Software")
        self.assertTrue(os.path.exists(self.path("bin/" + entry["Exec"])))
        self.assertEqual(entry["Icon"], "qm72tr")
        validate = subprocess.run(["desktop-file-validate",
                                   self.path("share/applications/qm72tr.desktop")],
                                  capture_output=True, text=True)
        self.assertEqual(validate.returncode, 0, validate.stdout + validate.stderr)

    def test_icon_sizes(self):
        for size in ICON_SIZES:
            with open(self.path(f"share/icons/hicolor/{size}x{size}/apps/qm72tr.png"), "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", head[16:24]), (size, size))

    def test_programs_run_through_their_launchers(self):
        info = subprocess.run([self.path("bin/qm72tr-cli"), "info",
                               self.path("lib/qm72tr/QM72TR.qmd")],
                              capture_output=True, text=True)
        self.assertEqual(info.returncode, 0, info.stderr)
        self.assertIn("format: current", info.stdout.lower())
        # The window program starts and keeps running until it is stopped.
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                   XDG_CONFIG_HOME=os.path.join(self.folder.name, "config"))
        started = subprocess.run(["timeout", "2", self.path("bin/qm72tr")], env=env,
                                 capture_output=True, text=True)
        self.assertEqual(started.returncode, 124, started.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
