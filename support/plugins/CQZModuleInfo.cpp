/*
 * Gives the module handle back when the record is destroyed.
 */
#include "support/plugins/CQZModuleInfo.h"

CQZModuleInfo::~CQZModuleInfo()
{
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}
