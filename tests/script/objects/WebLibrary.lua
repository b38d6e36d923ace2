-- The Web library on Page1's "Browser" (10, 10, 300 x 200; its page file lies beside the program, so its browser
-- is live; "On Navigate" keeps e_URL in `navigated`, "On Loaded" in `loaded` and takes the border away for
-- "http://noborder/"), "Off" (disabled, live) and "Hidden" (not visible: no browser), with the fake browser, run as
-- Page1's "On Show". Test.Log() gives the browser's dispatch calls since the last look; Test.Fake sets what it
-- answers; Test.URL reads an object's stored address.
local empties = " REF:EMPTY REF:EMPTY REF:EMPTY REF:EMPTY"
local function navigate(address) return "call 104 BSTR:" .. address .. empties end

Test.Log()
local browser = Web.GetProperties("Browser")
expect(browser.WindowHandle ~= 0, true, "Browser has a window")
check{"Web.GetProperties", {"Browser"}, {{
    URL = Test.Page, ShowBorder = true, ShowScrollbars = true, ObjectName = "Browser", Enabled = true,
    Visible = true, X = 10, Y = 10, Width = 300, Height = 200, ResizeLeft = false, ResizeRight = false,
    ResizeTop = false, ResizeBottom = false, WindowHandle = browser.WindowHandle}}, 0}
check{"Web.GetURL", {"Browser"}, {Test.Page}, 0}
expect(Test.Log(), {"get 211", "get 211", "get 211"}, "the address is the browser's")

-- Without a browser: "", no URL key, nothing called, code 0; LoadHTML alone says 2000.
check{"Web.GetURL", {"Hidden"}, {""}, 0}
expect(Web.GetProperties("Hidden").URL, nil, "no URL while not live")
expect(Web.GetProperties("Hidden").WindowHandle, 0, "Hidden has no window")
for _, f in ipairs{"Back", "Forward", "Refresh", "Stop", "Print"} do
    check{"Web." .. f, {"Hidden"}, {}, 0}
end
check{"Web.LoadHTML", {"Hidden", "<p>early</p>"}, {false}, 2000}
check{"Web.LoadURL", {"Hidden", "http://later/"}, {}, 0}
expect(Test.URL("Hidden"), "http://later/", "kept for the browser to come")
expect(Test.Log(), {}, "no call without a browser")

-- LoadURL: a file beside the program by its full path, an address as it stands.
check{"Web.LoadURL", {"Browser", "qz_web_library_test.htm"}, {}, 0}
check{"Web.LoadURL", {"Browser", "http://example.com/a?b=\"c\""}, {}, 0}
expect(Test.Log(), {navigate(Test.Page), navigate("http://example.com/a?b=\"c\"")}, "LoadURL navigates")
expect(Test.URL("Browser"), "http://example.com/a?b=\"c\"", "and keeps the address")
Test.Fake("answer|104|call|F:80004005")
check{"Web.LoadURL", {"Browser", "http://refused/"}, {}, 1115}
expect(Test.URL("Browser"), "http://refused/", "stored before the refused call")
Test.Fake("forget")

-- A disabled object refuses LoadURL with 1118 and ignores a URL key; its address stays.
Test.Log()
check{"Web.LoadURL", {"Off", "http://other/"}, {}, 1118}
check{"Web.SetProperties", {"Off", {URL = "http://other/"}}, {}, 0}
expect(Test.URL("Off"), "http://example.com/", "the disabled object's address")
expect(Test.Log(), {"get 211"}, "only the present address was asked")

-- Back and Forward follow the browser's command states; without history nothing happens.
Test.Log()
check{"Web.Back", {"Browser"}, {}, 0}
check{"Web.Forward", {"Browser"}, {}, 0}
expect(Test.Log(), {}, "no history")
Test.Fake("raise|105|I:2|B:1")
check{"Web.Back", {"Browser"}, {}, 0}
expect(Test.Log(), {"call 100"}, "back once the browser can")
Test.Fake("raise|105|I:1|B:1")
Test.Fake("raise|105|I:2|B:0")
check{"Web.Back", {"Browser"}, {}, 0}
check{"Web.Forward", {"Browser"}, {}, 0}
expect(Test.Log(), {"call 101"}, "forward, and no more back")
Test.Fake("raise|105|I:7|B:1")
Test.Fake("raise|105|S:x|B:1")
Test.Fake("raise|105|I:2")
check{"Web.Back", {"Browser"}, {}, 0}
expect(Test.Log(), {}, "other commands and events that do not fit change nothing")
Test.Fake("answer|101|call|F:80004005")
check{"Web.Forward", {"Browser"}, {}, 1115}
Test.Fake("forget")

-- Refresh, Stop and Print, refused calls included.
Test.Log()
check{"Web.Refresh", {"Browser"}, {}, 0}
check{"Web.Stop", {"Browser"}, {}, 0}
check{"Web.Print", {"Browser"}, {}, 0}
check{"Web.Print", {"Browser", false}, {}, 0}
check{"Web.Stop", {"Off"}, {}, 0}
expect(Test.Log(), {"call -550", "call 106", "call 502 I4:6 I4:2 REF:EMPTY REF:EMPTY",
                    "call 502 I4:6 I4:0 REF:EMPTY REF:EMPTY", "call 106"}, "one call each")
for id, f in pairs{["-550"] = "Refresh", ["106"] = "Stop", ["502"] = "Print"} do
    Test.Fake("answer|" .. id .. "|call|F:80004005")
    check{"Web." .. f, {"Browser"}, {}, 1115}
end
Test.Fake("forget")

