#!/usr/bin/env python3
"""Checks help.pdf as the build writes it, read back with poppler's pdftotext, pdfinfo
and pdfimages (not with the Qt that wrote it):

- the contents' page numbers lead to their headings;
- every picture of the manual is in the document;
- the manual names every message the readers and the program show, every subcommand
  of qm72tr-cli with an example, and every section of a translation file;
- make-help-pdf refuses a manual whose picture is missing and writes nothing then.

usage: check_help_pdf.py SOURCE_DIR BIN_DIR TOOLS_DIR
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

SOURCE, BIN, TOOLS = sys.argv[1:4]
PDF = os.path.join(BIN, "help.pdf")
MANUAL = os.path.join(SOURCE, "resources", "help", "manual.md")


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def page_text(first, last=None):
    return run("pdftotext", "-layout", "-f", str(first), "-l", str(last or first), PDF, "-")


def flat(text):
    return " ".join(text.split())


class HelpDocument(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        info = run("pdfinfo", PDF)
        cls.pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        cls.title = re.search(r"^Title:\s+(.*)$", info, re.M).group(1).strip()
        cls.text = flat(run("pdftotext", PDF, "-"))
        with open(MANUAL, encoding="utf-8") as f:
            cls.manual = f.read()

    def test_title_and_size(self):
        self.assertEqual(self.title, "QM72TR PC Software — User manual")
        self.assertGreater(self.pages, 10)

    def test_contents_lead_to_their_headings(self):
        contents = page_text(2)
        self.assertIn("Contents", contents)
        entry = re.compile(r"^\s*(\S.*?\S)\s{2,}(\d+)\s*$", re.M)
        entries = entry.findall(contents)
        headings = re.findall(r"^#{1,2} (.+)$", self.manual, re.M)[1:]  # not the title
        # A long contents goes on over the next pages.
        page = 3
        while len(entries) < len(headings) and page <= self.pages:
            more = entry.findall(page_text(page))
            if not more:
                break
            entries += more
            page += 1
        self.assertEqual([t for t, _ in entries], headings)
        last = 0
        for title, page in entries:
            page = int(page)
            self.assertGreaterEqual(page, last, title)
            self.assertLessEqual(page, self.pages, title)
            lines = [line.strip() for line in page_text(page).splitlines()]
            self.assertIn(title, lines, f"{title!r} is not a line of page {page}")
            last = page

    def test_every_picture_is_embedded(self):
        pictures = set(re.findall(r"!\[[^\]]*\]\(([^)]+)\)", self.manual))
        self.assertGreaterEqual(len(pictures), 5)
        listing = run("pdfimages", "-list", PDF).splitlines()[2:]
        objects = {line.split()[10] for line in listing if line.split()}
        self.assertEqual(len(objects), len(pictures))

    def test_names_every_message(self):
        messages = set()
        for folder in ("database", "platform/core", "windows"):
            for root, _, files in os.walk(os.path.join(SOURCE, folder)):
                for name in files:
                    if name.endswith((".cpp", ".h")):
                        with open(os.path.join(root, name), encoding="utf-8") as f:
                            messages.update(re.findall(r'"(File Error[^"]*)"', f.read()))
        self.assertGreaterEqual(len(messages), 8)
        messages.update(["File not found.", "File access denied.", "Read beyond end of file.",
                         "Disk full.", "I/O error N.", "Unable to write to",
                         "is not a valid integer value.", "Do you want to save changes?",
                         "Do you want to delete the Satelitte?",
                         "All Transponders and Channels will be deleted.",
                         "Do you want to delete the TP?", "All Channels will be deleted.",
                         "Do you want to delete the selected channel(s)?",
                         "Choose a transponder for the channel.",
                         "The chosen satellite has no transponders",
                         "holds characters that the meter's names cannot hold.",
                         "does not exist.", "Not a regular file."])
        for message in sorted(messages):
            self.assertIn(message, self.text)

    def test_every_subcommand_has_an_example(self):
        usage = run(os.path.join(BIN, "qm72tr-cli"), "--help")
        commands = re.findall(r"^  ([a-z][a-z-]+) ", usage, re.M)
        self.assertGreaterEqual(len(commands), 10)
        for command in commands:
            self.assertRegex(self.text, rf"qm72tr-cli {re.escape(command)} \S", command)

    def test_every_translation_section_is_named(self):
        with tempfile.TemporaryDirectory() as folder:
            template = os.path.join(folder, "t.lng")
            run(os.path.join(BIN, "qm72tr-cli"), "lng-template", "-o", template)
            with open(template, encoding="utf-16") as f:
                sections = set(re.findall(r"^\[([^\]]+)\]", f.read(), re.M))
        self.assertIn("$CONSTANTS", sections)
        for section in sections:
            self.assertIn(f"[{section}]", self.text)


class HelpTool(unittest.TestCase):
    def test_a_missing_picture_stops_the_tool(self):
        with tempfile.TemporaryDirectory() as folder:
            manual = os.path.join(folder, "m.md")
            with open(manual, "w", encoding="utf-8") as f:
                f.write("# Title\n\nText.\n\n![gone](missing.png)\n")
            out = os.path.join(folder, "out.pdf")
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
            result = subprocess.run([os.path.join(TOOLS, "make-help-pdf"), manual, out, folder],
                                    capture_output=True, text=True, env=env)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("missing.png", result.stderr)
            self.assertEqual(os.listdir(folder), ["m.md"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
