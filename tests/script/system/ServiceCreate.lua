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

-- Numbers that are no number are 0, a nil its default: type 0 is a service
-- of its own process, error control 0 ignore; start type 0 is the boot
-- start, which only a driver may have.
local number = "qznum" .. Unique
for _, v in notNumbers() do
  check{"Service.Create", {program, "QZ Num " .. Unique, number, v, false, 3, v, "", v, n = 9}, {}, 0}
  local config = ServiceConfig(number) or {}
  expect({config.type, config.start, config.errorControl}, {0x10, 3, v == nil and 1 or 0},
         "type, start and error control of " .. tostring(v))
  check{"Service.Delete", {"QZ Num " .. Unique}, {}, 0}
  check{"Service.Create", {program, "QZ Num " .. Unique, number, 0, false, v, n = 6}, {}, v == nil and 0 or 6015}
  check{"Service.Delete", {"QZ Num " .. Unique}, {}, 0}
end
