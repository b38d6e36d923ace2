// The kit's C entry points: the re-entry guard of each engine and the checks
// of the zip record; the work is in ZipKitUnzip and ZipKitAdder.
#include "platform/zipkit/ZipKit.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "platform/zipkit/ZipKitAdder.h"
#include "platform/zipkit/ZipKitUnzip.h"

#if defined(_WIN32) && !defined(_WIN64)
// Callers fill these records themselves, so sizes and offsets are a binary contract. The records
// contain pointers, so the numbers are checked for 32-bit Windows alone; a changed or reordered
// field stops the build here.
static_assert(sizeof(UNZIPCMDSTRUCT) == 142, "unzip record layout");
static_assert(offsetof(UNZIPCMDSTRUCT, returnCount) == 76, "unzip record layout");
static_assert(offsetof(UNZIPCMDSTRUCT, wUnzipSubOptions) == 108, "unzip record layout");
static_assert(offsetof(UNZIPCMDSTRUCT, lpCallbackStruct) == 110, "unzip record layout");
static_assert(offsetof(UNZIPCMDSTRUCT, lpMemBlock) == 130, "unzip record layout");
static_assert(sizeof(ZIPCMDSTRUCT) == 188, "zip record layout");
static_assert(offsetof(ZIPCMDSTRUCT, encryptFlag) == 140, "zip record layout");
static_assert(offsetof(ZIPCMDSTRUCT, wZipSubOptions) == 158, "zip record layout");
static_assert(offsetof(ZIPCMDSTRUCT, lMemBlockSize) == 184, "zip record layout");
static_assert(sizeof(UNZIPMEMCALLBACK) == 28, "memory callback record layout");
#endif
// This record's layout is checked in every build.
static_assert(sizeof(UNZIPENTRYINFO) == 310, "entry information layout");
static_assert(offsetof(UNZIPENTRYINFO, szName) == 38, "entry information layout");
static_assert(offsetof(UNZIPENTRYINFO, dwAttributes) == 298, "entry information layout");

namespace {

// One flag per thread and engine: different threads do not block each other, and a zip call made
// during an unzip on the same thread gets through. What is refused is entering the same engine
// again, as from a callback.
thread_local bool t_unzipBusy = false;
thread_local bool t_zipBusy = false;

// Clears the flag on return and on an exception alike. Create it only after finding the flag
// false, or the inner guard would clear the flag while the outer call is still running.
class CBusyGuard
{
public:
    explicit CBusyGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CBusyGuard() { m_flag = false; }
    CBusyGuard(const CBusyGuard&) = delete;
    CBusyGuard& operator=(const CBusyGuard&) = delete;

private:
    bool& m_flag;
};

bool FitsPath(const char* text)
{
    // Strictly less, leaving room for the terminating zero within ZIPKIT_MAX_PATH.
    return text && *text && strlen(text) < ZIPKIT_MAX_PATH;
}

int CheckZipRecord(const ZIPCMDSTRUCT& cmd)
{
    // The size is compared before the pointers are used, so a record built to another layout is
    // refused before its fields are followed.
    if (cmd.structSize != int32_t(sizeof(ZIPCMDSTRUCT)) || cmd.Function != ZIP_ADD)
        return ZIP_ERR_PARAMETERS;
    if (!FitsPath(cmd.lpszZIPFile))
        return ZIP_ERR_PARAMETERS;
    // The password matters only with encryptFlag set; it may then be exactly ZIPKIT_MAX_PASSWORD
    // characters long, but not empty.
    if (cmd.encryptFlag &&
        (!cmd.lpszEncryptCode || !*cmd.lpszEncryptCode || strlen(cmd.lpszEncryptCode) > ZIPKIT_MAX_PASSWORD))
        return ZIP_ERR_PARAMETERS;
    return ZIP_OK;
}

}  // namespace

extern "C" int UnzipExecute(UNZIPCMDSTRUCT* cmd)
{
    // Tested before the pointer, so a nested call reports busy even when it passes null.
    if (t_unzipBusy)
        return UNZIP_ERR_BUSY;
    if (!cmd)
        return UNZIP_ERR_SYNTAX;
    CBusyGuard guard(t_unzipBusy);
    try {
        return ZipKitUnzip::Execute(*cmd);
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes a return code, because a C caller cannot catch the
        // exception.
        return UNZIP_ERR_MEMORY;
    }
}

extern "C" int ZipExecute(ZIPCMDSTRUCT* cmd)
{
    if (t_zipBusy)
        return ZIP_ERR_BUSY;
    if (!cmd)
        return ZIP_ERR_PARAMETERS;
    // Any non-zero code ends the call before the busy flag is set, so a refused record leaves
    // nothing to undo.
    if (const int code = CheckZipRecord(*cmd))
        return code;
    CBusyGuard guard(t_zipBusy);
    try {
        return CZipKitAdder(*cmd).Run();
    } catch (const std::bad_alloc&) {
        return ZIP_ERR_MEMORY;
    }
}

// The kit needs nothing set up per process or thread: its state is made on
// first use. Thread clean-up frees the thread's listing.
extern "C" int UnzipProcessStartup(void*)
{
    return 1;
}
extern "C" int UnzipThreadStartup(void)
{
    return 1;
}
extern "C" int UnzipThreadCleanup(void)
{
    ZipKitUnzip::ReleaseListing();
    return 1;
}
extern "C" int UnzipProcessCleanup(void)
{
    return 1;
}
// The four zip entry points from here on do no work; t_zipBusy needs no clean-up from them, as
// CBusyGuard resets it after each run.
extern "C" int ZipProcessStartup(void*)
{
    return 1;
}
extern "C" int ZipThreadStartup(void)
{
    return 1;
}
extern "C" int ZipThreadCleanup(void)
{
    return 1;
}
extern "C" int ZipProcessCleanup(void)
{
    return 1;
}
