"""What the reference check reads from the engine's script libraries: the
sources script/<group>/<Library>Library.cpp, each registering its functions
in a luaL_Reg table ({"Name", c_function}).

The reading is by pattern, not by compiling: a function is a definition
whose parameters start with "lua_State* L" and fit on one line, its body
everything up to the first "}" at the start of a line."""
import re

LIBRARY_FILE = re.compile(r"^(\w+)Library\.cpp$")
REGISTERED = re.compile(r'\{"(\w+)",\s*(\w+)\}')
FUNCTION = re.compile(r"^[\w:<>*& ]*?\b(\w+)\(lua_State\* L([^)\n]*)\)\n\{\n(.*?)^\}", re.M | re.S)
# An optional number that counts as given when present at all, so that a
# nil reads 0: the helper for it, or a number read only when lua_gettop
# reaches its position.
NIL_READS_ZERO = [
    re.compile(r"ScriptOptIntNilIsZero\(L, (\w+),"),
    re.compile(r"lua_gettop\(L\) >= (\w+) (?:\?|&&) [^;]*?(?:ScriptTo(?:Int|Number)|lua_tonumber)\(L, \1\)"),
]


class Function:
    def __init__(self, parameters, body):
        self.parameters = [part.split()[-1].lstrip("*&") for part in parameters.split(",") if part.strip()]
        self.body = body


def library_paths(root):
    """Each library's source by library name."""
    return {match.group(1): path for path in sorted((root / "script").glob("*/*Library.cpp"))
            if (match := LIBRARY_FILE.match(path.name))}


def functions_of(text):
    return {match.group(1): Function(match.group(2), match.group(3)) for match in FUNCTION.finditer(text)}


def registered_functions(library, text):
    """Script name ("Library.Name") by C function, from the file's tables."""
    return {c_name: f"{library}.{name}" for name, c_name in REGISTERED.findall(text)}


def call_arguments(body, callee):
    """The arguments after L of every call of callee on L in the body."""
    for arguments in call_argument_lists(body, callee):
        if arguments[0] == "L":
            yield arguments[1:]


def nil_reads_zero_positions(root):
    """The argument positions that read a nil as 0, by script name."""
    found = {}
    for library, path in library_paths(root).items():
        text = path.read_text(errors="replace")
        functions = functions_of(text)
        # What each function reads itself: positions, and its parameters
        # that name a position for a helper's callers.
        direct = {}
        helpers = {}
        for name, function in functions.items():
            for pattern in NIL_READS_ZERO:
                for position in pattern.findall(function.body):
                    if position.isdigit():
                        direct.setdefault(name, set()).add(int(position))
                    elif position in function.parameters:
                        helpers.setdefault(name, set()).add(function.parameters.index(position))
        for c_name, script_name in registered_functions(library, text).items():
            function = functions.get(c_name)
            if function is None:
                continue
            positions = set(direct.get(c_name, ()))
            for helper, indexes in helpers.items():
                for arguments in call_arguments(function.body, helper):
                    positions.update(int(arguments[i]) for i in indexes
                                     if i < len(arguments) and arguments[i].isdigit())
            if positions:
                found[script_name] = positions
    return found


# ---- The codes a library can set ----

INCLUDE = re.compile(r'^#include "([^"]+)\.h"', re.M)
# Comments and quoted texts, which name no code (and a text may hold "/*").
COMMENT = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)
NUMBER = re.compile(r"(?<![\w.])(\d+)(?![\w.])")
CONSTANT = re.compile(r"\b(\w+)\s*=\s*(\d+)\b|#define\s+(\w+)\s+(\d+)\b")
# A table row mapping a result onto a code, {result, code}, and one mapping
# a range of results onto codes in order, {first, last, first code}; codes
# have three digits at least.
PAIR = re.compile(r"\{(\d+),\s*(\d{3,})\}")
RANGE = re.compile(r"\{(\d+),\s*(\d+),\s*(\d{3,})\}")
# A code reached from a base: BASE + result, or result + BASE.
OFFSET = re.compile(r"\b(\w+) \+ (\w+)\b")
# Codes start here; a smaller number is a result a base is added to.
SMALLEST_BASE = 100
# The zip kit reports results by name: the zipper's (ZIP_ERR_), which the
# library adds to a base, and the unzipper's (UNZIP_ERR_), which it maps
# through a table. Only results the kit returns become codes.
KIT = "platform/zipkit"
ZIPPER = re.compile(r"\bZIP_ERR_\w+")
UNZIPPER = re.compile(r"\bUNZIP_ERR_\w+")
DEPTH = 2


