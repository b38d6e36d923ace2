// A folder of one run's own under a root that the runs of one build share,
// for a program staged there while another run may stage beside it:
// <root>\<name>.<n>, the first <n> free going to whichever run makes the
// folder first. Shared by the tests that stage the engine and by the
// benchmarks, so it fails no test itself.
#pragma once

#include <windows.h>

#include <string>

namespace qzdrv {

// The root a run's stages go under: "stage" in the Wine harness's folder of
// the run (QZ_RUN_FOLDER), which the next run in the harness's slot empties,
// so that the stages of a killed run do not stay; `elsewhere` for a program
// started without the harness.
std::string StageRoot(const std::string& elsewhere);

// Makes the root when it is missing, then the folder, and names it in
// `folder`. False, with the system's error, when it cannot: `folder` then
// names the one it could not make, so that what is written there fails
// rather than lands elsewhere.
bool MakeStageFolder(const std::string& root, const std::string& name, std::string& folder, DWORD& error);

// Removes the folder and everything in it.
void RemoveTree(const std::string& folder);

}  // namespace qzdrv
