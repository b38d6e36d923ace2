// The search of File.Find: each sub-folder met goes to the script's folder
// callback, or to the status window while it shows; each file found goes to
// the file callback.
#pragma once

#include "script/system/CLUAProgressCallback.h"
#include "support/files/CQZLUAFileInfoArray.h"

class CLUAFileSearch : public CQZLUAFileInfoArray
{
public:
    // The folder callback is argument 5, the file callback argument 6.
    explicit CLUAFileSearch(lua_State* L);

    int OnSearchFolder(const CString& path) override;
    int OnFileFound(const CString& path) override;

    CLUAProgressCallback m_folderCallback;
    CLUAProgressCallback m_fileCallback;
};
