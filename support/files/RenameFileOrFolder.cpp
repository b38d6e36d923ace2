/*
 * Renames through the C runtime and reduces the outcome to one set of results, which
 * MapRenameResult turns into the numbers a particular caller reports. Existence is tested first,
 * so a missing source and an occupied target get their own results without relying on errno.
 */
#include "support/files/RenameFileOrFolder.h"

#include <cerrno>
#include <cstdio>
#include <windows.h>

namespace {

bool Exists(const CString& path)
{
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

int MapErrno(int error)
{
    switch (error) {
    case EACCES: return renameAccessDenied;
    case ENOENT: return renameNotFound;
    case EINVAL: return renameInvalid;
    default: return renameOtherFailure;
    }
}

}  // namespace

int RenameFileOrFolder(const CString& oldPath, const CString& newPath)
{
    // Comes before the existence tests, so equal paths count as done even when nothing is there.
    if (oldPath.CompareNoCase(newPath) == 0)
        return renameDone;
    if (!Exists(oldPath))
        return renameNotFound;
    if (Exists(newPath))
        return renameTargetExists;
    return std::rename(oldPath, newPath) == 0 ? renameDone : MapErrno(errno);
}

int MapRenameResult(int result, const RenameCodes& codes)
{
    switch (result) {
    case renameDone: return 0;
    case renameAccessDenied: return codes.accessDenied;
    case renameNotFound: return codes.notFound;
    case renameInvalid: return codes.invalid;
    case renameTargetExists: return codes.targetExists;
    default: return codes.otherFailure;
    }
}
