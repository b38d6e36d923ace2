-- The sample's button file: a rounded look in six solid states (Up Normal,
-- Up Highlight, Up Disabled, Down Normal, Down Highlight, Down Disabled).
-- The build turns it into Buttons/Go.btn beside the data file.
return {
  Width = 120, Height = 36,
  States = {
    { Color = {40, 90, 170} }, { Color = {70, 130, 220} }, { Color = {150, 150, 150} },
    { Color = {20, 60, 120} }, { Color = {50, 100, 180} }, { Color = {120, 120, 120} },
  },
}
