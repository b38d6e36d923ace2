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

- Last error: 0: done; 1200: no such channel

### `Audio.Stop`

Stops; `Audio.Pause` is named in the text, not documented.

- Last error: unchanged
"""

ERRORS = """# Codes

## Every library

| code | meaning |
|---|---|
| 0 | done |

## Audio

| code | meaning |
|---|---|
| 1200 | no such channel |
| 1210 to 1212 | the sound system refused |

## Page

| code | meaning |
|---|---|
| 1300 | no page has that name |
"""


# The Audio library's source: the codes ERRORS lists for Audio, set through
# a constant and a table of result ranges.
AUDIO_CODES = """const int kErrorNoChannel = 1200;
const ResultRange kRefused[] = {{5, 7, 1210}};
"""
AUDIO_SOURCE = "script/system/AudioLibrary.cpp"


class ReferenceCheck(unittest.TestCase):
    def run_check(self, registered, pages, errors=ERRORS, options=(), sources=None):
        """Writes the pages and errors.md into a new docs folder, and the
        sources ({path: text}) beside it; returns the exit code and the
        findings."""
        with tempfile.TemporaryDirectory() as root:
            docs = pathlib.Path(root, "docs")
            files = {f"libraries/{name}": text for name, text in pages.items()}
            files["errors.md"] = errors
            for name, text in [*((docs / n, t) for n, t in files.items()),
                               *((pathlib.Path(root, n), t) for n, t in (sources or {}).items())]:
                name.parent.mkdir(parents=True, exist_ok=True)
                name.write_text(text)
            command = [sys.executable, "-c", f"print({registered!r})"]
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                code = reference.main([str(docs), *options, "--"] + command)
            return code, out.getvalue().splitlines()[:-1]

    def test_registered_and_documented_names_are_compared_both_ways(self):
        cases = [
            # registered names, the findings
            ("Audio.Play\nAudio.Stop", []),
            ("Audio.Play\nAudio.Stop\nAudio.Pause", ["registered but not documented: Audio.Pause"]),
            ("Audio.Play", ["documented but not registered: Audio.Stop (Audio.md:9)"]),
            ("Audio.play\nAudio.Stop",
             ["registered but not documented: Audio.play",
              "documented but not registered: Audio.Play (Audio.md:3)"]),
        ]
        for registered, expected in cases:
            with self.subTest(registered=registered):
                code, found = self.run_check(registered, {"Audio.md": PAGE})
                self.assertEqual(found, expected)
                self.assertEqual(code, 1 if expected else 0)

    def test_every_last_error_code_says_what_it_means_and_is_listed(self):
        cases = [
            # the last-error line of Audio.Play, the finding
            ("- Last error: 0: done; 1211: the sound system refused", None),
            ("- Last error: unchanged", None),
            ("- Last error: 0, 1200", "last-error item is not 'CODE: meaning': Audio.Play (Audio.md:7): '0, 1200'"),
            ("- Last error: 0: done; 1200", "last-error item is not 'CODE: meaning': Audio.Play (Audio.md:7): '1200'"),
            ("- Last error: 0: done; 1200: 1201", "last-error item is not 'CODE: meaning': Audio.Play (Audio.md:7): '1200: 1201'"),
            ("- Last error: 0: done, 1200: no channel",
             "last-error item is not 'CODE: meaning': Audio.Play (Audio.md:7): '0: done, 1200: no channel'"),
            ("- Last error: none", "last-error item is not 'CODE: meaning': Audio.Play (Audio.md:7): 'none'"),
            ("- Last error: 1201: no such channel", "code not in errors.md for Audio: Audio.Play (Audio.md:7): 1201"),
            # a code listed for another library only
            ("- Last error: 1300: no page has that name", "code not in errors.md for Audio: Audio.Play (Audio.md:7): 1300"),
            ("- Results: nothing", "no last-error line: Audio.Play (Audio.md:3)"),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                page = PAGE.replace("- Last error: 0: done; 1200: no such channel", line)
                code, found = self.run_check("Audio.Play\nAudio.Stop", {"Audio.md": page})
                self.assertEqual(found, [expected] if expected else [])
                self.assertEqual(code, 1 if expected else 0)

    def test_without_errors_md_only_unchanged_passes(self):
        code, found = self.run_check("Audio.Play\nAudio.Stop", {"Audio.md": PAGE}, errors="")
        self.assertEqual(found, ["code not in errors.md for Audio: Audio.Play (Audio.md:7): 0",
                                 "code not in errors.md for Audio: Audio.Play (Audio.md:7): 1200"])

    def test_only_looks_at_the_named_libraries(self):
        pages = {"Audio.md": PAGE, "Page.md": "# Page\n\n### `Page.Jump`\n\n- Last error: 1300\n"}
        registered = "Audio.Play\nAudio.Stop\nPage.Jump\nPage.Back"
        code, found = self.run_check(registered, pages, options=("--only", "Audio"))
        self.assertEqual((code, found), (0, []))
        code, found = self.run_check(registered, pages, options=("--only", "Audio,Page"))
        self.assertEqual(found, ["registered but not documented: Page.Back",
                                 "last-error item is not 'CODE: meaning': Page.Jump (Page.md:5): '1300'"])

    def test_an_argument_whose_nil_reads_0_says_so_unless_its_default_is_0(self):
        source = """int audio_Play(lua_State* L)
{
    const int channel = ScriptOptIntNilIsZero(L, 1, 3);
    const int loops = ShowArg(L, 2, 0);
    const double volume = lua_gettop(L) >= 3 ? ScriptToNumber(L, 3) : 255;
    const int fade = ScriptOptInt(L, 4, 10);
    return 0;
}

