// A project of three pages ("One", "Two", "Three"), each with 42 objects of
// every kind a page can hold but video (the kinds with controls twice, a
// check-box tree among them) and six more its "On Preload" makes with
// Page.CreateObject the first time. Each page's "On Show", "On Timer" and
// "On Close" call the global functions PageShown(page), PageTimer(page) and
// PageClosed(page) when the project defines them, with the next page's name
// in NextPage. The Web objects open, by their place, a blank page, a local
// file that is missing or a local file (those of the page of every kind the
// blank page and the local file). Shared by the page change tests and
// the page benchmark. Given a few kinds (their `Type` names,
// comma-separated), each page holds 42 objects of just those kinds and makes
// none: a growth is narrowed down kind by kind.
#pragma once

#include <string>
#include <vector>

// The project's description for the project writer; `globals` become its
// global functions. Its pictures are in the folder Every beside the engine.
std::string EveryKindProject(const std::string& title, const std::string& globals, const std::string& onlyKinds = "");

// The `Type` names of the kinds the pages hold, in the pages' order.
std::vector<std::string> EveryKindTypes();

// Writes the pictures and the Web objects' local page into `folder` (the
// folder Every of the stage).
bool WriteEveryKindFiles(const std::string& folder);
