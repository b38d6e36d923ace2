-- The PDF and QuickTime libraries on Page1's "P" and "Q" while neither the reader nor the player is installed,
-- run as Page1's "On Show": the placeholders show, the calls say there is no control, and painting takes no id.
local folder = Test.Folder
Test.Paint()
check{"PDF.GoToPage", {"P", 2}, {}, 8000}
check{"PDF.Navigate", {"P", 6}, {}, 8000}
check{"PDF.PrintWithDialog", {"P"}, {}, 8000}
check{"PDF.LoadFile", {"P", "missing.pdf"}, {}, 1000}
check{"PDF.GetFile", {"P"}, {folder .. "\\doc.pdf"}, 0}
check{"PDF.LoadFile", {"P", "other.pdf"}, {}, 8000}
check{"PDF.GetFile", {"P"}, {folder .. "\\other.pdf"}, 0}
check{"PDF.SetProperties", {"P", {View = "FitV"}}, {}, 8000}
expect(PDF.GetProperties("P").WindowHandle, 0, "no reader window")

check{"QuickTime.Play", {"Q"}, {false}, 7000}
check{"QuickTime.GetLength", {"Q"}, {0}, 7000}
check{"QuickTime.LoadFile", {"Q", "b.mov", true}, {false}, 0}
check{"QuickTime.SetFullScreen", {"Q", true}, {}, 0}
check{"QuickTime.GetFullScreen", {"Q"}, {true}, 0}
check{"QuickTime.SetProperties", {"Q", {MovieFile = "movie.mov", Autostart = true}}, {}, 0}
expect(QuickTime.GetProperties("Q").WindowHandle, 0, "no player window")

-- Drawing again and again takes no id: the next controls would still get the first ones.
Test.Draw(300, "P", 18, "Q", 19)
local pdf, quickTime = Test.NextIds()
expect({pdf, quickTime}, {7000, 5600}, "ids after 300 paints")
