/*
 * Tries the RichEdit libraries from newest to oldest and keeps the handle and version number of
 * the first that loads; Unload clears both only after FreeLibrary has succeeded.
 */
#include "core/app/CRichEditDLLHandler.h"

bool CRichEditDLLHandler::Load()
{
    Unload();
    static const struct
    {
        const char* name;
        int version;
    } libraries[] = {{"Msftedit.dll", 4}, {"RICHED20.DLL", 2}, {"RICHED32.DLL", 1}};
    for (const auto& library : libraries) {
        m_hModule = ::LoadLibraryA(library.name);
        if (m_hModule != nullptr) {
            m_nVersion = library.version;
            return true;
        }
    }
    return false;
}

bool CRichEditDLLHandler::Unload()
{
    if (m_hModule == nullptr)
        return true;
    if (!::FreeLibrary(m_hModule))
        return false;
    m_hModule = nullptr;
    m_nVersion = 0;
    return true;
}
