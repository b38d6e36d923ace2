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


def library_sources(root):
    """(library, source text) of every library source under root/script."""
    for path in sorted((root / "script").glob("*/*Library.cpp")):
        match = LIBRARY_FILE.match(path.name)
        if match:
            yield match.group(1), path.read_text(errors="replace")


def functions_of(text):
    return {match.group(1): Function(match.group(2), match.group(3)) for match in FUNCTION.finditer(text)}


def registered_functions(library, text):
    """Script name ("Library.Name") by C function, from the file's tables."""
    return {c_name: f"{library}.{name}" for name, c_name in REGISTERED.findall(text)}


def call_arguments(body, callee):
    """The arguments after L of every call of callee in the body."""
    for match in re.finditer(rf"\b{callee}\(L, ([^()]*)\)", body):
        yield [part.strip() for part in match.group(1).split(",")]


def nil_reads_zero_positions(root):
    """The argument positions that read a nil as 0, by script name."""
    found = {}
    for library, text in library_sources(root):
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
