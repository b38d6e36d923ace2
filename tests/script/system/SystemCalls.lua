-- The System library on the test program's own clock (SetClock, BreakClock),
-- Windows version (SetVersion, BreakVersion) and restart request, which the
-- system always refuses (RebootRequests counts them); AnswerBoxes and
-- AnsweredBoxes answer and read the boxes the library shows. Restore points
-- go to the stand-in srclient.dll beside the program.

-- Dates: 15 March 2009 was a Sunday.
SetClock(2009, 3, 15, 0, 5, 9)
for _, case in ipairs({{0, "03/15/2009"}, {1, "15/03/2009"}, {2, "2009-03-15"}, {3, "2454906"}, {4, "03"},
                       {5, "15"}, {6, "2009"}, {7, "1"}}) do
    check{"System.GetDate", {case[1]}, {case[2]}, 0}
end
for _, type in ipairs({8, -1}) do
    check{"System.GetDate", {type}, {""}, 1814}
end
check{"System.GetDate", {2.9}, {"2009-03-15"}, 0}
check{"System.GetDate", {}, error = "1 arguments required."}
-- A type that is no number is 0.
for _, v in notNumbers() do
    check{"System.GetDate", {v, n = 1}, {"03/15/2009"}, 0}
end

-- The Julian day number: one a day, the leap day counted.
SetClock(2000, 1, 1)
check{"System.GetDate", {3}, {"2451545"}, 0}
SetClock(2000, 1, 2)
check{"System.GetDate", {3}, {"2451546"}, 0}
SetClock(2000, 3, 1)
check{"System.GetDate", {3}, {"2451605"}, 0}
check{"System.GetDate", {7}, {"4"}, 0}

-- Times, the 12-hour form round midnight and noon.
for _, case in ipairs({{{0, 5, 9}, "12:05:09 AM", "00:05:09"}, {{12, 30, 0}, "12:30:00 PM", "12:30:00"},
                       {{13, 7, 2}, "1:07:02 PM", "13:07:02"}, {{11, 59, 59}, "11:59:59 AM", "11:59:59"}}) do
    SetClock(2009, 3, 15, case[1][1], case[1][2], case[1][3])
    check{"System.GetTime", {1}, {case[2]}, 0}
    check{"System.GetTime", {0}, {case[3]}, 0}
end
SetClock(2009, 3, 15, 13, 7, 2)
check{"System.GetTime", {2}, {"02"}, 0}
check{"System.GetTime", {3}, {"07"}, 0}
check{"System.GetTime", {4}, {"13"}, 0}
check{"System.GetTime", {5}, {""}, 1815}
for _, v in notNumbers() do
    check{"System.GetTime", {v, n = 1}, {"13:07:02"}, 0}
end

-- A clock that cannot be read gives zeros for the date and -1 for the time.
BreakClock()
check{"System.GetDate", {0}, {"00/00/0"}, 0}
check{"System.GetTime", {0}, {"-1:-1:-1"}, 0}

-- Names of the Windows versions.
local names = {
    {{platform = 1, major = 4, minor = 0}, "Windows 95"},
    {{platform = 1, major = 3, minor = 95}, "Windows 95"},
    {{platform = 1, major = 4, minor = 10}, "Windows 98"},
    {{platform = 1, major = 4, minor = 90}, "Windows ME"},
    {{major = 3, minor = 51}, "Windows NT 3"},
    {{major = 4, minor = 0}, "Windows NT 4"},
    {{major = 5, minor = 0}, "Windows 2000"},
    {{major = 5, minor = 1}, "Windows XP"},
    {{major = 5, minor = 2, product = 1}, "Windows XP"},
    {{major = 5, minor = 2, product = 3}, "Windows Server 2003"},
    {{major = 6, minor = 0, product = 1}, "Windows Vista"},
    {{major = 6, minor = 0, product = 2}, "Windows Server 2008"},
    {{major = 6, minor = 1, product = 1}, "Windows 7"},
    {{major = 6, minor = 1, product = 3}, "Windows Server 2008 R2"},
    {{major = 6, minor = 2, product = 1}, ""},
    {{major = 10, minor = 0, product = 1}, ""},
    {{platform = 3, major = 6, minor = 1}, ""},
}
for _, case in ipairs(names) do
    SetVersion(case[1])
    check{"System.GetOSName", {}, {case[2]}, 0}
end

SetVersion{platform = 1, major = 4, minor = 10, build = 0x040A08AE, csd = " A "}
local info = System.GetOSVersionInfo()
expect({info.MajorVersion, info.MinorVersion, info.BuildNumber, info.PlatformId, info.CSDVersion},
       {"4", "10", "2222", "1", " A "}, "the 95 family keeps the low half of the build")
SetVersion{major = 6, minor = 1, build = 7601, product = 3, suite = 0x4000 + 0x200 + 0x10 + 0x1, servicePack = 1}
info = System.GetOSVersionInfo()
expect({info.MajorVersion, info.MinorVersion, info.BuildNumber, info.PlatformId, info.ServicePackMajor,
        info.ServicePackMinor, info.ProductType},
       {"6", "1", "7601", "2", 1, 0, 3}, "numbers")
expect({info.ComputeServer, info.Personal, info.Terminal, info.SmallBusiness, info.Enterprise, info.Blade,
        info.BackOffice, info.DataCenter},
       {true, true, true, true, false, false, false, false}, "suite flags by their bits")

-- A version that cannot be read.
BreakVersion()
check{"System.GetOSName", {}, {""}, 1800}
check{"System.GetOSVersionInfo", {}, {nil, n = 1}, 1800}
check{"System.GetUserInfo", {}, {nil, n = 1}, 1813}
check{"System.GetOSProductInfo", {}, {-1}, 0}
check{"System.Reboot", {}, {}, 1801}
expect(RebootRequests(), 0, "no restart asked without a version")

-- A refused restart: the box asks again until the user gives up.
SetVersion{major = 6, minor = 1}
_tblNotificationMessages = {MSG_ERROR = "The restart failed.", MSG_REBOOT_FAILED = "Restart"}
AnswerBoxes("Retry", "Cancel")
check{"System.Reboot", {}, {}, 0}
expect(AnsweredBoxes(), "Restart: The restart failed.\nRestart: The restart failed.\n", "the box twice")
expect(RebootRequests(), 2, "asked again after Retry")

-- Restore points: the stand-in answers the status its description names.
check{"System.IsSystemRestoreAvailable", {}, {true}, 0}
check{"System.SetRestorePoint", {0, 12, 41, "Setup"}, {42}, 0}
local statuses = {{10, 1824}, {112, 1825}, {80, 1826}, {1359, 1827}, {13, 1828}, {1058, 1829}, {1460, 1830}}
for _, case in ipairs(statuses) do
    check{"System.SetRestorePoint", {0, 12, 41, "status " .. case[1]}, {-1}, case[2]}
    check{"System.RemoveRestorePoint", {case[1]}, {}, case[2]}
end
check{"System.SetRestorePoint", {0, 12, 41, "status 5"}, {42}, 0}
check{"System.SetRestorePoint", {0, 12, 2147483647, "Setup"}, {-2147483648}, 0}
check{"System.RemoveRestorePoint", {7}, {}, 0}
check{"System.SetRestorePoint", {0, 12, 41}, error = "4 arguments required."}
-- Numbers that are no number are 0: the new point follows sequence number 0.
for _, v in notNumbers() do
    check{"System.SetRestorePoint", {v, v, v, "Setup", n = 4}, {1}, 0}
    check{"System.RemoveRestorePoint", {v, n = 1}, {}, 0}
end
