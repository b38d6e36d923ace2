#!/usr/bin/env python3
"""tools/lint/layers.py on a small tree written for each case."""
import unittest

from lint_run import run_layers

PASSED = "every include stays in its layer or below"


class LayersCheck(unittest.TestCase):
    def run_check(self, files, *skips):
        return run_layers(files, [a for skip in skips for a in ("--skip", skip)])

    def test_each_include_is_judged_by_the_layers_of_both_ends(self):
        cases = [
            # file, include, the broken rule or None
            ("platform/afx/A.h", "support/x/B.h", "platform:support"),
            ("support/x/A.cpp", "ui/y/B.h", "support:ui"),
            ("ui/lists/A.cpp", "objects/B.h", "ui:objects"),
            ("objects/A.h", "core/records/B.h", "objects:core"),
            ("objects/A.h", "script/app/B.h", "objects:script"),
            ("core/script/A.cpp", "script/app/B.h", "core:script"),
            ("core/document/A.cpp", "script/app/B.h", "core:script"),
            ("script/app/A.cpp", "core/document/B.h", None),
            ("objects/A.cpp", "ui/messages/B.h", None),
            ("ui/lists/A.cpp", "ui/font/B.h", None),
            ("core/app/runtime.rc", "script/app/StatusDialog.rc", None),
            ("core/app/Main.cpp", "script/ScriptLibraries.h", None),
            ("support/x/A.cpp", "tests/driver/B.h", None),
            ("tests/objects/ATest.cpp", "core/records/B.h", None),
            ("tools/bench/A.cpp", "script/app/B.h", None),
        ]
        for path, included, rule in cases:
            with self.subTest(path=path, included=included):
                expected = [f"{path}:1: includes {included} ({rule})"] if rule else [PASSED]
                self.assertEqual(self.run_check({path: f'#include "{included}"\n'}), (1 if rule else 0, expected))

    def test_only_quoted_includes_of_headers_sources_and_resource_scripts_count(self):
        files = {
            "ui/A.h": '// first\n#include <core/B.h>\n  #  include "objects/C.h"\n',
            "ui/B.rc": '#include "core/app/D.rc"\n',
            "ui/C.txt": '#include "core/E.h"\n',
            "ui/D.cpp": '// #include "core/F.h" is not an include\n',
        }
        code, lines = self.run_check(files)
        self.assertEqual(code, 1)
        self.assertEqual(lines, ['ui/A.h:3: includes objects/C.h (ui:objects)',
                                 'ui/B.rc:1: includes core/app/D.rc (ui:core)'])

    def test_skipped_rules_and_folders_are_left_out(self):
        files = {
            "core/script/A.cpp": '#include "script/app/B.h"\n',
            "core/document/A.cpp": '#include "script/app/B.h"\n',
            "objects/A.h": '#include "core/records/B.h"\n',
        }
        self.assertEqual(self.run_check(files, "core:script"),
                         (1, ["objects/A.h:1: includes core/records/B.h (objects:core)"]))
        self.assertEqual(self.run_check(files, "core/script", "objects"),
                         (1, ["core/document/A.cpp:1: includes script/app/B.h (core:script)"]))
        self.assertEqual(self.run_check(files, "core:script", "objects:core"), (0, [PASSED]))


if __name__ == "__main__":
    unittest.main()
