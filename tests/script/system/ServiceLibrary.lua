-- A service's life through the library: created once under a name with
-- slashes, found by name exactly for queries and in any case for controls,
-- started with arguments that reach it unchanged, paused, continued,
-- stopped and deleted. The test service logs its start arguments and the
-- controls it receives.
local display = "QZ Test " .. Unique
local key = "a_b_c" .. Unique
local log = ScratchFolder .. "\\service.log"
local program = ServiceProgram(log)

check{"Service.Query", {display}, {0}, 0}
check{"Service.Create", {program, display, "a/b\\c" .. Unique}, {}, 0}
expect(ServiceConfig(key) and ServiceConfig(key).display, display, "created under a_b_c with the display name")
check{"Service.Create", {program .. " --other", display, "a/b\\c" .. Unique}, {}, 0}
expect(ServiceConfig(key).program, program, "a second creation changes nothing")
check{"Service.Create", {program .. " --other", "Another " .. Unique, key}, {}, 0}
expect(ServiceConfig(key).program, program, "found by its service name alone")

check{"Service.Query", {display}, {1}, 0}
check{"Service.Query", {"", key}, {1}, 0}
check{"Service.Query", {display:lower()}, {0}, 0}
check{"Service.Query", {display:lower(), key:upper()}, {0}, 0}

check{"Service.Start", {display:lower(), "", {"-a", "b c"}}, {}, 0}
expect(WaitForState(display, 4), 4, "running")
expect(ReadFileBytes(log), "start 2\n-a\nb c\n", "exactly the two arguments")
check{"Service.Start", {display, nil, {"again"}}, {}, 0}

check{"Service.Pause", {display}, {}, 0}
expect(WaitForState(display, 7), 7, "paused")
check{"Service.Pause", {display:upper()}, {}, 0}
check{"Service.Continue", {"", key:upper()}, {}, 0}
expect(WaitForState(display, 4), 4, "running again")
check{"Service.Continue", {display}, {}, 0}
check{"Service.Stop", {display, "", 10}, {}, 0}
check{"Service.Query", {display}, {1}, 0}
check{"Service.Stop", {display}, {}, 0}
expect(ReadFileBytes(log), "start 2\n-a\nb c\npause\ncontinue\nstop\n", "one control of each, none for a state already there")

-- Items with semicolons and numbers go as they are. (Wine's service
-- manager hands the arguments on as one list that an empty item would end,
-- so none is tried here.)
WriteFileBytes(log, "")
check{"Service.Start", {display, "", {"x;", "p;;q", 7}}, {}, 0}
expect(WaitForState(display, 4), 4, "running with odd arguments")
expect(ReadFileBytes(log), "start 3\nx;\np;;q\n7\n", "three arguments unchanged")
check{"Service.Stop", {display, "", 10}, {}, 0}

check{"Service.Stop", {"Nope" .. Unique}, {}, 6003}
check{"Service.Pause", {"Nope" .. Unique}, {}, 6003}
check{"Service.Continue", {"Nope" .. Unique}, {}, 6003}
check{"Service.Start", {"Nope" .. Unique}, {}, 6003}
check{"Service.Delete", {"Nope" .. Unique}, {}, 0}
check{"Service.Query", {"Nope" .. Unique}, {0}, 0}
check{"Service.Query", {"", ""}, {0}, 0}
check{"Service.Query", {string.rep("n", 5000)}, {0}, 0}

check{"Service.Delete", {display:lower()}, {}, 0}
check{"Service.Query", {display}, {0}, 0}
expect(ServiceConfig(key), nil, "deleted")

check{"Service.Query", {}, error = "1 arguments required."}
check{"Service.Query", {{}}, error = "Argument 1 must be of type string."}
check{"Service.Start", {display, "", "-a"}, error = "Argument 3 must be of type table."}
check{"Service.Create", {program}, error = "2 arguments required."}
check{"Service.Create", {program, display, nil, nil, "yes"}, error = "Argument 5 must be of type boolean."}
