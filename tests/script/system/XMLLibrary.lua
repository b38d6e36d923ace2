-- XML: the run's one document, from its first text to paths that read,
-- create, edit and list elements, and files in Folder (given by the test).
local declaration = '<?xml version="1.0" encoding="iso-8859-1"?>'

expect({XML.Delimiter, XML.OK, XML.ERR_LOAD_FAILED, XML.ERR_SAVE_FAILED, XML.ERR_NOT_WELL_FORMED,
        XML.ERR_INVALID_PATH, XML.ERR_SET_VALUE_FAILED, XML.ERR_SET_ATTRIBUTE_FAILED, XML.ERR_INVALID_ATTRIBUTE_NAME,
        XML.ERR_REMOVE_ELEMENT_FAILED, XML.ERR_REMOVE_ATTRIBUTE_FAILED, XML.ERR_NO_ELEMENTS, XML.ERR_NO_ATTRIBUTES,
        XML.ERR_INSERT_FAILED, XML.ERR_INVALID_INSERTION_MODE, XML.INSERT_BEFORE, XML.INSERT_AFTER, XML.REPLACE},
       {":", 0, 37000, 37001, 37002, 37003, 37004, 37005, 37006, 37007, 37008, 37009, 37010, 37011, 37012, 0, 1, 2},
       "constants")

-- The first text has no root element: every path fails until one exists.
check{"XML.GetXML", {}, {declaration}, 0}
check{"XML.GetValue", {"r"}, {""}, 37002}
check{"XML.SetValue", {"r", "x"}, {}, 37002}
check{"XML.Count", {"/", "r"}, {-1}, 37002}
check{"XML.GetElementNames", {"/"}, {nil, n = 1}, 37002}
check{"XML.SetAttribute", {"r", "a", "1"}, {}, 37002}
check{"XML.SetXML", {"<r><i>1</i>"}, {}, 37002}
check{"XML.GetXML", {}, {"<r><i>1</i>"}, 0}
check{"XML.SetXML", {"<r/>\0<x/>"}, {}, 37002}
check{"XML.GetXML", {}, {"<r><i>1</i>"}, 0}

local items = "<r><i>1</i><i>2</i></r>"
check{"XML.SetXML", {items}, {}, 0}
check{"XML.GetValue", {"r/i:2"}, {"2"}, 0}
check{"XML.GetValue", {"/r/i"}, {"1"}, 0}
check{"XML.GetValue", {"r\\\\i:2"}, {"2"}, 0}
check{"XML.Count", {"r", "i"}, {2}, 0}
check{"XML.Count", {"/", "r"}, {1}, 0}
check{"XML.Count", {"r/i", "x"}, {0}, 0}
check{"XML.Count", {"q", "i"}, {-1}, 37003}
check{"XML.GetValue", {"r/i:4"}, {""}, 37003}
check{"XML.GetValue", {"r/i:0"}, {""}, 37003}
check{"XML.GetValue", {"r/i:x"}, {""}, 37003}
check{"XML.GetValue", {"r/i:99999999999999999999"}, {""}, 37003}
check{"XML.GetValue", {""}, {""}, 37003}
check{"XML.GetValue", {"/"}, {""}, 37003}
check{"XML.GetValue", {"r//i/"}, {"1"}, 0}
check{"XML.GetValue", {"R"}, {""}, 37003}
check{"XML.GetXML", {}, {items}, 0}
check{"XML.GetElementXML", {"r/i:2"}, {"<i>2</i>"}, 0}
check{"XML.GetElementXML", {"r/x"}, {""}, 37003}

-- A creating path adds what it misses, up to a limit checked first.
check{"XML.SetValue", {"r/i:4", "x"}, {}, 0}
check{"XML.Count", {"r", "i"}, {4}, 0}
check{"XML.GetValue", {"r/i:3"}, {""}, 0}
check{"XML.GetValue", {"r/i:4"}, {"x"}, 0}
check{"XML.SetXML", {items}, {}, 0}
check{"XML.SetValue", {"r/i:1002", "x"}, {}, 0}
check{"XML.Count", {"r", "i"}, {1002}, 0}
check{"XML.SetXML", {items}, {}, 0}
check{"XML.SetValue", {"r/i:1003", "x"}, {}, 37003}
check{"XML.SetValue", {"r/a/b/c:999", "x"}, {}, 37003}
check{"XML.SetValue", {"r/i:2147483647", "x"}, {}, 37003}
check{"XML.GetXML", {}, {items}, 0}
check{"XML.SetValue", {"r/n", "a<b"}, {}, 0}
check{"XML.GetValue", {"r/n"}, {"a<b"}, 0}
check{"XML.SetValue", {"r/c", "<x>", true}, {}, 0}
check{"XML.GetElementXML", {"r/c"}, {"<c><![CDATA[<x>]]></c>\r\n"}, 0}
check{"XML.SetValue", {"r/bad name", "x"}, {}, 37003}

