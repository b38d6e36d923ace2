// Unzip function 10: one zip entry image from memory to memory, both sides
// reached through the caller's ZIPKIT_MEMPROC (see ZipKit.h for the image
// formats). Stored and deflated data; deflated data may be raw or carry a
// zlib wrapper. Output that does not fit the destination ends the call with
// UNZIP_ERR_DISK_FULL.
#pragma once

#include "platform/zipkit/ZipKit.h"

namespace ZipKitMemInflate {

int Run(const UNZIPMEMCALLBACK* callback);

}  // namespace ZipKitMemInflate
