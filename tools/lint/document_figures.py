"""The run's document in figures, printed by the layer check: the lines of
the layers and tests that name the process-wide document pointer, the
document class's public methods and public fields, and the lines of its
.cpp. The pointer's count must not grow past DOCUMENT_POINTER_CEILING:
parts reach the document through the script state or a pointer of their
own, not through the global. Under script/ it may not be named at all:
every script function has its state, so the document is reached one way
there; the check prints the count of such uses and fails on any.

Public methods are the member functions declared in the class's public
sections, constructors, destructor and deleted members left out; public
fields are its non-static data members there. Both are read with regular
expressions over the header, which is enough for the way it is written."""
import pathlib
import re

HEADER = "core/document/CRuntimeDoc.h"
SOURCE = "core/document/CRuntimeDoc.cpp"
CLASS = "CRuntimeDoc"
POINTER = "g_pRuntimeDoc"
FOLDERS = ["platform", "support", "ui", "objects", "core", "script", "tests"]
SUFFIXES = {".h", ".cpp"}

DOCUMENT_POINTER_CEILING = 11
# Where the pointer may not be named on any line.
POINTER_FREE_FOLDER = "script"

COMMENTS = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
MACRO_LINE = re.compile(r"^\s*(#.*|[A-Z_]+\(.*\)\s*)$", re.M)
ACCESS = re.compile(r"\b(public|protected|private)\s*:(?!:)")
NOT_MEMBERS = re.compile(r"^(static|enum|using|typedef|friend|class|struct)\b")


def pointer_uses(root, folders):
    """(path, line number) of each line of the folders' sources that names
    the pointer."""
    for folder in folders:
        for file in sorted((root / folder).rglob("*")):
            if file.suffix not in SUFFIXES:
                continue
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                if POINTER in line:
                    yield file.relative_to(root).as_posix(), number


def class_body(text):
    """The text between the class's braces, comments and macro lines gone."""
    text = MACRO_LINE.sub("", COMMENTS.sub("", text))
    start = re.search(r"\bclass\s+" + CLASS + r"\b[^;{]*\{", text)
    if start is None:
        return ""
    depth, position = 1, start.end()
    while depth > 0 and position < len(text):
        depth += {"{": 1, "}": -1}.get(text[position], 0)
        position += 1
    return text[start.end():position - 1]


def sections(body):
    """(access, text) of each section; a class starts private."""
    parts = ACCESS.split(body)
    yield "private", parts[0]
    yield from zip(parts[1::2], parts[2::2])


def declarations(text):
    """Each declaration of a section: it ends at its ';' or with the closing
    brace of an inline body."""
    statement, depth = "", 0
    for index, char in enumerate(text):
        statement += char
        depth += {"{": 1, "}": -1}.get(char, 0)
        ends_body = char == "}" and depth == 0 and not text[index + 1:].lstrip().startswith(";")
        if depth == 0 and (char == ";" or ends_body):
            declaration = " ".join(statement.split()).strip(" ;")
            if declaration:
                yield declaration
            statement = ""


def is_method(declaration):
    """A parameter list before any initialiser or body (an operator= keeps
    its '=' beside its name)."""
    head = re.split(r"\s=\s|\{", declaration, maxsplit=1)[0]
    return "(" in head


def public_members(text):
    """(methods, fields) of the class's public sections."""
    methods = fields = 0
    public = (text for access, text in sections(class_body(text)) if access == "public")
    for declaration in (item for text in public for item in declarations(text)):
        if is_method(declaration):
            special = re.match(r"^~?" + CLASS + r"\s*\(", declaration) or "= delete" in declaration
            methods += 0 if special else 1
        elif not NOT_MEMBERS.match(declaration):
            fields += 1
    return methods, fields


def report(root):
    """The figures' lines and whether the pointer's count is over its ceiling
    or it is named where it may not be; no lines for a tree without the
    document."""
    header, source = root / HEADER, root / SOURCE
    if not header.exists():
        return [], False
    methods, fields = public_members(header.read_text(errors="replace"))
    uses = len(list(pointer_uses(root, FOLDERS)))
    refused = list(pointer_uses(root, [POINTER_FREE_FOLDER]))
    source_lines = len(source.read_text(errors="replace").splitlines()) if source.exists() else 0
    lines = [f"{POINTER}: {uses} lines name it (ceiling {DOCUMENT_POINTER_CEILING})",
             f"{CLASS}: {methods} public methods, {fields} public fields, {source_lines} lines in {SOURCE}",
             f"{POINTER}: {len(refused)} uses in {POINTER_FREE_FOLDER}/ (none allowed)"]
    lines += [f"{path}:{number}: names {POINTER}; reach the document through the script state (RuntimeDocOf)"
              for path, number in refused]
    over = uses > DOCUMENT_POINTER_CEILING
    if over:
        lines.append(f"{POINTER} is named on more lines than its ceiling: reach the document through the "
                     "script state (RuntimeDocOf) or the part's own document pointer")
    return lines, over or bool(refused)
