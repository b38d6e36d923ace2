-- The Tour's button file, made with tools/buttonmaker: six solid states
-- (Up Normal, Up Highlight, Up Disabled, Down Normal, Down Highlight,
-- Down Disabled), each colour red, green, blue.
return {
  Width = 120, Height = 32,
  States = {
    { Color = {30, 110, 60} }, { Color = {50, 150, 90} }, { Color = {150, 150, 150} },
    { Color = {20, 80, 40} }, { Color = {40, 120, 70} }, { Color = {120, 120, 120} },
  },
}
