-- A description file of the writer's tests.
return {
  Pages = { { Name = "Only" } },
  Fonts = { { FaceName = "Small", File = "font.bin" } },
}
