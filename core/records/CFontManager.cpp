/*
 * Gives a new font list its starting state.
 */
#include "core/records/CFontManager.h"

IMPLEMENT_SERIAL(CFontManager, CObject, VERSIONABLE_SCHEMA | 1)

namespace {
int PlatformOfThisSystem()
{
#ifdef _WIN32
    // GetVersion's top bit is clear on the NT family, giving 2.
    return (GetVersion() & 0x80000000u) ? 1 : 2;
#else
    return 2;
#endif
}
}  // namespace

CFontManager::CFontManager() : m_strFilePattern("font%d.dat"), m_nPlatform(PlatformOfThisSystem()), m_bCleared(TRUE) {}
