#!/usr/bin/env python3
"""The layer check against small source trees: it names each forbidden include and passes
allowed ones."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

TABLE = """# a layer table as cmake writes it
qt-headers {qt}
layer store uses  qt 
layer platform uses store qt Core Gui
layer page uses platform store qt Core Gui
layer platform/qt uses platform store qt Core Gui Widgets
"""


class CheckLayers(unittest.TestCase):
    def run_check(self, files):
        """The problems found in a tree of the given files (path -> text)."""
        with tempfile.TemporaryDirectory() as root:
            qt = os.path.join(root, "qt-headers")
            for module, header in (("QtCore", "QString"), ("QtGui", "QImage"),
                                   ("QtWidgets", "QWidget")):
                os.makedirs(os.path.join(qt, module), exist_ok=True)
                open(os.path.join(qt, module, header), "w").close()
            table = os.path.join(root, "folvane_layers.txt")
            with open(table, "w") as out:
                out.write(TABLE.format(qt=qt))
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as out:
                    out.write(text)
            layers, headers = check_layers.read_table(table)
            return check_layers.check(layers, check_layers.QtModules(headers), root)

    def test_allowed_includes_pass(self):
        self.assertEqual(self.run_check({
            "store/a.h": '#include <string>\n#include "store/b.h"\n',
            "platform/c.cpp": '#include "c.h"\n#include "store/a.h"\n#include <QImage>\n',
            "platform/qt/w.cpp": '#include "platform/c.h"\n#include <QWidget>\n'
                                 '#include "platform/qt/w.h"\n',
            "page/p.cpp": '#include "platform/c.h"\n#include <QtGui/QImage>\n',
        }), [])

    def test_each_forbidden_include_is_named_with_file_and_line(self):
        cases = [
            ("store/a.cpp", '#include <vector>\n#include "platform/c.h"\n', 2, "platform/"),
            ("store/a.h", '  #  include "page/p.h"\n', 1, "page/"),
            ("platform/c.cpp", '#include "platform/qt/w.h"\n', 1, "platform/qt/"),
            ("platform/c.cpp", '#include "app/main_form.h"\n', 1, "app/ is no layer"),
            ("page/p.cpp", '#include "store/a.h"\n#include <QWidget>\n', 2, "Qt Widgets"),
            ("page/p.cpp", '#include <QtWidgets/QWidget>\n', 1, "Qt Widgets"),
            ("store/a.cpp", '#include <QString>\n', 1, "Qt Core"),
        ]
        for path, text, line, what in cases:
            with self.subTest(path=path, text=text):
                problems = self.run_check({path: text})
                self.assertEqual(len(problems), 1, problems)
                self.assertEqual(problems[0][:2], (path, line))
                self.assertIn(what, problems[0][2])

    def test_sources_outside_every_layer_are_named(self):
        problems = self.run_check({
            "audio/mixer.cpp": "",
            "page/effects/wipe.cpp": "",
            "tests/unit/store/x_test.cpp": '#include "app/main_form.h"\n',
            "fuzz/fuzz_x.cpp": "",
            "build-rel/generated.cpp": "",
        })
        self.assertEqual([p[0] for p in problems], ["audio/", "page/effects/"])

    def test_subfolder_is_a_layer_of_its_own(self):
        # platform/ may not include platform/qt/, but platform/qt/ sees platform/.
        problems = self.run_check({
            "platform/qt/w.cpp": '#include "platform/c.h"\n',
            "platform/c.cpp": '#include "platform/qt/w.h"\n',
        })
        self.assertEqual([p[0] for p in problems], ["platform/c.cpp"])


if __name__ == "__main__":
    unittest.main()
