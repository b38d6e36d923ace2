// What a folder holds, for the writer's tests that check a failed writing
// left nothing beside the data file.
#pragma once

#include <windows.h>

#include <set>
#include <string>

// The names in the folder (its path ends in a separator), "." and ".."
// left out.
inline std::set<std::string> FolderNames(const std::string& folder)
{
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA((folder + "*").c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.insert(name);
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
    return names;
}
