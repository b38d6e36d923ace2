/*
 * Answers the unzip functions of a command record, each with a result code. Execute first has
 * CheckRecord verify the record, which the functions behind it rely on, and then chooses by
 * Function. Counting builds a listing and keeps it for the calling thread; the next-info functions
 * step through that listing, and build one themselves when the kept one does not fit the request.
 * Reading an entry into memory opens the archive afresh and leaves the listing alone.
 */
#include "platform/zipkit/ZipKitUnzip.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/zipkit/ZipKitExtractor.h"
#include "platform/zipkit/ZipKitMemInflate.h"
#include "platform/zipkit/ZipKitReader.h"
#include "platform/zipkit/ZipKitSpec.h"

namespace {

// A listing holds one record per entry; beyond this many entries the kit
// answers "out of memory" rather than hold hundreds of megabytes.
constexpr size_t kMaxListedEntries = 1u << 20;

struct ListedEntry
{
    int code;  // what the information call answers for this entry
    UNZIPENTRYINFO info;
};

// The first four fields are the request the listing was built for; next is the position of the
// record to hand out.
struct Listing
{
    bool named = false;
    std::string path;
    std::string spec;
    bool recurse = false;
    std::vector<ListedEntry> entries;
    size_t next = 0;
};

thread_local std::unique_ptr<Listing> t_listing;

bool IsNamed(int function)
{
    return function == UNZIP_COUNTNAMEDZIPMEMBERS || function == UNZIP_GETNEXTNAMEDZIPINFO;
}

// A plain listing ignores spec and recurse flag, since they had no part in building it. The spec
// is compared as raw text, so a different spelling of the same list causes a rebuild.
bool SameListing(const Listing& listing, const UNZIPCMDSTRUCT& cmd)
{
    const bool named = IsNamed(cmd.Function);
    return listing.named == named && listing.path == cmd.lpszZIPFile &&
           (!named ||
            (listing.spec == (cmd.lpszFilespec ? cmd.lpszFilespec : "") && listing.recurse == (cmd.recurseFlag != 0)));
}

int BuildListing(const UNZIPCMDSTRUCT& cmd)
{
    // The old listing goes first and the new one is stored only when complete, so a failed build
    // leaves the thread with none.
    t_listing.reset();
    auto listing = std::make_unique<Listing>();
    listing->named = IsNamed(cmd.Function);
    listing->path = cmd.lpszZIPFile;
    listing->spec = cmd.lpszFilespec ? cmd.lpszFilespec : "";
    listing->recurse = cmd.recurseFlag != 0;

    CZipKitSpec spec;
    if (listing->named && !spec.Parse(cmd.lpszFilespec))
        return UNZIP_ERR_SYNTAX;
    CZipKitReader reader;
    if (const int code = reader.Open(cmd.lpszZIPFile))
        return code;
    const uint64_t count = reader.Count();
    for (uint64_t i = 0; i < count; ++i) {
        if (listing->named && !spec.Matches(reader.Name(i), listing->recurse))
            continue;
        if (listing->entries.size() >= kMaxListedEntries)
            return UNZIP_ERR_MEMORY;
        ListedEntry entry;
        // The code is kept with the entry instead of ending the build: an entry that cannot be
        // described fails only its own information call.
        entry.code = reader.FillInfo(i, entry.info);
        listing->entries.push_back(entry);
    }
    t_listing = std::move(listing);
    return UNZIP_OK;
}

// Builds anew even when a fitting listing exists, which also rewinds it: the next information call
// with the same request starts at the first entry.
int Count(UNZIPCMDSTRUCT& cmd)
{
    cmd.returnCount = 0;
    if (const int code = BuildListing(cmd))
        return code;
    cmd.returnCount = int32_t(t_listing->entries.size());
    return UNZIP_OK;
}

int NextInfo(UNZIPCMDSTRUCT& cmd)
{
    if (!cmd.zInfo)
        return UNZIP_ERR_SYNTAX;
    if (!t_listing || !SameListing(*t_listing, cmd)) {
        if (const int code = BuildListing(cmd))
            return code;
    }
    Listing& listing = *t_listing;
    // The exhausted listing is kept, so repeating the call gives the same answer until a count or
    // another request replaces it.
    if (listing.next >= listing.entries.size())
        return UNZIP_ERR_INDEX;
    const ListedEntry& entry = listing.entries[listing.next];
    *cmd.zInfo = entry.info;
    // The position within the listing, which for a named listing can differ from the index in the
    // archive.
    cmd.zInfo->wIndex = uint16_t(listing.next);
    ++listing.next;
    return entry.code;
}

// Function 9: the first matching entry, into the caller's block. The block's
// size bounds everything: an entry that declares or delivers more is refused.
int FileToMemory(const UNZIPCMDSTRUCT& cmd)
{
    if (!cmd.lpMemBlock || cmd.lMemBlockSize < 0)
        return UNZIP_ERR_SYNTAX;
    CZipKitSpec spec;
    if (!spec.Parse(cmd.lpszFilespec))
        return UNZIP_ERR_SYNTAX;
    CZipKitReader reader;
    if (const int code = reader.Open(cmd.lpszZIPFile))
        return code;
    const uint64_t count = reader.Count();
    uint64_t index = 0;
    while (index < count && !spec.Matches(reader.Name(index), cmd.recurseFlag != 0))
        ++index;
    if (index == count)
        return UNZIP_ERR_NO_FILES;

    const uint64_t capacity = uint64_t(cmd.lMemBlockSize);
    if (reader.Size(index) > capacity)
        return UNZIP_ERR_DISK_FULL;
    CZipKitEntryStream stream;
    const char* password = cmd.decryptFlag ? cmd.lpszDecryptCode : nullptr;
    if (const int code = reader.OpenEntry(index, password, stream))
        return code;
    char* block = static_cast<char*>(cmd.lpMemBlock);
    uint64_t filled = 0;
    for (;;) {
        char probe;
        // Once the block is full, a one-byte probe tells the end of the entry from surplus data.
        // Reaching the end is also what gets the CRC checked, so a full block alone is not yet
        // success. An empty entry with a size of 0 goes straight to the probe.
        const bool full = filled == capacity;
        const int64_t got = full ? stream.Read(&probe, 1) : stream.Read(block + filled, capacity - filled);
        if (got < 0)
            return stream.Error();
        if (got == 0)
            return UNZIP_OK;
        if (full)
            return UNZIP_ERR_DISK_FULL;
        filled += uint64_t(got);
    }
}

bool FitsPath(const char* text)
{
    return text && *text && strlen(text) < ZIPKIT_MAX_PATH;
}

// The checks every archive function shares; function 10 has no archive.
int CheckRecord(const UNZIPCMDSTRUCT& cmd)
{
    // The size comes first: the other fields mean something only when the caller's record has this
    // layout.
    if (cmd.structSize != int32_t(sizeof(UNZIPCMDSTRUCT)))
        return UNZIP_ERR_SYNTAX;
    if (cmd.decryptFlag && (!cmd.lpszDecryptCode || strlen(cmd.lpszDecryptCode) > ZIPKIT_MAX_PASSWORD))
        return UNZIP_ERR_SYNTAX;
    if (cmd.Function != UNZIP_MEMTOMEM && !FitsPath(cmd.lpszZIPFile))
        return UNZIP_ERR_SYNTAX;
    return UNZIP_OK;
}

}  // namespace

namespace ZipKitUnzip {

int Execute(UNZIPCMDSTRUCT& cmd)
{
    if (const int code = CheckRecord(cmd))
        return code;
    switch (cmd.Function) {
    case UNZIP_COUNTALLZIPMEMBERS:
    case UNZIP_COUNTNAMEDZIPMEMBERS: return Count(cmd);
    case UNZIP_GETNEXTZIPINFO:
    case UNZIP_GETNEXTNAMEDZIPINFO: return NextInfo(cmd);
    case UNZIP_EXTRACT: return CZipKitExtractor(cmd).Run();
    case UNZIP_FILETOMEM: return FileToMemory(cmd);
    case UNZIP_MEMTOMEM: return ZipKitMemInflate::Run(cmd.lpCallbackStruct);
    default: return UNZIP_ERR_SYNTAX;
    }
}

void ReleaseListing()
{
    t_listing.reset();
}

}  // namespace ZipKitUnzip