int ShowArg(lua_State* L, int position, int standard)
{
    return ScriptOptIntNilIsZero(L, position, standard);
}

const luaL_Reg kAudioFunctions[] = {{"Play", audio_Play}, {nullptr, nullptr}};
"""
        arguments = ("- Arguments: channel (number, 3, nil reads 0), [loops = 1, nil reads 0]; "
                     "volume (number, 255, nil reads 0), fade (number, 10)")
        cases = [
            # the arguments line of Audio.Play, the findings
            (arguments, []),
            # a default of 0 agrees with the nil's 0
            (arguments.replace("[loops = 1, nil reads 0]", "[loops = 0]"), []),
            (arguments.replace("channel (number, 3, nil reads 0)", "channel (number, 3)"),
             ["argument 1 reads a nil as 0 but does not say 'nil reads 0': Audio.Play (Audio.md:5)"]),
            # found through the helper that gets the position
            (arguments.replace("[loops = 1, nil reads 0]", "[loops = 1]"),
             ["argument 2 reads a nil as 0 but does not say 'nil reads 0': Audio.Play (Audio.md:5)"]),
            (arguments.replace("volume (number, 255, nil reads 0)", "volume (number, 255)"),
             ["argument 3 reads a nil as 0 but does not say 'nil reads 0': Audio.Play (Audio.md:5)"]),
            (arguments.replace("fade (number, 10)", "fade (number, 10, nil reads 0)"),
             ["argument 4 says 'nil reads 0' but a nil takes its default: Audio.Play (Audio.md:5)"]),
            ("- Arguments: channel (number, 3, nil reads 0)",
             ["argument 2 reads a nil as 0 but is not listed: Audio.Play (Audio.md:5)",
              "argument 3 reads a nil as 0 but is not listed: Audio.Play (Audio.md:5)"]),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                page = PAGE.replace("Plays.", line)
                code, found = self.run_check("Audio.Play\nAudio.Stop", {"Audio.md": page},
                                             sources={AUDIO_SOURCE: AUDIO_CODES + source})
                self.assertEqual(found, expected)
                self.assertEqual(code, 1 if expected else 0)

    def test_the_codes_errors_md_lists_are_the_codes_the_source_sets(self):
        never_set = "| 1213 | (never set) the sound system hung |\n"
        base = """const int kRefusedBase = 1209;
const int kResults[] = {1, 2, 3};

