// Zip function 4: the listed files, folders and wildcard specs into an
// archive (created when missing; entries of the same name are replaced).
// Everything listed is found before the archive is touched; libzip writes the
// new archive beside the old one and swaps it in only when all succeeded, so
// a failed or cancelled call leaves the archive as it was.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/zipkit/ZipKit.h"

class CZipKitAdder
{
public:
    explicit CZipKitAdder(const ZIPCMDSTRUCT& cmd) : m_cmd(cmd) {}
    int Run();

    // Called by the file sources while libzip writes the archive; false stops.
    bool ReportItem(const std::string& stored, size_t ordinal);
    bool ReportBytes(const std::string& stored, uint64_t done, uint64_t total);
    void NoteReadFailure() { m_readFailed = true; }

private:
    struct Item
    {
        std::string path;    // on disk
        std::string stored;  // in the archive
        bool folder;
        uint64_t size;
        time_t modified;
    };

    int Collect(const std::string& text);
    int Walk(const std::string& folder, const std::string& storedFolder, const char* pattern, bool folderEntries);
    int AddFile(const std::string& path, const std::string& stored);
    void AddFolderEntry(const std::string& path, const std::string& stored);
    int Write();

    const ZIPCMDSTRUCT& m_cmd;
    std::vector<Item> m_items;
    std::string m_archiveFullPath;
    bool m_cancelled = false;
    bool m_readFailed = false;
};
