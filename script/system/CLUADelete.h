// The delete engine of File.Delete: it reports exactly as Folder.DeleteTree's.
#pragma once

#include "script/system/CLUAFolderDelete.h"

class CLUADelete : public CLUAFolderDelete
{
public:
    using CLUAFolderDelete::CLUAFolderDelete;
};