def closure(root, path):
    """The source and the project files it includes (each header with its
    .cpp), to DEPTH levels."""
    seen = [path]
    frontier = [path]
    for _ in range(DEPTH):
        following = []
        for source in frontier:
            for name in INCLUDE.findall(source.read_text(errors="replace")):
                for candidate in (root / f"{name}.h", root / f"{name}.cpp"):
                    if candidate.exists() and candidate not in seen:
                        seen.append(candidate)
                        following.append(candidate)
        frontier = following
    return seen


def kit_results(root, names):
    """The results of the kind the names match that the zip kit's sources
    return, by their names' values."""
    header = root / KIT / "ZipKit.h"
    if not header.exists():
        return set()
    values = {match[2]: int(match[3]) for match in CONSTANT.findall(header.read_text()) if match[2]}
    used = set()
    for path in (root / KIT).glob("*.cpp"):
        used.update(names.findall(path.read_text(errors="replace")))
    return {values[name] for name in used if name in values}


def settable_codes(root, library_path):
    """The codes a library's sources can set, as far as patterns read them:
    every number they name (a literal, or a constant's value), the codes of
    result tables, and a base plus a result. The results are every small
    number the sources name, or, where the library reaches the zip kit, the
    kit's: the zipper's for a base, the unzipper's for a table."""
    files = closure(root, library_path)
    text = "\n".join(COMMENT.sub("", path.read_text(errors="replace")) for path in files)
    constants = {}
    for match in CONSTANT.findall(text):
        name, value = (match[0], match[1]) if match[0] else (match[2], match[3])
        constants.setdefault(name, int(value))
    codes = set()
    for first, last, code in RANGE.findall(text):
        codes.update(range(int(code), int(code) + int(last) - int(first) + 1))
    pairs = PAIR.findall(text)
    text = PAIR.sub("", RANGE.sub("", text))
    numbers = {int(number) for number in NUMBER.findall(text)} | set(constants.values())
    small = {n for n in numbers if n < SMALLEST_BASE}
    table_results = base_results = small | {int(result) for result, _ in pairs}
    if any(KIT in path.as_posix() for path in files):
        table_results = kit_results(root, UNZIPPER)
        base_results = kit_results(root, ZIPPER)
        numbers = {n for n in numbers if n >= SMALLEST_BASE or n in table_results | base_results}
    codes |= numbers
    codes.update(int(code) for result, code in pairs if int(result) in table_results)
    for left, right in OFFSET.findall(text):
        for side in (left, right):
            base = int(side) if side.isdigit() else constants.get(side)
            if base is not None and base >= SMALLEST_BASE:
                codes.update(base + result for result in base_results)
    return codes


# ---- The keys of _tblNotificationMessages the engine reads ----

# A key passed to the lookups, or held in a table ("MSG_..." by name).
NOTIFICATION_KEY = re.compile(r'(?:NotificationText\([^,"]*, |NotificationMessage\()"(\w+)"|"(MSG_\w+)"')
ENGINE_FOLDERS = ("core", "script", "ui", "objects", "support", "platform")


def notification_keys(root):
    """Every key of _tblNotificationMessages the engine's sources name."""
    keys = set()
    for folder in ENGINE_FOLDERS:
        for path in sorted((root / folder).rglob("*.cpp")):
            for call, named in NOTIFICATION_KEY.findall(path.read_text(errors="replace")):
                keys.add(call or named)
    return keys


# ---- The globals the engine sets or reads ----

# The Lua calls that name a global, by the position of the name among the
# call's arguments (the state first), and the argument that must stand
# before it: lua_getfield(L, LUA_GLOBALSINDEX, "name").
GLOBAL_ACCESS = {"lua_getglobal": (1, None), "lua_setglobal": (1, None),
                 "lua_getfield": (2, "LUA_GLOBALSINDEX"), "lua_setfield": (2, "LUA_GLOBALSINDEX")}
