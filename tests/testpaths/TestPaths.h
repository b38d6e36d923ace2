// Where a test finds the tree's files and the build's outputs. The build
// names them relative to the source tree (qz_test_paths in cmake/QZ.cmake);
// the tree's own folder is looked up when the program runs, so that compile
// lines are the same in every clone and the compiler cache serves a clone in
// another folder.
#pragma once

#include <string>

// `relative` (a path below the source tree, forward slashes) as a full path:
// "Z:/..." under Wine, as the build writes it. Ends the program with a
// message when the program does not run from inside a build folder.
std::string TestPath(const std::string& relative);