int RefusedCode(int result)
{
    return kRefusedBase + result;
}
"""
        kit = {"platform/zipkit/ZipKit.h": "#define UNZIP_ERR_EOF 2\n#define UNZIP_ERR_CRC 3\n#define UNZIP_ERR_DISK 4\n",
               "platform/zipkit/ZipKitReader.cpp": "return UNZIP_ERR_EOF;\nreturn UNZIP_ERR_CRC;\n"}
        through_kit = ('#include "platform/zipkit/ZipKit.h"\nconst int kErrorNoChannel = 1200;\n'
                       "const UnzipCode kCodes[] = {{2, 1210}, {3, 1211}, {4, 1212}};\n")
        cases = [
            # the Audio source, more sources, errors.md, the findings
            (AUDIO_CODES, {}, ERRORS, []),
            ("const int kErrorNoChannel = 1200;\n", {}, ERRORS,
             [f"code in errors.md for Audio that its source never sets: {code}" for code in (1210, 1211, 1212)]),
            ("const int kErrorNoChannel = 1200;\n" + base, {}, ERRORS, []),
            # a code in a comment or a text is not set
            (AUDIO_CODES + '// 1213 is for later\nconst char kText[] = "1213";\n', {},
             ERRORS.replace("| 1200 |", "| 1213 | the sound system hung |\n| 1200 |"),
             ["code in errors.md for Audio that its source never sets: 1213"]),
            (AUDIO_CODES, {}, ERRORS.replace("| 1200 |", never_set + "| 1200 |"), []),
            (AUDIO_CODES, {}, ERRORS.replace("| 1200 | no", "| 1200 | (never set) no"),
             ["code errors.md marks never set for Audio: Audio.Play (Audio.md:7): 1200",
              "code errors.md marks never set that the source of Audio sets: 1200"]),
            # a code through the zip kit only for a result the kit returns
            (through_kit, kit, ERRORS, ["code in errors.md for Audio that its source never sets: 1212"]),
        ]
        for source, more, errors, expected in cases:
            with self.subTest(source=source, errors=errors):
                code, found = self.run_check("Audio.Play\nAudio.Stop", {"Audio.md": PAGE}, errors=errors,
                                             sources={AUDIO_SOURCE: source, **more})
                self.assertEqual(found, expected)
                self.assertEqual(code, 1 if expected else 0)

    def test_every_notification_key_the_engine_reads_is_in_the_readme(self):
        engine = {AUDIO_SOURCE: AUDIO_CODES,
                  "script/system/StringLibrary.cpp": 'const Unit kUnits[] = {{1.0, "MSG_SIZE_BYTES"}};\n',
                  "core/detection/Dialog.cpp": 'SetWindowText(doc.GetNotificationMessage("MissingAXTitle"));\n',
                  "script/system/Copy.cpp": 'NotificationText(state, "MSG_FROM_CAP", "From");\n'}
        cases = [
            # docs/README.md, the findings
            ("`MSG_SIZE_BYTES`, `MissingAXTitle` and `MSG_FROM_CAP`", []),
            ("`MSG_SIZE_BYTES`, MissingAXTitle and `MSG_FROM_CAP_X`",
             ["key of _tblNotificationMessages not in README.md: MSG_FROM_CAP",
              "key of _tblNotificationMessages not in README.md: MissingAXTitle"]),
        ]
        for readme, expected in cases:
            with self.subTest(readme=readme):
                code, found = self.run_check("Audio.Play\nAudio.Stop", {"Audio.md": PAGE},
                                             sources={**engine, "docs/README.md": readme})
                self.assertEqual(found, expected)

    def test_the_globals_page_lists_the_globals_the_engine_sets_or_reads(self):
        engine = {
            AUDIO_SOURCE: AUDIO_CODES,
            # A helper that hands its parameter on names globals wherever
            # its header is included; a named text counts as its text.
            "core/script/Engine.cpp": """const char kScratch[] = "__SCRATCH";

void CEngine::SetGlobalText(LPCTSTR name, LPCTSTR value)
{
    lua_pushstring(m_state, value);
    lua_setfield(m_state, LUA_GLOBALSINDEX, name);
}

void CEngine::Start()
{
    SetGlobalText("_SourceFolder", m_folder);
    SetGlobalText(kScratch, "");
    lua_getfield(m_state, LUA_GLOBALSINDEX, "Audio");
    lua_getfield(m_state, -1, "Channels");
}
""",
            "core/view/View.cpp": """#include "core/script/Engine.h"

void CView::OnPage()
{
    m_engine.SetGlobalText("_PageCurrent", m_name);
    lua_getglobal(L, "g_OnPage");
}
""",
            # Another SetGlobalText, of a file that does not include the
            # engine's header, names no global.
            "ui/Labels.cpp": """void CLabels::Fill()
{
    m_labels.SetGlobalText("Caption", "x");
}
""",
        }
        listed = "| `_SourceFolder` | the folder |\n| `_PageCurrent`, `g_OnPage` | the page |\n| `__SCRATCH` | scratch |\n"
        cases = [
            # docs/globals.md, the findings
            (listed, []),
            (listed.replace("| `__SCRATCH` | scratch |\n", "The engine's `__SCRATCH` ...\n"),
             ["global the engine sets or reads that globals.md does not list: __SCRATCH"]),
            # a library's table is no fault either way
            (listed + "| `_PageGone` | a page |\n| `Audio` | the library |\n",
             ["global globals.md lists that the engine neither sets nor reads: _PageGone"]),
        ]
        for page, expected in cases:
            with self.subTest(page=page):
                code, found = self.run_check("Audio.Play\nAudio.Stop", {"Audio.md": PAGE},
                                             sources={**engine, "docs/globals.md": page})
                self.assertEqual(found, expected)
                self.assertEqual(code, 1 if expected else 0)

    def test_a_command_that_lists_nothing_fails(self):
        code, _ = self.run_check("", {"Audio.md": PAGE})
        self.assertEqual(code, 1)


if __name__ == "__main__":
    unittest.main()
