-- What a creation passes on: the local system account in any case without
-- its password, and dependency names as they are.
local log = ScratchFolder .. "\\create.log"
local program = ServiceProgram(log)

check{"Service.Create", {program, "QZ Sys " .. Unique, "qzsys" .. Unique, 0, false, 3, 1, "", 0, nil,
                         "localsystem", "secret"}, {}, 0}
expect(ServiceConfig("qzsys" .. Unique).account, "LocalSystem", "runs as the local system account")

-- (Wine's service manager reads a dependency list wrongly past its first
-- name, so only that one is compared.)
check{"Service.Create", {program, "QZ Deps " .. Unique, "qzdeps" .. Unique, 0, false, 3, 1, "", 0, {"p;;q"}}, {}, 0}
expect(ServiceConfig("qzdeps" .. Unique).dependencies[1], "p;;q", "a dependency name with semicolons")
