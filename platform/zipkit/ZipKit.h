// The zip kit: unzip and zip engines driven by command records.
//
// A caller zeroes a record, sets its size and the fields its function needs,
// and hands it to UnzipExecute or ZipExecute, which do the work and return a
// result code (0 = success). Texts are zero-terminated ANSI strings. Records
// are packed; in the 32-bit Windows build they are 142 (unzip), 188 (zip) and
// 28 (memory callback) bytes, the 64-bit builds hold the same fields with
// native pointers.
//
// Limits: paths (archive, destination, listed items, and destination plus
// entry name) hold at most ZIPKIT_MAX_PATH - 1 characters, passwords at most
// ZIPKIT_MAX_PASSWORD characters; longer ones are refused with
// UNZIP_ERR_SYNTAX / ZIP_ERR_PARAMETERS (or UNZIP_ERR_CREATE for one entry),
// never cut short.
//
// Threads: each thread keeps its own listing state; a call made while another
// call of the same engine runs on that thread (from inside a callback) is
// refused with UNZIP_ERR_BUSY / ZIP_ERR_BUSY.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZIPKIT_MAX_PATH 260
#define ZIPKIT_MAX_PASSWORD 65

// ---------------------------------------------------------------------------
// Callbacks. userData is the value the caller put beside the callback.

// Progress. The "major" status reports the whole operation (item being worked
// on, percent of the items done); the "minor" status reports the current item
// (its name, percent of its bytes). Answer 0 to go on, non-zero to stop: the
// call then returns UNZIP_ERR_CANCELLED / ZIP_ERR_INTERRUPTED.
typedef int (*ZIPKIT_STATUSPROC)(const char* item, uint32_t percent, void* userData);

// Extraction (unzip function 8) reports each item before writing it: name is
// a ZIPKIT_MAX_PATH buffer holding the path below the destination folder.
// Answer 0 to keep the name; non-zero when the callback wrote another name
// into the buffer (it is checked like a stored name).
typedef int (*ZIPKIT_RENAMEPROC)(char* name, void* userData);

// The kit shows no windows: it hands each message to this callback instead.
// Kind ZIPKIT_MSG_ERROR reports an entry that could not be extracted; answer
// 1 to skip it and go on with the rest, 0 to stop with its result code. Without
// a callback the kit goes on.
typedef int (*ZIPKIT_MESSAGEPROC)(const char* text, int kind, void* userData);
#define ZIPKIT_MSG_ERROR 3

// Memory to memory (unzip function 10): the kit reads its input and writes its
// output through this callback. operation ZIPKIT_MEM_READ: fill data with up
// to *count bytes of the source from position; set *count to the bytes given
// and *status to ZIPKIT_MEM_MORE, or ZIPKIT_MEM_END when the source ends.
// operation ZIPKIT_MEM_WRITE: store *count bytes of data at position of the
// destination; set *status to ZIPKIT_MEM_MORE when all fitted, otherwise set
// *count to the bytes stored and *status to ZIPKIT_MEM_END.
typedef void (*ZIPKIT_MEMPROC)(int operation, void* data, uint32_t* count, uint32_t position, void* userData,
                               int* status);
#define ZIPKIT_MEM_READ 0
#define ZIPKIT_MEM_WRITE 1
#define ZIPKIT_MEM_END 0
#define ZIPKIT_MEM_MORE 3

#pragma pack(push, 1)

// The memory-callback record of unzip function 10.
typedef struct
{
    int32_t structSize;  // sizeof(UNZIPMEMCALLBACK)
    ZIPKIT_MEMPROC lpMemProc;
    void* lpUserData;
    int32_t reserved[4];  // 0
} UNZIPMEMCALLBACK;

// What unzip functions 2 and 4 write for one entry (310 bytes).
typedef struct
{
    uint16_t wIndex;               // running number within the current listing, from 0
    uint32_t dwSize;               // uncompressed size (0xFFFFFFFF when it does not fit)
    uint32_t dwCompressedSize;     // compressed size (likewise)
    uint16_t wMethod;              // compression method as stored
    uint16_t wFlags;               // general-purpose flags: bit 0 encrypted
    uint16_t wInFolder;            // 1 when the stored name contains "/"
    uint32_t dwCrc;                // CRC-32 of the uncompressed data
    char szDateTime[18];           // "MM/DD/YY  hh:mm"
    char szName[ZIPKIT_MAX_PATH];  // stored name, "/" between folders
    uint32_t dwAttributes;         // ZIPKIT_ATTR_* bits (see below)
    uint32_t dwSeconds;            // seconds of the modification time
    uint32_t dwReserved;           // 0
} UNZIPENTRYINFO;

