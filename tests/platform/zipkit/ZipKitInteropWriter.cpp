// Writes an encrypted archive with the kit for the Info-ZIP check of
// check-interop.cmake: zipkit_interop_writer ARCHIVE PASSWORD FILE...
#include <cstdio>
#include <string>

#include "platform/zipkit/ZipKit.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s ARCHIVE PASSWORD FILE...\n", argv[0]);
        return 2;
    }
    // ZIP_ADD also works on an archive that already exists, so an old one at this path is deleted
    // to start from nothing.
    remove(argv[1]);
    std::string items;
    // Builds one list string of quoted paths with spaces between: the arguments a and b c become
    // "a" "b c", so a path holding a space stays one item.
    for (int i = 3; i < argc; ++i)
        items += std::string(items.empty() ? "" : " ") + "\"" + argv[i] + "\"";
    ZIPCMDSTRUCT cmd = {};
    cmd.structSize = sizeof cmd;
    cmd.Function = ZIP_ADD;
    cmd.lpszZIPFile = argv[1];
    cmd.lpszItemList = items.c_str();
    cmd.compFactor = 9;
    cmd.noDirectoryNamesFlag = 1;
    cmd.noDirectoryEntriesFlag = 1;
    cmd.encryptFlag = 1;
    cmd.lpszEncryptCode = argv[2];
    const int code = ZipExecute(&cmd);
    if (code != ZIP_OK)
        fprintf(stderr, "ZipExecute: %d\n", code);
    return code;
}
