// Descriptions of projects as large as the engine plays, and of one small
// description that stands a long script in many places: the writer's
// benchmark measures its time and memory on them, and its tests write them.
// Each is a Lua program that builds its tables as an author's loop would.
#pragma once

#include <string>

namespace large_descriptions {

// The make of a large project: pages of objects of twelve kinds in turn,
// each with its events, list boxes, combo boxes and trees holding their
// lists, and a menu.
struct Shape
{
    const char* pszName;
    int nPages;
    int nObjects;     // a page
    int nListItems;   // a ListBox
    int nComboItems;  // a ComboBox
    int nTreeNodes;   // a Tree
    int nMenuItems;
};

// Many objects a page with long lists, and every page the engine holds,
// with more objects each: the engine holds no bound on a page's objects,
// and 2,500 pages of 100 make a project stream of about 96 MB.
const Shape kWidePages = {"300 pages of 60 objects", 300, 60, 50, 10, 5, 200};
const Shape kAllPages = {"2500 pages of 20 objects", 2500, 20, 20, 5, 3, 200};
const Shape kAllPagesOf50 = {"2500 pages of 50 objects", 2500, 50, 20, 5, 3, 200};
const Shape kAllPagesOf100 = {"2500 pages of 100 objects", 2500, 100, 20, 5, 3, 200};

// The page shown first is red and the last blue, the others grey, each in
// the rows of objects at the top leaving the page's lower part bare. A
// click on an object's "On Click" goes to the last page.
const unsigned kFirstPageColour = 0x0000FF;
const unsigned kLastPageColour = 0xFF0000;
const int kPageWidth = 640;
const int kPageHeight = 480;
// Where the first Hotspot of a page stands: the third object of the row.
const int kHotspotX = 2 * 64 + 30;
const int kHotspotY = 15;

inline std::string Description(const Shape& shape)
{
    return "local nPages, nObjects, nListItems, nComboItems, nTreeNodes, nMenuItems = " + std::to_string(shape.nPages) +
           ", " + std::to_string(shape.nObjects) + ", " + std::to_string(shape.nListItems) + ", " +
           std::to_string(shape.nComboItems) + ", " + std::to_string(shape.nTreeNodes) + ", " +
           std::to_string(shape.nMenuItems) + "\n" +
           "local nFirstColour, nLastColour = " + std::to_string(kFirstPageColour) + ", " +
           std::to_string(kLastPageColour) + "\n" + R"lua(
local click, enter, focus = "Page.Navigate(1)\n", "Debug.Print('enter')\n", "Debug.Print('focus')\n"
local kinds = {
  { "Label", "On Click", click, "On Enter", enter }, { "Paragraph", "On Click", click, "On Enter", enter },
  { "Hotspot", "On Click", click, "On Enter", enter }, { "Input", "On Focus", focus, "On Key", focus },
  { "ListBox", "On Select", focus, "On Focus", focus }, { "ComboBox", "On Select", focus, "On Focus", focus },
  { "CheckBox", "On Click", click, "On Enter", enter }, { "RadioButton", "On Click", click, "On Enter", enter },
  { "Progress", "On Click", click }, { "Tree", "On Select", focus, "On Focus", focus },
  { "xButton", "On Click", click, "On Enter", enter }, { "Image", "On Click", click, "On Enter", enter },
}
local function list(n, what)
  local items = {}
  for i = 1, n do items[i] = { Text = what .. " " .. i, Data = tostring(i) } end
  return items
end
local pages = {}
for p = 1, nPages do
  local objects = {}
  for o = 1, nObjects do
    local kind = kinds[(o - 1) % #kinds + 1]
    local object = { Type = kind[1], ObjectName = kind[1] .. o, X = (o - 1) % 10 * 64, Y = math.floor((o - 1) / 10) * 32,
                     Width = 60, Height = 30, Events = { [kind[2]] = kind[3] } }
    if kind[4] then object.Events[kind[4]] = kind[5] end
    if kind[1] == "ListBox" then object.Items = list(nListItems, "item") end
    if kind[1] == "ComboBox" then object.Items = list(nComboItems, "choice") end
    if kind[1] == "Tree" then object.Nodes = list(nTreeNodes, "node") end
    objects[o] = object
  end
  local colour = p == 1 and nFirstColour or p == nPages and nLastColour or 0xC0C0C0
  pages[p] = { Name = "P" .. p, UseCustomSettings = true, BackgroundType = 0, BackgroundColor = colour,
               Events = { ["On Show"] = "Debug.Print('shown')\n" }, Objects = objects }
end
local menu = {}
for i = 1, nMenuItems do menu[i] = { Text = "Item " .. i, ID = 1000 + i } end
return { Settings = { Title = "Large", PageWidth = )lua" +
           std::to_string(kPageWidth) + ", PageHeight = " + std::to_string(kPageHeight) + R"lua(,
                      Menu = { ShowMenuBar = false, Items = menu } },
         Pages = pages }
)lua";
}

