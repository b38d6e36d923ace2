-- A three-page tour, written from the README's "Your first project":
-- play it with tools/play.sh samples/Tour/Tour.lua. The first page waits
-- three seconds on a page timer, then moves on by itself to the second,
-- unless you click into the name field: then it waits for its Next button.
-- Colours are 0xBBGGRR: blue in the high byte, red in the low one. The
-- buttons' captions are white, and pale yellow (0x80FFFF) under the mouse;
-- a caption colour left out would be black.
return {
  ProjectFolder = "Tour",
  Settings = {
    Title = "Tour",
    PageWidth = 480,
    PageHeight = 320,
    BackgroundColour = 0x303030,
    StartPage = "Welcome",
    Menu = {
      ShowMenuBar = true,
      Items = {
        { Text = "Go", ID = 100, SubMenu = {
          { Text = "Lists", ID = 101 },
          { Text = "Done", ID = 102 },
          { Text = "---" },
          { Text = "Exit", ID = 103 },
        } },
      },
    },
    Events = {
      ["On Menu"] = [[
if e_ID == 101 then Page.Jump("Lists")
elseif e_ID == 102 then Page.Jump("Done")
elseif e_ID == 103 then Application.Exit()
end
]],
    },
  },
  Pages = {
    {
      Name = "Welcome",
      UseCustomSettings = true,
      BackgroundColor = 0xFFF0E0,  -- a light blue: red 0xE0, green 0xF0, blue 0xFF
      Objects = {
        { Type = "Label", ObjectName = "Title", X = 20, Y = 20, Width = 440, Height = 40,
          Text = "Welcome to the tour", FontHeight = -28, ColorNormal = 0x402000 },
        -- A masked field: each "&" of the mask takes one character, and its
        -- empty places show the placeholder's one character.
        { Type = "Input", ObjectName = "Name", X = 20, Y = 90, Width = 220, Height = 26, TabIndex = 1,
          InputStyle = 2, MaskText = "&&&&&&&&&&&&&&&&&&&&", Placeholder = "_",
          Events = { ["On Focus"] = "Page.StopTimer()\n" } },
        { Type = "Button", ObjectName = "Next", X = 20, Y = 140, Width = 120, Height = 32,
          ButtonFile = "Buttons\\Next.btn", Text = "Next",
          ColorNormal = 0xFFFFFF, ColorHighlight = 0x80FFFF, ColorDown = 0xFFFFFF,
          Events = { ["On Click"] = "Page.Jump(\"Lists\")\n" } },
      },
      Events = {
        ["On Show"] = "Page.StartTimer(3000)\n",
        ["On Timer"] = "Page.StopTimer()\nPage.Jump(\"Lists\")\n",
        -- The next page's scripts reach only that page's objects (a name is
        -- looked up on the page shown): what they need of this page's is
        -- kept in a global as this page closes, whichever way it is left.
        -- The masked field gives its empty places too.
        ["On Close"] = [[
VisitorName = string.gsub(Input.GetText("Name"), "_+$", "")
]],
      },
    },
    {
      Name = "Lists",
      UseCustomSettings = true,
      BackgroundColor = 0x60B040,  -- green: red 0x40, green 0xB0, blue 0x60
      Objects = {
        { Type = "Label", ObjectName = "Greeting", X = 20, Y = 10, Width = 440, Height = 30,
          Text = "Hello", FontHeight = -22, ColorNormal = 0xFFFFFF },
        { Type = "ListBox", ObjectName = "Fruit", X = 20, Y = 50, Width = 160, Height = 120,
          Items = { { Text = "Apples" }, { Text = "Pears" }, { Text = "Plums" } },
          Events = { ["On Select"] = [[
local picked = ListBox.GetSelected(this)
if picked then
  Label.SetText("Greeting", ListBox.GetItemText(this, picked[1]))
end
]] } },
        { Type = "Grid", ObjectName = "Prices", X = 200, Y = 50, Width = 260, Height = 120,
          Rows = 4, Columns = 2, FixedRows = 1 },
        { Type = "Button", ObjectName = "Ask", X = 20, Y = 200, Width = 120, Height = 32,
          ButtonFile = "Buttons\\Next.btn", Text = "Ask",
          ColorNormal = 0xFFFFFF, ColorHighlight = 0x80FFFF, ColorDown = 0xFFFFFF,
          Events = { ["On Click"] = "DialogEx.Show(\"Question\")\n" } },
        { Type = "Button", ObjectName = "Next", X = 160, Y = 200, Width = 120, Height = 32,
          ButtonFile = "Buttons\\Next.btn", Text = "Next",
          ColorNormal = 0xFFFFFF, ColorHighlight = 0x80FFFF, ColorDown = 0xFFFFFF,
          Events = { ["On Click"] = "Page.Jump(\"Done\")\n" } },
      },
      Events = {
        ["On Show"] = [[
local name = VisitorName or ""
Label.SetText("Greeting", "Hello " .. (name ~= "" and name or "visitor"))
local prices = { { "Fruit", "Price" }, { "Apples", "2.10" }, { "Pears", "2.60" }, { "Plums", "3.05" } }
for row, cells in ipairs(prices) do
  for column, text in ipairs(cells) do
    Grid.SetCellText("Prices", row - 1, column - 1, text)
  end
end
]],
      },
    },
    {
      Name = "Done",
      UseCustomSettings = true,
      BackgroundColor = 0xE0E0E0,
      Objects = {
        { Type = "Label", ObjectName = "Bye", X = 20, Y = 20, Width = 440, Height = 40,
          Text = "That was the tour", FontHeight = -28 },
        { Type = "Button", ObjectName = "Again", X = 20, Y = 90, Width = 120, Height = 32,
          ButtonFile = "Buttons\\Next.btn", Text = "Again",
          ColorNormal = 0xFFFFFF, ColorHighlight = 0x80FFFF, ColorDown = 0xFFFFFF,
          Events = { ["On Click"] = "Page.Jump(\"Welcome\")\n" } },
      },
      Events = {
        ["On Show"] = "Audio.Load(1, \"Sounds\\\\Chime.wav\", true, false)\n",
      },
    },
  },
  Dialogs = {
    {
      Name = "Question",
      DialogTitle = "A question",
      Width = 300,
      Height = 160,
      UseCustomSettings = true,
      BackgroundColor = 0xF0F0F0,
      Objects = {
        { Type = "Label", ObjectName = "Words", X = 20, Y = 20, Width = 260, Height = 30,
          Text = "Shall we go on?" },
        { Type = "Button", ObjectName = "Yes", X = 90, Y = 80, Width = 120, Height = 32,
          ButtonFile = "Buttons\\Next.btn", Text = "Yes",
          ColorNormal = 0xFFFFFF, ColorHighlight = 0x80FFFF, ColorDown = 0xFFFFFF,
          Events = { ["On Click"] = "DialogEx.Close(1)\n" } },
      },
    },
  },
}
