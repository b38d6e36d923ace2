-- A service whose stop stays pending for three seconds: without a wait the
-- stop reports that it has not stopped, with one it waits until it has.
local display = "QZ Slow " .. Unique
local log = ScratchFolder .. "\\slow.log"

check{"Service.Create", {ServiceProgram(log, 3), display, "qzslow" .. Unique}, {}, 0}
check{"Service.Start", {display}, {}, 0}
expect(WaitForState(display, 4), 4, "running")
check{"Service.Stop", {display, "", 0}, {}, 6005}
check{"Service.Query", {display}, {3}, 0}
local started = TickCount()
check{"Service.Stop", {display, "", 10}, {}, 0}
local waited = TickCount() - started
expect(waited >= 1000 and waited < 9000, true, "waited " .. waited .. " ms for the pending stop")
check{"Service.Query", {display}, {1}, 0}

-- A wait that is no number of seconds asks once.
check{"Service.Start", {display}, {}, 0}
expect(WaitForState(display, 4), 4, "running again")
check{"Service.Stop", {display, "", 0/0}, {}, 6005}
check{"Service.Stop", {display, "", -5}, {}, 6005}
check{"Service.Stop", {display, "", 10}, {}, 0}
for _, v in notNumbers() do
  check{"Service.Start", {display}, {}, 0}
  expect(WaitForState(display, 4), 4, "running before a wait of " .. tostring(v))
  check{"Service.Stop", {display, "", v, n = 3}, {}, 6005}
  check{"Service.Stop", {display, "", 10}, {}, 0}
end
check{"Service.Delete", {display}, {}, 0}

-- A service deleted while it runs goes once it has stopped. The wait then
-- finds no state of it to read, a failed query: it ends there and so does
-- the last query, which leaves 0. The wait asked for is an hour, far past
-- what a test may run, so that the call returns at all shows that it ended
-- early.
check{"Service.Create", {ServiceProgram(log, 3), display, "qzslow" .. Unique}, {}, 0}
check{"Service.Start", {display}, {}, 0}
expect(WaitForState(display, 4), 4, "running before its deletion")
check{"Service.Delete", {display}, {}, 0}
check{"Service.Stop", {display, "", 3600}, {}, 0}
check{"Service.Query", {display}, {0}, 0}
