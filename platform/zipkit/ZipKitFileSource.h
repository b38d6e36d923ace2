// An archive file as a libzip source that reads through its own cache.
// libzip seeks before every 8 KB read of an entry; with the cache a seek
// within the cached part costs nothing, so a large entry takes a few dozen
// reads of the file instead of thousands of calls into the system.
#pragma once

struct zip_source;

namespace ZipKitFileSource {

// The source, or null with *code set to UNZIP_ERR_NOT_FOUND or
// UNZIP_ERR_OPEN. The source owns the open file from then on.
zip_source* Open(const char* path, int* code);

}  // namespace ZipKitFileSource