// A thousand Labels on one page sharing one table of events, whose script
// is a comment of a million characters and a line: a description of a few
// lines.
inline std::string SharedScriptDescription()
{
    return R"lua(local ev = { ['On Click'] = '-- ' .. string.rep('x', 1000000) .. '\nDebug.Print(1)\n' }
local objects = {}
for i = 1, 1000 do objects[i] = { Type = 'Label', Events = ev } end
return { Pages = { { Name = 'Home', Objects = objects } } }
)lua";
}

// Descriptions past what the engine plays, a few lines each: the writer
// refuses each before reading it.
struct Refused
{
    const char* pszName;
    const char* pszDescription;
};

const Refused kRefused[] = {
    {"a menu of 40 levels of two shared items (2^41 items)",
     "local m = { Text = 'm' } for i = 1, 40 do m = { Text = 'm', SubMenu = { m, m } } end\n"
     "return { Settings = { Menu = { Items = { m } } } }"},
    {"a node of 300 characters in a million places",
     "local n, l = { Text = string.rep('n', 300) }, {} for i = 1, 1000000 do l[i] = n end\n"
     "return { Pages = { { Objects = { { Type = 'Tree', Nodes = l } } } } }"},
    {"a tree of 300 levels of two shared nodes",
     "local l = { { Text = 'leaf' } } for i = 1, 300 do l = { { Text = 'a', Nodes = l }, { Text = 'b', Nodes = l } } "
     "end\nreturn { Pages = { { Objects = { { Type = 'Tree', Nodes = l } } } } }"},
    {"2500 pages sharing a list of 800 uses of one Hotspot (331 MB)",
     "local h, o, p = { Type = 'Hotspot', ObjectName = 'H' }, {}, {} for i = 1, 800 do o[i] = h end\n"
     "for i = 1, 2500 do p[i] = { Name = 'P' .. i, Objects = o } end return { Pages = p }"},
    {"2500 pages sharing a list of 6000 uses of one Hotspot (2.5 GB)",
     "local h, o, p = { Type = 'Hotspot', ObjectName = 'H' }, {}, {} for i = 1, 6000 do o[i] = h end\n"
     "for i = 1, 2500 do p[i] = { Name = 'P' .. i, Objects = o } end return { Pages = p }"},
    {"2501 pages of 20 objects",
     "local o = {} for i = 1, 20 do o[i] = { Type = 'Label', Text = 'label' } end\n"
     "local p = {} for i = 1, 2501 do p[i] = { Name = 'P' .. i, Objects = o } end return { Pages = p }"},
    {"a project stream past 256 MiB: 2500 pages of 100 objects of their own with a 1.1 KB script each",
     "local s = '-- ' .. string.rep('x', 1100) .. '\\n' local p = {}\n"
     "for i = 1, 2500 do local o = {} for j = 1, 100 do o[j] = { Type = 'Label', Events = { ['On Click'] = s } } end\n"
     "p[i] = { Name = 'P' .. i, Objects = o } end return { Pages = p }"},
};

}  // namespace large_descriptions
