#!/usr/bin/env python3
"""The document's figures of tools/lint/layers.py on a small tree written for
each case."""
import pathlib
import sys
import unittest
from unittest import mock

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "lint"))
import document_figures  # noqa: E402
from lint_run import run_layers  # noqa: E402

# Two public sections around a private one; inline bodies, a brace
# initialiser, defaults, statics, a type, comments and a macro line that
# must not be counted as members.
HEADER = """// The document.
#pragma once

class CRuntimeDoc : public CDocument
{
    DECLARE_DYNCREATE(CRuntimeDoc)

    int m_hidden = 0;  // private by default

public:
    static const int kMaxPages = 10;
    CRuntimeDoc();
    ~CRuntimeDoc() override;
    CRuntimeDoc(const CRuntimeDoc&) = delete;
    CRuntimeDoc& operator=(const CRuntimeDoc&) = delete;
    enum Mode { modeA, modeB };

    // int m_commented = 0;
    BOOL Open(LPCTSTR path, BOOL bForce = FALSE);
    int GetCount() const { return m_nCount; }
    CPageNavigator& GetNavigator()
    {
        return m_navigator;
    }
    static CString Prefix(const CPage& page);
    CDocumentObjectHost m_host{*this};
    int m_nCount = 0;
    std::unique_ptr<CLUAEngine> m_pEngine;

private:
    void Hidden();
    int m_nHidden;

public:
    CString m_strPath;
    BOOL IsOpen() const;
};

extern CRuntimeDoc* g_pRuntimeDoc;
"""


class DocumentFigures(unittest.TestCase):
    def run_check(self, files):
        """The exit code and the lines after the include check's own."""
        code, lines = run_layers(files)
        return code, lines[1:]

    def test_public_methods_and_fields_are_counted_in_every_public_section(self):
        self.assertEqual(document_figures.public_members(HEADER), (5, 4))

    def test_the_pointer_is_counted_by_lines_of_the_layers_and_tests_only(self):
        files = {
            document_figures.HEADER: HEADER,
            document_figures.SOURCE: "a\nb\nc\n",
            "core/frame/A.cpp": "g_pRuntimeDoc->Run(); if (g_pRuntimeDoc) {}\nx = 1;\ng_pRuntimeDoc = 0;\n",
            "tests/core/ATest.cpp": "EXPECT_EQ(g_pRuntimeDoc, nullptr);\n",
            "tools/bench/A.cpp": "g_pRuntimeDoc->Run();\n",
            "script/app/A.txt": "g_pRuntimeDoc\n",
        }
        with mock.patch.object(document_figures, "DOCUMENT_POINTER_CEILING", 4):
            self.assertEqual(self.run_check(files),
                             (0, ["g_pRuntimeDoc: 4 lines name it (ceiling 4)",
                                  "CRuntimeDoc: 5 public methods, 4 public fields, 3 lines in "
                                  "core/document/CRuntimeDoc.cpp",
                                  "g_pRuntimeDoc: 0 uses in script/ (none allowed)"]))
        with mock.patch.object(document_figures, "DOCUMENT_POINTER_CEILING", 3):
            code, lines = self.run_check(files)
            self.assertEqual(code, 1)
            self.assertEqual(lines[0], "g_pRuntimeDoc: 4 lines name it (ceiling 3)")
            self.assertIn("more lines than its ceiling", lines[3])

    def test_any_use_of_the_pointer_in_the_script_layer_fails_however_low_the_count(self):
        # A call, a test of it and a mention in a header's comment all count;
        # core keeps its own uses, and the ceiling is far from reached.
        files = {
            document_figures.HEADER: HEADER,
            "core/frame/A.cpp": "g_pRuntimeDoc->Run();\n",
            "script/app/ALibrary.cpp": "int f()\n{\n    return g_pRuntimeDoc != nullptr;\n}\n",
            "script/objects/B.h": "// Reads g_pRuntimeDoc's page.\n",
        }
        code, lines = self.run_check(files)
        self.assertEqual(code, 1)
        self.assertEqual(lines[0], "g_pRuntimeDoc: 4 lines name it (ceiling %d)"
                         % document_figures.DOCUMENT_POINTER_CEILING)
        self.assertEqual(lines[2:], [
            "g_pRuntimeDoc: 2 uses in script/ (none allowed)",
            "script/app/ALibrary.cpp:3: names g_pRuntimeDoc; reach the document through the script state "
            "(RuntimeDocOf)",
            "script/objects/B.h:1: names g_pRuntimeDoc; reach the document through the script state (RuntimeDocOf)",
        ])

    def test_a_tree_without_the_document_prints_no_figures(self):
        self.assertEqual(self.run_check({"core/frame/A.cpp": "g_pRuntimeDoc->Run();\n"}), (0, []))


if __name__ == "__main__":
    unittest.main()