-- A refused or mistyped address: "" with 1115 from GetURL, an empty URL key without a code.
Test.Fake("answer|211|get|F:80020009")
check{"Web.GetURL", {"Browser"}, {""}, 1115}
check{"Web.GetProperties", {"Browser"}, {Web.GetProperties("Browser")}, 0}
expect(Web.GetProperties("Browser").URL, "", "URL key when the browser does not say")
Test.Fake("forget")

-- The browser's events reach the object's scripts with their texts intact; the loaded address is kept.
local long = string.rep("q\"\\\r\n", 20000)
Test.Fake("raise|250|D|S:http://x/?\"q\"\\|E|E|E|E|RB")
expect(navigated, "http://x/?\"q\"\\", "On Navigate with a quoted address")
Test.Fake("raise|259|D|S:" .. long)
expect(loaded == long, true, "On Loaded with a 100 KB address")
expect(Test.URL("Browser") == long, true, "the loaded address is the object's")
navigated, loaded = nil, nil
Test.Fake("raise|250|D|N|E|E|E|E|RB")
Test.Fake("raise|250|D|S:few")
Test.Fake("raise|259|D")
Test.Fake("raise|259|D|N")
expect({navigated, loaded}, {}, "events that do not fit are ignored")

-- LoadHTML puts the text with its zero into the document; a refused document request is 1115.
Test.Log()
local html = "<p a=\"b\">\\</p>\r\n" .. long
check{"Web.LoadHTML", {"Browser", html}, {true}, 0}
local logged = table.concat(Test.Log(true), "\n")
expect(logged == "get 203\nInitNew\nLoad " .. (#html + 1) .. " zero " .. html, true, "the whole text and its zero")
Test.Fake("answer|203|get|F:80020009")
check{"Web.LoadHTML", {"Browser", "<p/>"}, {false}, 1115}
Test.Fake("answer|203|get|E")
check{"Web.LoadHTML", {"Browser", "<p/>"}, {false}, 0}
Test.Fake("forget")

-- A flag makes a new browser, without the border, showing the page the old one showed.
check{"Web.LoadURL", {"Browser", "http://shown/"}, {}, 0}
Test.Log()
check{"Web.SetProperties", {"Browser", {ShowBorder = false}}, {}, 0}
local lines = Test.Log(true)
local hostInfo, last
for _, line in ipairs(lines) do
    hostInfo = hostInfo or (line:match("^GetHostInfo") and line)
    if line:match("^call 104") then last = line end
end
expect({hostInfo, last}, {"GetHostInfo 00000000 flags=40004 size=20 click=0", navigate("http://shown/")},
       "the new browser's site and address")
expect(Web.GetProperties("Browser").ShowBorder, false, "ShowBorder kept")
-- With redrawing off the browser waits for the next paint.
Test.SetRedraw(false)
check{"Web.SetProperties", {"Browser", {ShowScrollbars = false}}, {}, 0}
check{"Web.GetURL", {"Browser"}, {""}, 0}
expect(Web.GetProperties("Browser").WindowHandle, 0, "no browser until painted")
Test.SetRedraw(true)
Test.Repaint()
check{"Web.GetURL", {"Browser"}, {"http://shown/"}, 0}
-- A URL key goes to the live browser after the walk, resolved like LoadURL's.
Test.Log()
check{"Web.SetProperties", {"Browser", {URL = "qz_web_library_test.htm", X = 20}}, {}, 0}
expect(Test.Log(), {"get 211", navigate(Test.Page)}, "the present address, then the new one")
expect({Test.URL("Browser"), Web.GetPos("Browser").X}, {Test.Page, 20}, "address and position")

-- A script run by the browser's event may take its browser away.
Test.Log()
Test.Fake("raise|259|D|S:http://noborder/")
expect(Web.GetProperties("Browser").WindowHandle ~= 0, true, "a new browser after the event")
lines = Test.Log(true)
local raised
for _, line in ipairs(lines) do
    raised = raised or (line:match("^raised 259") and line)
end
expect(raised, "raised 259 ok", "the event call returned to a browser still whole")

-- The view answers a container's site request with a web site of neither border nor scroll bars.
expect({Test.AskView(1, true)}, {1, true, false, false}, "wParam 1 with a container")
expect({Test.AskView(1, false)}, {0, false}, "no container")
expect({Test.AskView(0, true)}, {0, false}, "wParam 0")

-- No Web object of that exact name: the failure value and 1100.
for _, name in ipairs{"Gone", "browser", 12} do
    check{"Web.Back", {name}, {}, 1100}
    check{"Web.Forward", {name}, {}, 1100}
    check{"Web.GetURL", {name}, {""}, 1100}
    check{"Web.LoadHTML", {name, "<p/>"}, {false}, 1100}
    check{"Web.LoadURL", {name, "x"}, {}, 1100}
    check{"Web.Print", {name}, {}, 1100}
    check{"Web.Refresh", {name}, {}, 1100}
    check{"Web.Stop", {name}, {}, 1100}
    check{"Web.GetProperties", {name}, {nil, n = 1}, 1100}
    check{"Web.SetProperties", {name, {URL = "x"}}, {}, 1100}
    check{"Web.IsVisible", {name}, {false}, 1100}
end

-- Argument errors end the script.
check{"Web.LoadURL", {"Browser"}, error = "Argument 2 must be of type string."}
check{"Web.LoadURL", {}, error = "1 arguments required."}
check{"Web.LoadHTML", {"Browser"}, error = "2 arguments required."}
check{"Web.Print", {"Browser", nil, n = 2}, error = "Argument 2 must be of type boolean."}
check{"Web.SetProperties", {"Browser"}, error = "2 arguments required."}
check{"Web.GetURL", {}, error = "1 arguments required."}
