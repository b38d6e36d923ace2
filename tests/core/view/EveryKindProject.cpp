/*
 * Builds the text of a Lua project description whose pages hold a grid of many object kinds, and
 * writes the files those objects open. The page script is one constant: EveryKindProject wraps it
 * with the caller's title, functions and choice of kinds, while EveryKindTypes searches the same
 * text for the kinds' names, so a kind added to the table reaches both. WriteEveryKindFiles
 * supplies the picture and local page that the script names under Every, and these must be in
 * place before an engine opens the project.
 */
#include "tests/core/view/EveryKindProject.h"

#include "tests/driver/Bitmap.h"

#include <windows.h>

namespace {

// The objects of a page, made by a script in the description: each kind's
// table in a grid of 7 x 6 cells.
const char kPages[] = R"lua(
local function objects(page)
  local kinds = {
    { Type = "Button", Text = "Button" },
    { Type = "Label", Text = "Label" },
    { Type = "Paragraph", Text = "A paragraph of a few words that wrap over lines.", ScrollVertical = 1 },
    { Type = "Image", ImageFile = "Every\\pic.bmp" },
    { Type = "Hotspot" },
    { Type = "Flash", FlashFile = "" },
    { Type = "Web" },
    { Type = "Input", Text = "input", VScrollbar = true, Multiline = 1 },
    { Type = "ListBox", Items = { { Text = "one" }, { Text = "two", Data = "2" }, { Text = "three" } },
      VScrollbar = true },
    { Type = "ComboBox", Items = { { Text = "one" }, { Text = "two" } } },
    { Type = "Progress", Text = "50", MaxRange = 100 },
    { Type = "Tree", ShowCheckBoxes = true, HasButtons = true, HasLines = true,
      Nodes = { { Text = "A", Checked = true }, { Text = "B", Expanded = true, Nodes = { { Text = "B1" } } } } },
    { Type = "RadioButton", Text = "Radio", GroupID = "G", Value = "r" },
    { Type = "RichText", RawRTF = "{\\rtf1\\ansi {\\b Rich} text}" },
    { Type = "CheckBox", Text = "Check", Checked = true },
    { Type = "SlideShow", ImageFiles = { "Every\\pic.bmp" } },
    { Type = "Grid", Rows = 4, Columns = 3, FixedRows = 1 },
    { Type = "PDF", File = "" },
    { Type = "QuickTime", MovieFile = "" },
    { Type = "xButton", Text = "xButton", Style = 0 },
  }
  if only ~= "" then
    local chosen = {}
    for _, kind in ipairs(kinds) do
      if string.find("," .. only .. ",", "," .. kind.Type .. ",", 1, true) then chosen[#chosen + 1] = kind end
    end
    kinds = chosen
  end
  -- A Web object opens by its place a blank page, a local file that is
  -- missing (the browser is given the name as it stands) or a local file;
  -- the two of the page of every kind open the first and the last.
  local webDocuments = { "about:blank", "Every\\gone.htm", "Every\\page.htm" }
  local out = {}
  local function add(kind)
    local n = #out
    local object = {}
    for k, v in pairs(kind) do object[k] = v end
    if kind.Type == "Web" then object.URL = webDocuments[n % #webDocuments + 1] end
    object.ObjectName = page .. kind.Type .. n
    object.X, object.Y = 5 + (n % 7) * 112, 5 + math.floor(n / 7) * 89
    object.Width, object.Height = 104, 80
    out[#out + 1] = object
  end
  if only ~= "" then
    while #out < 42 do add(kinds[#out % #kinds + 1]) end
    return out
  end
  for round = 1, 2 do
    for _, kind in ipairs(kinds) do add(kind) end
  end
  add(kinds[12])
  add(kinds[9])
  return out
end

-- Made by the page's first "On Preload": kinds with controls, beyond the grid.
local made = [==[
for i, type in ipairs({9, 12, 7, 10, 14, 17}) do
  Page.CreateObject(type, this .. 'Made' .. i, {X = 10 + i * 60, Y = 530, Width = 56, Height = 14})
end]==]

local pages = {}
for i, name in ipairs({ "One", "Two", "Three" }) do
  pages[i] = { Name = name, Objects = objects(name), Events = {
    ["On Preload"] = only == "" and made or "",
    ["On Show"] = "NextPage = '" .. ({ "Two", "Three", "One" })[i] .. "' if PageShown then PageShown(this) end",
    ["On Timer"] = "if PageTimer then PageTimer(this) end",
    ["On Close"] = "if PageClosed then PageClosed(this) end",
  } }
end
return pages
)lua";

}  // namespace

// An empty `onlyKinds` gives 20 kinds twice plus one more Tree and ListBox, 42 in all. Otherwise
// the chosen kinds repeat in turn until there are 42, so at least one name must match. Names are
// compared with commas around them, so "Button" does not also pick "RadioButton", and a space
// after a comma would keep a name from matching.
std::string EveryKindProject(const std::string& title, const std::string& globals, const std::string& onlyKinds)
{
    // `only` has to be declared ahead of the page script, which reads it, and the script runs
    // inside a function so that its own return fills `pages`. The title stands in a quoted Lua
    // string and must hold no quote or backslash of its own. The globals sit in a level three long
    // bracket, so they may contain "]]" or "]==]" but not "]===]".
    return "local only = \"" + onlyKinds + "\"\nlocal pages = (function() " + std::string(kPages) + " end)()\n" +
           "return { ProjectFolder = \"Every\", " + "Settings = { Title = \"" + title + "\", GlobalFunctions = [===[" +
           globals + "]===] }, Pages = pages }";
}

// Read from the pages' table of kinds, the one place that names them.
std::vector<std::string> EveryKindTypes()
{
    const std::string pages = kPages;
    const std::string mark = "Type = \"";
    std::vector<std::string> types;
    // The mark has a single equals sign, so the script's comparison of kind.Type with "Web" is not
    // taken for an entry. Stepping past the mark puts `at` on the name's first letter, which also
    // moves the next search forward and lets the loop end.
    for (size_t at = pages.find(mark); at != std::string::npos; at = pages.find(mark, at)) {
        at += mark.size();
        types.push_back(pages.substr(at, pages.find('"', at) - at));
    }
    return types;
}

// The folder must already exist, since CreateFileA makes none. Files of the same name are
// replaced, and the first failure returns false with the rest unwritten. The script's gone.htm is
// left out on purpose, as it stands for the missing file.
bool WriteEveryKindFiles(const std::string& folder)
{
    const std::string page = folder + "\\page.htm";
    HANDLE file = CreateFileA(page.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const char html[] = "<html><body><p>A local page.</p></body></html>";
    DWORD written = 0;
    // The size less one keeps the string's closing zero out of the file. A short write counts as a
    // failure, and the handle is closed before the result is looked at, so neither outcome leaks
    // it.
    const bool wrote = WriteFile(file, html, sizeof(html) - 1, &written, nullptr) && written == sizeof(html) - 1;
    CloseHandle(file);
    if (!wrote)
        return false;
    // A 64 x 48 picture of colour bands.
    qzdrv::Bitmap picture(64, 48);
    // The factors keep each colour within a byte: at x = 63 red is 3 and blue 252, at y = 47 green
    // is 235. Row 0 of the loop lands on the picture's bottom row.
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, picture.Height() - 1 - y, RGB(255 - x * 4, y * 5, x * 4));
    return picture.SaveBmp(folder + "\\pic.bmp");
}
