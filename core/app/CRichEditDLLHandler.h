// The RichEdit library the rich-text controls need: the newest one present.
#pragma once

#include <windows.h>

class CRichEditDLLHandler
{
public:
    CRichEditDLLHandler() = default;
    ~CRichEditDLLHandler() { Unload(); }
    CRichEditDLLHandler(const CRichEditDLLHandler&) = delete;
    CRichEditDLLHandler& operator=(const CRichEditDLLHandler&) = delete;

    // Msftedit.dll (version 4), else RICHED20.DLL (2), else RICHED32.DLL
    // (1); false when none loads.
    bool Load();
    // False when the library could not be freed; it is then still held.
    bool Unload();

    HMODULE GetModule() const { return m_hModule; }
    int GetVersion() const { return m_nVersion; }

private:
    HMODULE m_hModule = nullptr;
    int m_nVersion = 0;
};
