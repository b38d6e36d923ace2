-- The bundled sample project: two pages (the second shows the kinds of
-- page object), a dialog that the first page's "Greeting" button opens, a
-- menu bar and the project events. The build turns
-- it into Quorvela/Sample.cdd with tools/projwriter.
return {
  ProjectFolder = "Sample",
  StartupScript = "-- Runs once before the first page.\r\n",
  Settings = {
    Title = "Quorvela Sample",
    PageWidth = 640,
    PageHeight = 480,
    MinWidth = 640,
    MinHeight = 480,
    BackgroundColour = 0x303030,
    TooltipStyle = 1,
    GlobalFunctions = "function SampleGreeting()\r\n  return \"Hello from the sample\"\r\nend\r\n",
    Events = {
      ["On Startup"] = "-- The sample starts.\r\n",
    },
    Menu = {
      ShowMenuBar = true,
      Items = {
        { Text = "File", ID = 100, SubMenu = {
          { Text = "Next page", ID = 101 },
          { Text = "---" },
          { Text = "Exit", ID = 102 },
        } },
      },
    },
  },
  Pages = {
    {
      Name = "Home",
      UseCustomSettings = true,
      BackgroundType = 1,
      BackgroundColor = 0xFFFFFF,
      GradientColorTop = 0x804000,
      Description = "The first page of the sample.",
      Keywords = { "home", "start" },
      Objects = {
        { Type = "Hotspot", ObjectName = "ToAbout", X = 220, Y = 180, Width = 200, Height = 120,
          TooltipText = "About the sample", Cursor = 1,
          Events = { ["On Click"] = "Page.Jump(\"About\")\r\n" } },
        { Type = "Button", ObjectName = "Greet", X = 260, Y = 340, Width = 120, Height = 36,
          ButtonFile = "Buttons\\Go.btn", Text = "Greeting", ColorNormal = 0xFFFFFF, ColorHighlight = 0xFFFFFF,
          Events = { ["On Click"] = "DialogEx.Show(\"Greeting\")\r\n" } },
        { Type = "Grid", ObjectName = "Scores", X = 20, Y = 20, Width = 180, Height = 130, Rows = 5, Columns = 3,
          Events = { ["On Cell Changed"] = "-- A cell was edited.\r\n" } },
        { Type = "Video", ObjectName = "Player", X = 20, Y = 180, Width = 180, Height = 150, CPStyle = 1,
          AutoStart = false },
      },
      Events = {
        ["On Show"] = "-- The first page shows.\r\n",
        ["On Key"] = "if e_Key == 13 then Page.Jump(\"About\") end\r\n",
      },
    },
    {
      Name = "About",
      UseCustomSettings = true,
      BackgroundColor = 0xF0E0D0,
      Description = "What the sample is.",
      Keywords = { "about" },
      Objects = {
        { Type = "Input", ObjectName = "Phone", X = 20, Y = 20, Width = 200, Height = 28, TabIndex = 1,
          InputStyle = 2, MaskText = "###-####", Placeholder = "_",
          TooltipText = "A masked input field" },
        { Type = "Label", ObjectName = "Caption", X = 20, Y = 320, Width = 300, Height = 30,
          Text = "Every kind of page object", FontHeight = -20 },
        { Type = "Image", ObjectName = "Logo", X = 20, Y = 360, Width = 96, Height = 64,
          ImageFile = "Images\\Logo.png" },
        { Type = "Button", ObjectName = "Home", X = 140, Y = 370, Width = 120, Height = 36,
          ButtonFile = "Buttons\\Go.btn", Text = "Home", ColorNormal = 0xFFFFFF, ColorHighlight = 0xFFFFFF,
          Events = { ["On Click"] = "Page.Jump(\"Home\")\r\n" } },
        { Type = "Paragraph", ObjectName = "AboutText", X = 20, Y = 60, Width = 300, Height = 120,
          ScrollStyle = 0, BGStyle = 0, BGColor = 0xFFFFFF, BorderStyle = 1, BorderColor = 0x806040,
          Text = "This sample shows the pages, objects, dialogs and menus of a project.\r\n\r\n" ..
                 "Press Escape to go back to the first page. The wheel, the arrows and the thumb of the " ..
                 "scroll bar move this text, which is longer than its box on purpose: it runs on for a " ..
                 "few more lines so that the bar has something to do." },
        { Type = "ListBox", ObjectName = "Topics", X = 360, Y = 60, Width = 200, Height = 90, TabIndex = 2,
          Items = { { Text = "Pages" }, { Text = "Objects" }, { Text = "Scripts" } } },
        { Type = "ComboBox", ObjectName = "Choice", X = 360, Y = 170, Width = 200, Height = 21, TabIndex = 3,
          Items = { { Text = "First", Data = "1" }, { Text = "Second", Data = "2" } } },
        { Type = "Tree", ObjectName = "Contents", X = 460, Y = 220, Width = 160, Height = 240,
          TooltipText = "What the sample holds",
          Nodes = {
            { Text = "Pages", Expanded = true, Nodes = { { Text = "Home" }, { Text = "About" } } },
            { Text = "Dialogs", Nodes = { { Text = "Greeting" } } },
            { Text = "Menu bar" },
          } },
        { Type = "Progress", ObjectName = "AboutProgress", X = 20, Y = 440, Width = 280, Height = 20,
          MaxRange = 100, Step = 10, UseCustomColors = true, XPStyle = true, Text = "Click to step",
          Events = { ["On Click"] = "Progress.StepIt(this)\r\n" } },
        { Type = "Flash", ObjectName = "AboutMovie", X = 190, Y = 200, Width = 130, Height = 110,
          FlashFile = "Movie.swf", TooltipText = "A Flash movie; its placeholder shows without one" },
        { Type = "RichText", ObjectName = "AboutRichText", X = 330, Y = 230, Width = 120, Height = 200, TabIndex = 4 },
        { Type = "CheckBox", ObjectName = "ShowTips", X = 20, Y = 200, Width = 160, Height = 20,
          Text = "Show tips", Checked = true, TabIndex = 5 },
        { Type = "RadioButton", ObjectName = "Light", X = 20, Y = 225, Width = 160, Height = 20,
          Text = "Light", GroupID = "Look", Value = "light", Checked = true, TabIndex = 6 },
        { Type = "RadioButton", ObjectName = "Dark", X = 20, Y = 250, Width = 160, Height = 20,
          Text = "Dark", GroupID = "Look", Value = "dark", TabIndex = 7 },
        { Type = "xButton", ObjectName = "Toggle", X = 20, Y = 280, Width = 160, Height = 30, TabIndex = 8,
          Text = "Toggle <Bold>me</Bold>", EnableMarkup = true, Style = 1, Theme = 2,
          Events = { ["On Click"] = "xButton.SetText(this, xButton.GetState(this) == 1 and \"On\" or \"Off\")\r\n" } },
      },
      Events = {
        ["On Key"] = "if e_Key == 27 then Page.Jump(\"Home\") end\r\n",
      },
    },
  },
  Dialogs = {
    {
      Name = "Greeting",
      DialogTitle = "Hello",
      Width = 320,
      Height = 200,
      MinWidth = 320,
      MinHeight = 200,
      UseCustomSettings = true,
      BackgroundColor = 0xF0E0D0,
      Objects = {
        { Type = "Label", ObjectName = "Words", X = 20, Y = 30, Width = 280, Height = 30,
          Text = "Hello from the sample", FontHeight = -20 },
        { Type = "Button", ObjectName = "Close", X = 100, Y = 130, Width = 120, Height = 36,
          ButtonFile = "Buttons\\Go.btn", Text = "Close", ColorNormal = 0xFFFFFF, ColorHighlight = 0xFFFFFF,
          Events = { ["On Click"] = "DialogEx.Close(1)\r\n" } },
      },
      Events = {
        ["On Preload"] = "Label.SetText(\"Words\", SampleGreeting())\r\n",
      },
    },
  },
}
