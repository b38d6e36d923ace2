// The delete engine of Folder.DeleteTree: each entry about to be deleted
// goes to the script's callback, or to the status window while it shows.
#pragma once

#include "script/system/CLUAProgressCallback.h"
#include "support/files/CQZLUADeleteFiles.h"

class CLUAFolderDelete : public CQZLUADeleteFiles
{
public:
    CLUAFolderDelete(lua_State* L, int callbackArgument);

    int OnProgress(const CString& path, int done, int total) override;

    CLUAProgressCallback m_callback;
};
