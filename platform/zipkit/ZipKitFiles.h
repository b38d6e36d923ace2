// The few file-system operations the kit needs, over the ANSI Win32 calls in
// the Windows builds and POSIX natively.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace ZipKitFiles {

constexpr char kSeparator =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

struct Status
{
    bool exists = false;
    bool folder = false;
    uint64_t size = 0;
    time_t modified = 0;
};

struct FolderItem
{
    std::string name;
    bool folder = false;
};

Status GetStatus(const std::string& path);
// Creates the folder and every missing parent.
bool MakeFolders(const std::string& path);
bool MoveOver(const std::string& from, const std::string& to);
void RemoveFile(const std::string& path);
// False when the folder cannot be read; "." and ".." are left out.
bool ListFolder(const std::string& path, std::vector<FolderItem>& items);
// The absolute form of a path, for comparing two names of one file.
std::string FullPath(const std::string& path);
bool IsSeparator(char c);

}  // namespace ZipKitFiles
