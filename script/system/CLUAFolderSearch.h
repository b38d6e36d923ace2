// The search of Folder.Find: each sub-folder met goes to the script's
// callback, or to the status window while it shows.
#pragma once

#include "script/system/CLUAProgressCallback.h"
#include "support/files/CQZLUAFileInfoArray.h"

class CLUAFolderSearch : public CQZLUAFileInfoArray
{
public:
    CLUAFolderSearch(lua_State* L, int callbackArgument);

    int OnSearchFolder(const CString& path) override;

    CLUAProgressCallback m_callback;
};
