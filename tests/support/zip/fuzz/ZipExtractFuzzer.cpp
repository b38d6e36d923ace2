// Fuzz target over extraction to a folder: the input is taken as an archive
// and every entry is extracted with its folder names (and the password the
// seeds use) into a scratch folder. Whatever a name says, nothing may appear
// beside that folder: the target aborts when anything does.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/zip/CQZLUAUnzipFiles.h"

namespace {

// <scratch>/archive.zip and <scratch>/box/out/, removed when the process ends.
std::string g_scratch;

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir))
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            names.push_back(entry->d_name);
    closedir(dir);
    return names;
}

void RemoveTree(const std::string& path)
{
    for (const std::string& name : Names(path))
        RemoveTree(path + "/" + name);
    if (remove(path.c_str()) != 0)
        rmdir(path.c_str());
}

void RemoveScratch()
{
    RemoveTree(g_scratch);
}

void ExpectOnly(const std::string& folder, const std::vector<std::string>& expected)
{
    std::vector<std::string> found = Names(folder);
    for (const std::string& name : found) {
        bool known = false;
        for (const std::string& allowed : expected)
            known = known || name == allowed;
        if (!known) {
            fprintf(stderr, "extraction wrote %s/%s, outside its destination\n", folder.c_str(), name.c_str());
            abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    g_scratch = std::string(base) + "/zip-extract-fuzz-" + std::to_string(getpid());
    RemoveTree(g_scratch);
    mkdir(g_scratch.c_str(), 0700);
    atexit(RemoveScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string archive = g_scratch + "/archive.zip";
    const std::string box = g_scratch + "/box";
    FILE* file = fopen(archive.c_str(), "wb");
    if (file == nullptr)
        return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    RemoveTree(box);
    mkdir(box.c_str(), 0700);

    CQZLUAUnzipFiles unzip;
    unzip.SetZipFile(archive.c_str());
    unzip.SetUseFolderNames(TRUE);
    unzip.SetRecurse(TRUE);
    unzip.SetOverwriteMode(2);
    unzip.SetPassword(TRUE, "pw");
    // SetDestination holds the folder with a backslash, a separator only on
    // Windows; natively the folder is given as the kit joins it.
    strcpy(unzip.m_szDestination, (box + "/out/").c_str());
    unzip.Run();

    ExpectOnly(g_scratch, {"archive.zip", "box"});
    ExpectOnly(box, {"out"});
    return 0;
}
