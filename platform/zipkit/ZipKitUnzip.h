// The unzip engine behind UnzipExecute: checks the record and runs its
// function. Listings (functions 1-4) are kept per thread.
#pragma once

#include "platform/zipkit/ZipKit.h"

namespace ZipKitUnzip {

int Execute(UNZIPCMDSTRUCT& cmd);
// Frees the calling thread's listing.
void ReleaseListing();

}  // namespace ZipKitUnzip
