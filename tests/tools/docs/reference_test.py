#!/usr/bin/env python3
"""tools/docs/reference.py on a small reference written for each case, with
the registered names printed by a stand-in command."""
import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "docs"))
import reference  # noqa: E402

PAGE = """# Audio

### `Audio.Play`

Plays.

### `Audio.Stop`

Stops; `Audio.Pause` is named in the text, not documented.
"""


class ReferenceCheck(unittest.TestCase):
    def run_check(self, registered, pages):
        """Writes the pages into a new docs folder; returns the exit code and
        the findings."""
        with tempfile.TemporaryDirectory() as root:
            for name, text in pages.items():
                path = pathlib.Path(root, "libraries", name)
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
            command = [sys.executable, "-c", f"print({registered!r})"]
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                code = reference.main([root, "--"] + command)
            return code, out.getvalue().splitlines()[:-1]

    def test_registered_and_documented_names_are_compared_both_ways(self):
        cases = [
            # registered names, the findings
            ("Audio.Play\nAudio.Stop", []),
            ("Audio.Play\nAudio.Stop\nAudio.Pause", ["registered but not documented: Audio.Pause"]),
            ("Audio.Play", ["documented but not registered: Audio.Stop (Audio.md:7)"]),
            ("Audio.play\nAudio.Stop",
             ["registered but not documented: Audio.play",
              "documented but not registered: Audio.Play (Audio.md:3)"]),
        ]
        for registered, expected in cases:
            with self.subTest(registered=registered):
                code, found = self.run_check(registered, {"Audio.md": PAGE})
                self.assertEqual(found, expected)
                self.assertEqual(code, 1 if expected else 0)

    def test_a_command_that_lists_nothing_fails(self):
        code, _ = self.run_check("", {"Audio.md": PAGE})
        self.assertEqual(code, 1)


if __name__ == "__main__":
    unittest.main()