-- A delimiter of the script's choice; an empty one reads as ":".
XML.Delimiter = "#"
check{"XML.GetValue", {"r/i#2"}, {"2"}, 0}
check{"XML.GetValue", {"r/i:2"}, {""}, 37003}
XML.Delimiter = ""
check{"XML.GetValue", {"r/i:2"}, {"2"}, 0}
check{"XML.SetValue", {"r/i", "first"}, {}, 0}
check{"XML.GetValue", {"r/i"}, {"first"}, 0}
check{"XML.Count", {"r", "i"}, {2}, 0}
XML.Delimiter = ":"

-- Element and attribute names.
check{"XML.SetXML", {items}, {}, 0}
check{"XML.GetElementNames", {"r", true, true}, {{"r/i:1", "r/i:2"}}, 0}
check{"XML.GetElementNames", {"r/", true, true}, {{"r/i:1", "r/i:2"}}, 0}
check{"XML.GetElementNames", {"r"}, {{"i", "i"}}, 0}
check{"XML.GetElementNames", {"r", 1, "yes"}, {{"i", "i"}}, 0}
check{"XML.GetElementNames", {"/", true}, {{"/r"}}, 0}
check{"XML.GetElementNames", {"r/i"}, {nil, n = 1}, 37009}
check{"XML.SetXML", {"<r><i/><I/><i/></r>"}, {}, 0}
check{"XML.GetElementNames", {"r", true, true}, {{"r/i:1", "r/I:1", "r/i:2"}}, 0}
check{"XML.GetElementXML", {"r/i:2"}, {"<i/>"}, 0}
check{"XML.SetXML", {'<r><e a="1" b="x &amp; y"/></r>'}, {}, 0}
check{"XML.GetAttributeNames", {"r/e"}, {{"a", "b"}}, 0}
check{"XML.GetAttributeNames", {"r"}, {nil, n = 1}, 37010}
check{"XML.GetAttribute", {"r/e", "b"}, {"x & y"}, 0}
check{"XML.GetAttribute", {"r/e", "c"}, {""}, 0}
check{"XML.GetAttribute", {"r/x", "a"}, {""}, 37003}
check{"XML.SetAttribute", {"r/e", "a b", "2"}, {}, 37006}
check{"XML.SetAttribute", {"r/e", "c", "<&>"}, {}, 0}
check{"XML.GetAttribute", {"r/e", "c"}, {"<&>"}, 0}
check{"XML.SetAttribute", {"r/e", "c=", "1"}, {}, 37005}
check{"XML.SetAttribute", {"r/x", "c", "1"}, {}, 37003}
check{"XML.RemoveAttribute", {"r/e", "a"}, {}, 0}
check{"XML.RemoveAttribute", {"r/e", "a"}, {}, 37008}
check{"XML.RemoveAttribute", {"r/e", "a b"}, {}, 37006}
check{"XML.GetXML", {}, {'<r><e b="x &amp; y" c="&lt;&amp;&gt;"/></r>'}, 0}

-- A value replaces child elements in place; the attributes stay.
check{"XML.SetXML", {'<r><a/><p k="v"><x/><y/></p><z/></r>'}, {}, 0}
check{"XML.SetValue", {"r/p", "text"}, {}, 0}
check{"XML.GetElementNames", {"r"}, {{"a", "p", "z"}}, 0}
check{"XML.GetValue", {"r/p"}, {"text"}, 0}
check{"XML.GetAttribute", {"r/p", "k"}, {"v"}, 0}
check{"XML.Count", {"r/p", "x"}, {0}, 0}

