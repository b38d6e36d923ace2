-- The runner's own checks, run as Page1's "On Show": in-process and in the engine.
Application.SetLastError(7)
check{"Application.GetLastError", {}, {7}}
check{"Application.SetLastError", {1100}, {}, 1100}
check{"Application.ResetLastError", {}, nil, 0}

-- Argument errors: the text after the location; the location names the check's own line.
check{"Debug.SendToFile", {}, error = "1 arguments required."}
check{"Debug.SendToFile", {{}}, error = "Argument 1 must be of type string.", location = "Page1 -> On Show, Line 9"}
check{"Debug.SendToFile", {"debug.txt", 5}, error = "Argument 2 must be of type boolean."}
check{"error", {"plain", 0}, error = "plain"}
check{"Application.ExitScript", {}, error = "__NOREPORT__"}

-- Nil positions: a trailing nil argument needs n; trailing nil results count only with n.
check{"select", {"#", 1, nil, n = 3}, {2}}
check{"select", {"#", 1, nil}, {1}}
check{"unpack", {{1, nil, 3}, 1, 3}, {1, nil, 3}}
check{"string.match", {"abc", "x"}, {}}
check{"string.match", {"abc", "x"}, {nil, n = 1}}

-- Tables compare deeply.
function Nest(a, b) return {a, {b}, key = {b}} end
check{"Nest", {1, "x"}, {{1, {"x"}, key = {"x"}}}}
expect(Nest(1, 2), {1, {2}, key = {2}}, "nested table")
expect(0 / 0, 0 / 0, "NaN equals NaN")
expect(nil, nil)

-- The values that are no number, nil among them.
local kinds = {}
for i, value in notNumbers() do kinds[i] = type(value) end
expect(kinds, {"nil", "string", "table", "boolean"}, "no-number values")