// dwAttributes: the low 15 bits of the stored external attributes, with
#define ZIPKIT_ATTR_FOLDER 0x10  // also set for names ending in "/"
#define ZIPKIT_ATTR_ENCRYPTED 0x8000
#define ZIPKIT_ATTR_LONG_NAME 0x10000  // some part of the name is not 8.3

typedef struct
{
    int32_t structSize;        // sizeof(UNZIPCMDSTRUCT)
    int32_t Function;          // UNZIP_* below
    const char* lpszZIPFile;   // archive path
    UNZIPENTRYINFO* zInfo;     // functions 2 and 4 write here
    const char* lpszFilespec;  // names or wildcard specs, each in double quotes,
                               // blank-separated; empty or null = every entry
    int32_t index;
    const char* lpszDestination;  // function 8: target folder
    int32_t freshenFlag;
    int32_t updateFlag;     // function 8: replace an existing file only when the entry is newer
    int32_t overWriteFlag;  // function 8: existing files may be replaced
    int32_t quietFlag;
    int32_t testFlag;
    int32_t noDirectoryNamesFlag;  // function 8: drop the stored folder names
    int32_t recurseFlag;           // wildcards also match across "/"
    int32_t noDirectoryItemsFlag;
    ZIPKIT_STATUSPROC lpMinorStatus;
    void* lpMinorUserData;
    ZIPKIT_STATUSPROC lpMajorStatus;
    void* lpMajorUserData;
    int32_t returnCount;  // out: functions 1 and 3
    char* lpszReturnString;
    int32_t reserved1[2];
    int32_t decryptFlag;
    const char* lpszDecryptCode;
    ZIPKIT_MESSAGEPROC lpMessageDisplay;
    void* lpMessageDisplayData;
    uint16_t wUnzipSubOptions;           // callers of function 9 set UNZIP_SUBOPT_MEMBLOCK
    UNZIPMEMCALLBACK* lpCallbackStruct;  // function 10
    int32_t lResv2;
    ZIPKIT_RENAMEPROC lpRenameProc;
    void* lpRenameUserData;
    const char* lpszExtProgTitle;
    void* lpMemBlock;       // function 9: target buffer
    int32_t lMemBlockSize;  // its size in bytes
    int32_t lStartingOffset;
} UNZIPCMDSTRUCT;

typedef struct
{
    int32_t structSize;        // sizeof(ZIPCMDSTRUCT)
    int32_t Function;          // ZIP_ADD
    const char* lpszZIPFile;   // archive path; created when missing
    const char* lpszItemList;  // files, folders or wildcard specs, each in double
                               // quotes, blank-separated
    ZIPKIT_STATUSPROC lpMajorStatus;
    void* lpMajorUserData;
    ZIPKIT_STATUSPROC lpMinorStatus;
    void* lpMinorUserData;
    int32_t dosifyFlag;
    int32_t recurseFlag;  // folders are added with their contents; wildcard
                          // specs match in every subfolder
    int32_t compFactor;   // 0 stores, 1-9 deflate level
    int32_t quietFlag;
    int32_t pathForTempFlag;
    const char* lpszTempPath;
    int32_t fixFlag;
    int32_t fixHarderFlag;
    int32_t includeVolumeFlag;
    int32_t deleteOriginalFlag;
    int32_t growExistingFlag;
    int32_t noDirectoryNamesFlag;  // store file names only
    int32_t convertLFtoCRLFFlag;
    int32_t addCommentFlag;
    const char* lpszComment;
    int32_t afterDateFlag;
    const char* lpszDate;
    int32_t oldAsLatestFlag;
    int32_t includeOnlyFollowingFlag;
    const char* lpszIncludeFollowing;
    int32_t excludeFollowingFlag;
    const char* lpszExludeFollowing;
    int32_t noDirectoryEntriesFlag;  // store no entries for folders
    int32_t includeSysHiddenFlag;
    int32_t dontCompressTheseSuffixesFlag;
    const char* lpszStoreSuffixes;
    int32_t reserved1;
    int32_t encryptFlag;
    const char* lpszEncryptCode;  // traditional PKWARE encryption
    ZIPKIT_MESSAGEPROC lpMessageDisplay;
    void* lpMessageDisplayData;
    uint16_t wMultiVolControl;
    uint16_t wZipSubOptions;
    void* lpCallbackStruct;
    int32_t lResv2;
    ZIPKIT_RENAMEPROC lpRenameProc;
    void* lpRenameUserData;
    const char* lpszExtProgTitle;
    void* lpMemBlock;
    int32_t lMemBlockSize;
} ZIPCMDSTRUCT;

#pragma pack(pop)

