/*
 * Starts an entry with its kit record cleared by memset.
 */
#include "support/zip/CQZZipEntryInfo.h"

#include <cstring>

CQZZipEntryInfo::CQZZipEntryInfo()
{
    memset(&m_info, 0, sizeof m_info);
}
