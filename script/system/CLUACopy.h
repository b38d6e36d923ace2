// The copy engine of File.Copy and File.Move: each block copied goes to the
// script's callback, or to the status window while it shows.
#pragma once

#include "script/system/CLUAProgressCallback.h"
#include "support/files/CQZLUACopyFiles.h"

class CLUACopy : public CQZLUACopyFiles
{
public:
    CLUACopy(lua_State* L, int callbackArgument, BOOL move);

    int OnProgress(const CString& source, const CString& destination, ULONGLONG bytesDone, ULONGLONG totalBytes,
                   ULONGLONG fileBytesDone, ULONGLONG fileSize) override;

    CLUAProgressCallback m_callback;
};
