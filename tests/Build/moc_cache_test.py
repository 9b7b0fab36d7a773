"""The moc cache serves a result only while every file moc read is unchanged, in any folder."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "cmake", "moc_cache.py")
MOC = os.environ.get("QT_MOC", "/usr/lib/qt6/libexec/moc")
QT_INCLUDE = os.environ.get("QT_INCLUDE", "/usr/include/x86_64-linux-gnu/qt6")

HEADER = """#pragma once
#include <QObject>
#include "Signals.h"
class Counter : public QObject {
  Q_OBJECT
 public:
  COUNTER_SIGNALS
};
"""


class Clone:
    """A source folder with a header, and a build folder inside it, as AUTOMOC lays them out."""

    def __init__(self, root, signal):
        self.source = os.path.join(root, "src")
        self.build = os.path.join(self.source, "build")
        os.makedirs(os.path.join(self.build, "gen"))
        open(os.path.join(self.build, "CMakeCache.txt"), "w").close()
        with open(os.path.join(self.source, "Counter.h"), "w") as f:
            f.write(HEADER)
        self.set_signal(signal)

    def set_signal(self, name):
        with open(os.path.join(self.source, "Signals.h"), "w") as f:
            f.write("#define COUNTER_SIGNALS Q_SIGNALS: void %s();\n" % name)

    def moc(self, cache, moc=MOC):
        output = os.path.join(self.build, "gen", "moc_Counter.cpp")
        run = subprocess.run(
            [sys.executable, SCRIPT, moc, self.source, "-I" + QT_INCLUDE, "-I" + os.path.join(QT_INCLUDE, "QtCore"),
             "-I" + self.source, "--output-dep-file", "-o", output, os.path.join(self.source, "Counter.h")],
            env=dict(os.environ, MOC_CACHE_DIR=cache), capture_output=True, text=True)
        if run.returncode != 0:
            return None
        with open(output) as f:
            code = f.read()
        with open(output + ".d") as f:
            return code, f.read()


class MocCacheTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.cache = os.path.join(self.work, "cache")
        # A moc that counts its runs, to tell a cache hit from a run.
        self.runs = os.path.join(self.work, "runs")
        self.counting_moc = os.path.join(self.work, "moc")
        with open(self.counting_moc, "w") as f:
            f.write("#!/bin/sh\necho run >> %s\nexec %s \"$@\"\n" % (self.runs, MOC))
        os.chmod(self.counting_moc, 0o755)

    def tearDown(self):
        shutil.rmtree(self.work)

    def run_count(self):
        if not os.path.exists(self.runs):
            return 0
        with open(self.runs) as f:
            return len(f.readlines())

    def test_another_clone_is_served_with_its_own_paths(self):
        first = Clone(os.path.join(self.work, "a"), "changed")
        second = Clone(os.path.join(self.work, "b"), "changed")
        code, deps = first.moc(self.cache, self.counting_moc)
        served, served_deps = second.moc(self.cache, self.counting_moc)
        self.assertEqual(self.run_count(), 1)
        self.assertEqual(served, code)
        self.assertIn(os.path.join(second.source, "Signals.h"), served_deps)
        self.assertNotIn(first.source, served_deps)

    def test_a_changed_included_header_runs_moc_again(self):
        clone = Clone(os.path.join(self.work, "a"), "changed")
        code, _ = clone.moc(self.cache, self.counting_moc)
        self.assertIn('"changed"', code)
        clone.set_signal("renamed")
        code, _ = clone.moc(self.cache, self.counting_moc)
        self.assertEqual(self.run_count(), 2)
        self.assertIn('"renamed"', code)
        self.assertNotIn('"changed"', code)

    def test_a_failing_moc_fails_and_stores_nothing(self):
        clone = Clone(os.path.join(self.work, "a"), "changed")
        with open(os.path.join(clone.source, "Counter.h"), "a") as f:
            f.write("class Broken : public QObject { Q_OBJECT Q_PROPERTY(int) };\n")
        self.assertIsNone(clone.moc(self.cache, self.counting_moc))
        self.assertIsNone(clone.moc(self.cache, self.counting_moc))
        self.assertEqual(self.run_count(), 2)


if __name__ == "__main__":
    unittest.main()
