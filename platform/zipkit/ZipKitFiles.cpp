#include "platform/zipkit/ZipKitFiles.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <direct.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ZipKitFiles {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

#ifdef _WIN32

// The CRT's stat refuses a folder named with a trailing separator unless it
// is a root (C:\ or \).
Status GetStatus(const std::string& path)
{
    Status status;
    std::string name = path;
    while (name.size() > 1 && IsSeparator(name.back()) && name[name.size() - 2] != ':')
        name.pop_back();
    struct _stat64 info;
    if (_stat64(name.c_str(), &info) != 0)
        return status;
    status.exists = true;
    status.folder = (info.st_mode & _S_IFDIR) != 0;
    status.size = uint64_t(info.st_size);
    status.modified = time_t(info.st_mtime);
    return status;
}

static bool MakeOneFolder(const std::string& path)
{
    return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool MoveOver(const std::string& from, const std::string& to)
{
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

void RemoveFile(const std::string& path)
{
    DeleteFileA(path.c_str());
}

bool ListFolder(const std::string& path, std::vector<FolderItem>& items)
{
    WIN32_FIND_DATAA data;
    const std::string pattern = path + (path.empty() || IsSeparator(path.back()) ? "*" : "\\*");
    HANDLE find = FindFirstFileA(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..")
            continue;
        items.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return true;
}

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH];
    return _fullpath(full, path.c_str(), sizeof full) ? std::string(full) : path;
}

#else

Status GetStatus(const std::string& path)
{
    Status status;
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return status;
    status.exists = true;
    status.folder = S_ISDIR(info.st_mode);
    status.size = uint64_t(info.st_size);
    status.modified = info.st_mtime;
    return status;
}

static bool MakeOneFolder(const std::string& path)
{
    return mkdir(path.c_str(), 0777) == 0 || GetStatus(path).folder;
}

bool MoveOver(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0;
}

void RemoveFile(const std::string& path)
{
    unlink(path.c_str());
}

bool ListFolder(const std::string& path, std::vector<FolderItem>& items)
{
    DIR* dir = opendir(path.empty() ? "." : path.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string full = path.empty() ? name : path + (IsSeparator(path.back()) ? "" : "/") + name;
        items.push_back({name, GetStatus(full).folder});
    }
    closedir(dir);
    return true;
}

std::string FullPath(const std::string& path)
{
    char full[PATH_MAX];
    return realpath(path.c_str(), full) ? std::string(full) : path;
}

#endif

// Walks the path from its first separator that follows a root ("C:\",
// "\\server\share\", "/") and creates each level that is missing.
bool MakeFolders(const std::string& path)
{
    if (path.empty())
        return false;
    if (GetStatus(path).folder)
        return true;
    size_t start = 1;
    if (path.size() >= 2 && path[1] == ':')
        start = 3;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        start = path.find_first_of("/\\", 2);
        start = start == std::string::npos ? path.size() : path.find_first_of("/\\", start + 1);
    }
    for (size_t i = start; i <= path.size() && i != std::string::npos; ++i) {
        if (i < path.size() && !IsSeparator(path[i]))
            continue;
        const std::string level = path.substr(0, i);
        if (level.empty() || IsSeparator(level.back()))
            continue;
        if (!GetStatus(level).folder && !MakeOneFolder(level))
            return false;
    }
    return GetStatus(path).folder;
}

}  // namespace ZipKitFiles
