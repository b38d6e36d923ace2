// Paths between the ANSI names the class library, the C run-time and the
// zip kit take and std::filesystem: on Windows libstdc++ reads a narrow name
// in one character set and gives it back in another (UTF-8), so that a name
// past ASCII made by joining paths names another file.
#pragma once

#include <filesystem>
#include <string>

namespace AnsiPath {
std::filesystem::path ToPath(const std::string& name);
std::string FromPath(const std::filesystem::path& path);
}  // namespace AnsiPath
