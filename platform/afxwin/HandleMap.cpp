/*
 * Keeps one cleanup function for each registered handle map and runs them all when temporary
 * wrappers are to go.
 */
#include "platform/afxwin/HandleMap.h"

#include <vector>

namespace {

std::vector<void (*)()>& TempMaps()
{
    static std::vector<void (*)()> maps;
    return maps;
}

}  // namespace

void AfxRegisterTempMap(void (*deleteTemporaries)())
{
    TempMaps().push_back(deleteTemporaries);
}

void AfxDeleteTempMaps()
{
    for (auto deleteTemporaries : TempMaps())
        deleteTemporaries();
}
