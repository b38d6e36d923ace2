/*
 * Picks where a run's stages go, makes a numbered folder there and deletes a tree again. Creating
 * a folder is itself the test for a free number, so of two runs racing for one the loser gets
 * ERROR_ALREADY_EXISTS and tries the next.
 */
#include "tests/driver/StageFolder.h"

namespace qzdrv {

std::string StageRoot(const std::string& elsewhere)
{
    char folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("QZ_RUN_FOLDER", folder, MAX_PATH);
    // 0 means unset or empty; a value too long for the buffer answers the size it needs, leaving
    // nothing usable in `folder`.
    if (length == 0 || length >= MAX_PATH)
        return elsewhere;
    return std::string(folder, length) + "\\stage";
}

bool MakeStageFolder(const std::string& root, const std::string& name, std::string& folder, DWORD& error)
{
    // The result is not needed: an existing root is normal, and a root that cannot be made fails
    // the first folder below.
    CreateDirectoryA(root.c_str(), nullptr);
    for (unsigned n = 1;; ++n) {
        folder = root + "\\" + name + "." + std::to_string(n);
        if (CreateDirectoryA(folder.c_str(), nullptr))
            return true;
        error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS)
            return false;
    }
}

void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "\\" + name;
            // A read-only file would stay, and its folder with it.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

}  // namespace qzdrv
