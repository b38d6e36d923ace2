// The folder part of a path, for the writer's files named beside others.
#pragma once

#include "platform/afx/Afx.h"

// The folder part of a path, with its trailing separator ('\' or '/');
// empty for none.
inline CString FolderOf(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('\\');
    const int nForward = strPath.ReverseFind('/');
    return strPath.Left((nSlash > nForward ? nSlash : nForward) + 1);
}