// Unzip functions.
#define UNZIP_COUNTALLZIPMEMBERS 1    // returnCount = number of entries
#define UNZIP_GETNEXTZIPINFO 2        // next entry of that listing into *zInfo
#define UNZIP_COUNTNAMEDZIPMEMBERS 3  // returnCount = entries matching lpszFilespec
#define UNZIP_GETNEXTNAMEDZIPINFO 4   // next matching entry into *zInfo
// Matching entries into lpszDestination; an entry that fails (an unsafe name:
// absolute, drive, ":", ".." or device-name part) does not stop the rest, the
// first failure is the result.
#define UNZIP_EXTRACT 8
// First matching entry into lpMemBlock; more data than lMemBlockSize:
// UNZIP_ERR_DISK_FULL.
#define UNZIP_FILETOMEM 9
// See ZIPKIT_MEMPROC; the source is a local file header ("PK\3\4") or a
// 44-byte image header ("PK\1\2", method at offset 10) followed by the data;
// deflate data may carry a zlib wrapper.
#define UNZIP_MEMTOMEM 10
#define UNZIP_SUBOPT_MEMBLOCK 0x4000

// Zip functions.
#define ZIP_ADD 4  // add the listed items; entries of the same name are replaced

// Unzip result codes.
#define UNZIP_OK 0
#define UNZIP_ERR_EOF 2        // unexpected end of zip file
#define UNZIP_ERR_STRUCTURE 3  // zip file structure invalid
#define UNZIP_ERR_MEMORY 4     // out of memory
#define UNZIP_ERR_MEMORY2 5
#define UNZIP_ERR_NOT_FOUND 9   // file not found
#define UNZIP_ERR_NO_FILES 11   // no files to test, extract, etc.
#define UNZIP_ERR_INDEX 25      // index out of bounds (listing exhausted)
#define UNZIP_ERR_MULTIDISK 26  // multi-disk archive, not supported
#define UNZIP_ERR_CREATE 28     // error creating output file (also: unsafe name)
#define UNZIP_ERR_OPEN 29       // error opening archive
#define UNZIP_ERR_CRC 39        // bad CRC
#define UNZIP_ERR_CANCELLED 40  // application cancelled operation
#define UNZIP_ERR_ENCRYPTED 41  // file skipped, encrypted (unsupported cipher)
#define UNZIP_ERR_METHOD 42     // file skipped, unknown compression method
#define UNZIP_ERR_BAD_KEY 44    // bad or missing decryption key
#define UNZIP_ERR_BUSY 45       // busy, can't re-enter now
#define UNZIP_ERR_VOLUME_ID 46  // can't extract a volume ID item
#define UNZIP_ERR_SYNTAX 47     // command syntax error (inconsistent record)
#define UNZIP_ERR_USER_CANCELLED 48
#define UNZIP_ERR_USER_SKIPPED 49
// Disk full; also: data larger than the caller's memory block (functions 9, 10).
#define UNZIP_ERR_DISK_FULL 50

// Zip result codes.
#define ZIP_OK 0
#define ZIP_ERR_BUSY 1
#define ZIP_ERR_EOF 2
#define ZIP_ERR_STRUCTURE 3  // the existing archive is damaged
#define ZIP_ERR_MEMORY 4
#define ZIP_ERR_LOGIC 5
#define ZIP_ERR_TOO_BIG 6
#define ZIP_ERR_COMMENT 7
#define ZIP_ERR_INVALID 8
#define ZIP_ERR_INTERRUPTED 9  // a status callback asked to stop
#define ZIP_ERR_TEMP 10
#define ZIP_ERR_READ 11     // input file read failure
#define ZIP_ERR_NOTHING 12  // nothing to do
#define ZIP_ERR_MISSING 13
#define ZIP_ERR_WRITE 14       // output write failure
#define ZIP_ERR_CREATE 15      // could not create output file
#define ZIP_ERR_PARAMETERS 16  // invalid control parameters
#define ZIP_ERR_INCOMPLETE 17
#define ZIP_ERR_NOT_FOUND 18  // a listed file does not exist
#define ZIP_ERR_MEDIA 19
#define ZIP_ERR_MULTIVOL 20
#define ZIP_ERR_MULTIVOL_USE 21

int UnzipExecute(UNZIPCMDSTRUCT* cmd);
int ZipExecute(ZIPCMDSTRUCT* cmd);

// Set-up and clean-up, called by the application once per process (with its
// module handle) and once per thread that uses the engine. They answer
// non-zero on success. Clean-up frees what the thread's listings hold.
int UnzipProcessStartup(void* moduleHandle);
int UnzipThreadStartup(void);
int UnzipThreadCleanup(void);
int UnzipProcessCleanup(void);
int ZipProcessStartup(void* moduleHandle);
int ZipThreadStartup(void);
int ZipThreadCleanup(void);
int ZipProcessCleanup(void);

#ifdef __cplusplus
}
#endif
