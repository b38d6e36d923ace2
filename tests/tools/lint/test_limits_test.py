#!/usr/bin/env python3
"""tools/lint/test_limits.py on a small tree written for each case."""
import unittest

from lint_run import run_in_tree
import test_limits  # noqa: E402  (lint_run puts tools/lint on the path)

PASSED = "every test program takes its limit from qz_test"


def run_check(files):
    return run_in_tree(test_limits.main, files)


class TestLimitsCheck(unittest.TestCase):
    def test_only_a_limit_given_afterwards_to_a_program_of_the_helpers_is_found(self):
        programs = ("qz_test(a_test TIMEOUT 300 SOURCES A.cpp)\n"
                    "qz_library_test(b_test B.cpp FIXTURES)\n"
                    "qz_engine_test(\n  c_test SOURCES C.cpp)\n"
                    "add_test(NAME d_check COMMAND d)\n")
        cases = [
            # the calls after the programs, the programs found
            ("set_tests_properties(a_test PROPERTIES TIMEOUT 600)\n", ["a_test"]),
            ("set_tests_properties(b_test\n  PROPERTIES COST 5 TIMEOUT 600)\n", ["b_test"]),
            ("set_tests_properties(d_check c_test PROPERTIES TIMEOUT 60)\n", ["c_test"]),
            ("set_tests_properties(a_test PROPERTIES COST 60)\n", []),
            ("set_tests_properties(d_check PROPERTIES\n"
             '  PASS_REGULAR_EXPRESSION "no \\"x\\" here" TIMEOUT 60)\n', []),
            ("set_tests_properties(d_check PROPERTIES RESOURCE_LOCK display)\n", []),
        ]
        for calls, found in cases:
            with self.subTest(calls=calls):
                code, lines = run_check({"tests/x/CMakeLists.txt": programs + calls})
                expected = [f"tests/x/CMakeLists.txt:6: {name}: give qz_test the TIMEOUT" for name in found]
                self.assertEqual((code, lines), (1, expected) if found else (0, [PASSED]))

    def test_programs_and_limits_are_matched_across_folders_but_not_in_the_build(self):
        files = {
            "tests/a/CMakeLists.txt": "qz_test(a_test SOURCES A.cpp)\n",
            "tests/b/CMakeLists.txt": "set_tests_properties(a_test PROPERTIES TIMEOUT 600)\n",
            "build/x/CMakeLists.txt": "set_tests_properties(a_test PROPERTIES TIMEOUT 600)\n",
        }
        self.assertEqual(run_check(files), (1, ["tests/b/CMakeLists.txt:1: a_test: give qz_test the TIMEOUT"]))


if __name__ == "__main__":
    unittest.main()