-- Removing and inserting markup.
check{"XML.SetXML", {"<r><a/><b/><c/></r>"}, {}, 0}
check{"XML.RemoveElement", {"r/b"}, {}, 0}
check{"XML.RemoveElement", {"r/b"}, {}, 37003}
check{"XML.GetElementNames", {"r"}, {{"a", "c"}}, 0}
check{"XML.InsertXML", {"r/c", "<b/>", XML.INSERT_BEFORE}, {}, 0}
check{"XML.InsertXML", {"r/c", "<d/>", XML.INSERT_AFTER}, {}, 0}
check{"XML.GetElementNames", {"r"}, {{"a", "b", "c", "d"}}, 0}
check{"XML.InsertXML", {"r/a", "<first/>", XML.REPLACE}, {}, 0}
check{"XML.InsertXML", {"r/c", "<third/>", XML.REPLACE}, {}, 0}
check{"XML.GetElementNames", {"r"}, {{"first", "b", "third", "d"}}, 0}
local before = XML.GetXML()
check{"XML.InsertXML", {"r/b", "<x/>", 5}, {}, 37012}
check{"XML.InsertXML", {"r/new", "<x/>", 5}, {}, 37012}
check{"XML.GetXML", {}, {before}, 0}
check{"XML.InsertXML", {"r/new", "<n/>", XML.INSERT_AFTER}, {}, 0}
check{"XML.GetElementNames", {"r"}, {{"first", "b", "third", "d", "new", "n"}}, 0}

-- A refused insert leaves the document as it was, in every mode, apart from
-- what a creating path added before the refusal.
local refused = {"<a><b></a>", "<x/><y/>", "text", "", "<x><!-- open", "<1"}
for mode = XML.INSERT_BEFORE, XML.REPLACE do
    for _, markup in ipairs(refused) do
        check{"XML.SetXML", {"<r><z>9</z><p>text</p><m/></r>"}, {}, 0}
        check{"XML.InsertXML", {"r/p", markup, mode}, {}, 37011}
        check{"XML.GetXML", {}, {"<r><z>9</z><p>text</p><m/></r>"}, 0}
        check{"XML.InsertXML", {"r/q/s", markup, mode}, {}, 37011}
        check{"XML.GetElementNames", {"r"}, {{"z", "p", "m", "q"}}, 0}
        check{"XML.GetElementNames", {"r/q"}, {{"s"}}, 0}
    end
end
check{"XML.SetXML", {declaration .. "<r/>"}, {}, 0}
check{"XML.InsertXML", {"r", "<s/>", XML.REPLACE}, {}, 0}
check{"XML.GetElementNames", {"/"}, {{"s"}}, 0}
check{"XML.GetXML", {}, {declaration .. "<s/>\r\n"}, 0}

-- Files, in the encoding they declare.
check{"XML.SetXML", {'<?xml version="1.0" encoding="UTF-8"?><r>\233t\233</r>'}, {}, 0}
check{"XML.Save", {Folder .. "\\doc.xml"}, {}, 0}
local file = io.open(Folder .. "\\doc.xml", "rb")
expect(file:read("*a"), '<?xml version="1.0" encoding="UTF-8"?><r>\195\169t\195\169</r>', "saved in UTF-8")
file:close()
check{"XML.SetXML", {"<other/>"}, {}, 0}
check{"XML.Load", {Folder .. "\\doc.xml"}, {}, 0}
check{"XML.GetValue", {"r"}, {"\233t\233"}, 0}
check{"XML.Load", {Folder .. "\\missing.xml"}, {}, 37000}
check{"XML.Load", {Folder .. "\\doc.xml\0.bak"}, {}, 37000}
check{"XML.Save", {Folder .. "\\no folder\\doc.xml"}, {}, 37001}
local broken = io.open(Folder .. "\\broken.xml", "wb")
broken:write("<r><i></r>")
broken:close()
check{"XML.Load", {Folder .. "\\broken.xml"}, {}, 37000}
check{"XML.GetXML", {}, {"<r><i></r>"}, 0}
check{"XML.GetValue", {"r"}, {""}, 37002}

check{"XML.GetValue", {}, error = "1 arguments required."}
check{"XML.SetValue", {"r", {}}, error = "Argument 2 must be of type string."}
check{"XML.SetValue", {"r", "x", "yes"}, error = "Argument 3 must be of type boolean."}
check{"XML.InsertXML", {"r", "<x/>"}, error = "3 arguments required."}