# Any definition with its body: "type Class::Name(parameters) const\n{\n...\n}".
DEFINITION = re.compile(r"^[\w:<>*&, ]*?\b([A-Za-z_]\w*)\(([^()]*)\)[\w ]*\n\{\n(.*?)^\}", re.M | re.S)
# A named text: const char kName[] = "text"; or constexpr char kName[] = ...
TEXT_CONSTANT = re.compile(r'\bchar\s+(?:const\s+)?\*?\s*(?:const\s+)?(\w+)(?:\[\])?\s*=\s*"((?:\\.|[^"\\])*)"')
LITERAL = re.compile(r'^"((?:\\.|[^"\\])*)"$')
LOCAL_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def without_comments(text):
    """The text without its comments; quoted texts stay."""
    return COMMENT.sub(lambda m: m.group(0) if m.group(0)[0] in "\"'" else "", text)


def call_argument_lists(body, callee):
    """The arguments of every call of callee in the body, split at the
    commas outside brackets and quotes, each stripped."""
    for match in re.finditer(rf"(?<!\w){callee}\(", body):
        arguments, depth, start, index, quote = [], 0, match.end(), match.end(), None
        while index < len(body):
            char = body[index]
            if quote:
                if char == "\\":
                    index += 1
                elif char == quote:
                    quote = None
            elif char in "\"'":
                quote = char
            elif char in "([{":
                depth += 1
            elif char in ")]}":
                if depth == 0:
                    arguments.append(body[start:index].strip())
                    yield arguments
                    break
                depth -= 1
            elif char == "," and depth == 0:
                arguments.append(body[start:index].strip())
                start = index + 1
            index += 1


def parameter_names(parameters):
    names = []
    for part in parameters.split(","):
        declaration = part.split("=")[0].strip()
        words = re.findall(r"\w+", declaration)
        names.append(words[-1] if words else "")
    return names


def engine_sources(root):
    return [path for folder in ENGINE_FOLDERS for path in sorted((root / folder).rglob("*.cpp"))]


def engine_globals(root):
    """Every global the engine's sources set or read by name: through the
    Lua calls above, or through a function of theirs that hands one of its
    parameters on to such a call (followed to any depth). A function applies
    in its own file and in the files that include its header. The names are
    literal texts or named text constants of the calling file."""
    files = {}
    for path in engine_sources(root):
        text = without_comments(path.read_text(errors="replace"))
        relative = path.relative_to(root).with_suffix("").as_posix()
        files[relative] = {
            "text": text,
            "functions": [(m.group(1), parameter_names(m.group(2)), m.group(3)) for m in DEFINITION.finditer(text)],
            "constants": dict(TEXT_CONSTANT.findall(text)),
            "includes": {name[:-2] for name in LOCAL_INCLUDE.findall(text) if name.endswith(".h")},
        }
    # (name, defining file) -> (position, guard, the files it applies in;
    # None: all).
    accessors = {(name, None): (position, guard, None) for name, (position, guard) in GLOBAL_ACCESS.items()}
    found = set()
    changed = True
    while changed:
        changed = False
        for relative, source in files.items():
            for (callee, _), (position, guard, scope) in list(accessors.items()):
                if scope is not None and relative not in scope:
                    continue
                for function, parameters, body in source["functions"]:
                    for arguments in call_argument_lists(body, callee):
                        if position >= len(arguments) or (guard and arguments[position - 1] != guard):
                            continue
                        argument = arguments[position]
                        literal = LITERAL.match(argument)
                        if literal:
                            found.add(literal.group(1))
                        elif argument in source["constants"]:
                            found.add(source["constants"][argument])
                        elif argument in parameters and (function, relative) not in accessors:
                            # The function's own file and those that include it.
                            applies_in = {relative} | {other for other, o in files.items()
                                                       if relative in o["includes"]}
                            accessors[(function, relative)] = (parameters.index(argument), None, applies_in)
                            changed = True
    return found
