/*
 * Asks the file system anew on each call; a directory at the path counts as missing.
 */
#include "core/document/CRunState.h"

#include <windows.h>

BOOL CRunState::IsDataFileAccessible() const
{
    const DWORD nAttributes = ::GetFileAttributesA(m_strDataFilePath);
    return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
