// Unzip function 8: the matching entries of an archive into a folder.
//
// Stored names are untrusted: a name that is absolute, names a drive or
// stream (":"), or has a ".." part is refused with UNZIP_ERR_CREATE, as is a
// target path longer than the kit's path limit. A refused or failed entry
// never stops the others unless the message callback asks so; the first
// failure is the result. An existing file is replaced only through a
// temporary beside it, so a failed entry leaves it as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/zipkit/ZipKit.h"

class CZipKitOutputFile;
class CZipKitReader;

class CZipKitExtractor
{
public:
    explicit CZipKitExtractor(const UNZIPCMDSTRUCT& cmd) : m_cmd(cmd) {}
    int Run();

private:
    int ExtractEntry(CZipKitReader& reader, uint64_t index);
    int TargetName(const std::string& stored, std::string& relative) const;
    // The one look at the target: whether it stays, and whether it exists.
    bool KeepsExisting(const std::string& target, time_t modified, bool& exists) const;
    bool MakeParent(const std::string& path);
    int WriteFile(CZipKitReader& reader, uint64_t index, const std::string& path, const std::string& item);
    int Fill(CZipKitReader& reader, uint64_t index, const std::string& item, CZipKitOutputFile& file);
    int Copy(CZipKitReader& reader, uint64_t index, const std::string& item, CZipKitOutputFile& file);
    static int Removed(int code, const std::string& path);
    bool Cancelled(ZIPKIT_STATUSPROC proc, void* userData, const std::string& item, uint64_t done,
                   uint64_t total) const;

    const UNZIPCMDSTRUCT& m_cmd;
    // The folder the last file went into, known to exist.
    std::string m_lastFolder;
    // One buffer for every entry of the run.
    std::vector<char> m_chunk;
};
