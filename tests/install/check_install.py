#!/usr/bin/env python3
"""Installs the build into a temporary prefix with `cmake --install` and checks what a
desktop user gets: exactly the expected files (no tests, benchmarks or build tools), the
menu entry with the database file types it opens, the file types themselves, the software
centres' entry, the icon in every size, and programs that run through their launchers.

usage: check_install.py SOURCE_DIR BUILD_DIR
"""
import glob
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

SOURCE, BUILD = sys.argv[1:3]
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
PROGRAMS = ("qm72tr", "qm72tr-cli")
MIME_XML = "share/mime/packages/qm72tr.xml"
METAINFO = "share/metainfo/org.qm72tr.pcsoftware.metainfo.xml"
MIME_NS = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
DATABASE_TYPES = {"application/x-qm72tr-database": "*.db5",
                  "application/x-qm72tr-old-database": "*.qmd"}


def expected_files():
    program = "lib/qm72tr/"
    files = {"bin/qm72tr", "bin/qm72tr-cli", "share/applications/qm72tr.desktop",
             "share/icons/hicolor/scalable/apps/qm72tr.svg", MIME_XML, METAINFO}
    files |= {program + name for name in
              ("qm72tr", "qm72tr-cli", "help.pdf", "QM72TR.qmd")}
    # The World Magnetic Model the pointing of `qm72tr-cli point` reads beside the program.
    files |= {program + "magnetic/" + name for name in ("wmm2025.wmm", "wmm2025.wmm.cof")}
    files |= {program + os.path.basename(f) for f in
              glob.glob(os.path.join(SOURCE, "resources", "translations", "*.lng"))}
    files |= {f"share/icons/hicolor/{s}x{s}/apps/qm72tr.png" for s in ICON_SIZES}
    files |= {f"share/man/man1/{p}.1.gz" for p in PROGRAMS}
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

    def menu_entry(self):
        with open(self.path("share/applications/qm72tr.desktop"), encoding="utf-8") as f:
            return dict(line.split("=", 1) for line in f.read().splitlines() if "=" in line)

    def test_menu_entry(self):
        entry = self.menu_entry()
        self.assertEqual(entry["Name"], "QM72TR PC Software")
        # A file manager hands the chosen file over as the one argument.
        program, argument = entry["Exec"].split()
        self.assertTrue(os.path.exists(self.path("bin/" + program)))
        self.assertEqual(argument, "%f")
        self.assertEqual(set(filter(None, entry["MimeType"].split(";"))), set(DATABASE_TYPES))
        self.assertEqual(entry["Icon"], "qm72tr")
        validate = subprocess.run(["desktop-file-validate",
                                   self.path("share/applications/qm72tr.desktop")],
                                  capture_output=True, text=True)
        self.assertEqual(validate.returncode, 0, validate.stdout + validate.stderr)

    def test_database_file_types(self):
        root = ET.parse(self.path(MIME_XML)).getroot()
        types = {t.get("type"): t for t in root.findall("m:mime-type", MIME_NS)}
        self.assertEqual(set(types), set(DATABASE_TYPES))
        for name, pattern in DATABASE_TYPES.items():
            globs = [g.get("pattern") for g in types[name].findall("m:glob", MIME_NS)]
            self.assertEqual(globs, [pattern], name)
        matches = types["application/x-qm72tr-database"].findall("m:magic/m:match", MIME_NS)
        self.assertEqual([(m.get("type"), m.get("value"), m.get("offset")) for m in matches],
                         [("string", "\\xa0\\x23", "0")])

    def test_desktop_recognises_the_database_files(self):
        """The shared MIME database built from the installed package file, asked as a file
        manager asks it: by name, and by the first bytes of a file without extension."""
        if not shutil.which("update-mime-database") or not shutil.which("gio"):
            self.skipTest("update-mime-database or gio not installed")
        with tempfile.TemporaryDirectory() as work:
            share = os.path.join(work, "share")
            os.makedirs(os.path.join(share, "mime", "packages"))
            shutil.copy(self.path(MIME_XML), os.path.join(share, "mime", "packages"))
            subprocess.run(["update-mime-database", os.path.join(share, "mime")], check=True,
                           capture_output=True)
            files = {}
            for name, content in (("meter.db5", b"\x00\x00"), ("meter.qmd", b"\x00\x00"),
                                  ("no-extension", b"\xa0\x23\x01\x00"),
                                  ("text-only", b"plain text")):
                files[name] = os.path.join(work, name)
                with open(files[name], "wb") as f:
                    f.write(content)
            fixture = os.path.join(SOURCE, "tests", "fixtures", "small.db5")
            files["fixture-without-extension"] = os.path.join(work, "fixture-without-extension")
            shutil.copy(fixture, files["fixture-without-extension"])
            env = dict(os.environ, XDG_DATA_DIRS=share + ":/usr/share",
                       XDG_DATA_HOME=os.path.join(work, "home"))
            expected = {"meter.db5": "application/x-qm72tr-database",
                        "meter.qmd": "application/x-qm72tr-old-database",
                        "no-extension": "application/x-qm72tr-database",
                        "fixture-without-extension": "application/x-qm72tr-database",
                        "text-only": "text/plain"}
            for name, content_type in expected.items():
                info = subprocess.run(["gio", "info", "-a", "standard::content-type",
                                       files[name]], env=env, capture_output=True, text=True)
                self.assertEqual(info.returncode, 0, info.stderr)
                self.assertIn("standard::content-type: " + content_type, info.stdout, name)

    def test_software_centre_entry(self):
        root = ET.parse(self.path(METAINFO)).getroot()
        self.assertEqual(root.findtext("launchable"), "qm72tr.desktop")
        self.assertEqual({m.text for m in root.findall("provides/mediatype")},
                         set(DATABASE_TYPES))
        self.assertEqual(root.findtext("name"), self.menu_entry()["Name"])
        if not shutil.which("appstreamcli"):
            self.skipTest("appstreamcli not installed")
        validate = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic",
                                   self.path(METAINFO)], capture_output=True, text=True)
        self.assertEqual(validate.returncode, 0, validate.stdout + validate.stderr)

    def test_icon_sizes(self):
        for size in ICON_SIZES:
            with open(self.path(f"share/icons/hicolor/{size}x{size}/apps/qm72tr.png"), "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", head[16:24]), (size, size))

    def test_manual_pages_from_the_programs_help(self):
        """Each program's page is made from its --help and --version: its usage, its
        options and the project's version, readable by man."""
        with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as f:
            version = re.search(r"project\(qm72tr VERSION (\S+)", f.read()).group(1)
        for program, usage in (("qm72tr", "qm72tr [FILE]"),
                               ("qm72tr-cli", "qm72tr-cli COMMAND [ARGUMENTS]")):
            with gzip.open(self.path(f"share/man/man1/{program}.1.gz"), "rt",
                           encoding="utf-8") as f:
                page = f.read()
            self.assertRegex(page, r'(?m)^\.TH "?' + re.escape(program.upper()) + r'"? "?1"?',
                             program)
            self.assertIn(version, page, program)
            self.assertIn(".SH SYNOPSIS", page, program)
            if shutil.which("man"):
                shown = subprocess.run(["man", "-l", "-P", "cat",
                                        self.path(f"share/man/man1/{program}.1.gz")],
                                       capture_output=True, text=True,
                                       env=dict(os.environ, MANWIDTH="80"))
                self.assertEqual(shown.returncode, 0, shown.stderr)
                self.assertIn(usage, shown.stdout, program)
                self.assertIn(program + " --help | --version", shown.stdout, program)

    def test_version_and_help_without_a_display(self):
        with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as f:
            version = re.search(r"project\(qm72tr VERSION (\S+)", f.read()).group(1)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        for program in PROGRAMS:
            shown = subprocess.run([self.path("bin/" + program), "--version"], env=env,
                                   capture_output=True, text=True, timeout=20)
            self.assertEqual((shown.returncode, shown.stdout), (0, f"{program} {version}\n"),
                             shown.stderr)
        shown = subprocess.run([self.path("bin/qm72tr"), "--help"], env=env,
                               capture_output=True, text=True, timeout=20)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertTrue(shown.stdout.startswith("Usage: qm72tr [FILE]\n"), shown.stdout)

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
