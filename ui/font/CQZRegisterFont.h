// A font file installed for the whole system and recorded in the registry,
// so that Windows loads it again at every start; or such an installation
// taken back.
#pragma once

#include "platform/afx/Afx.h"

class CQZRegisterFont
{
public:
    enum Result { done = 0, noFile = 1, noName = 2, resourceRefused = 3, registryRefused = 4 };

    CQZRegisterFont() = default;
    virtual ~CQZRegisterFont() = default;

    // Adds the font resource and writes the registry value named by the
    // font name; a font added stays added when the registry refuses.
    int Register();
    // Removes the font resource and deletes the value.
    int Unregister();

    // The font resource of a file added or removed for the whole system.
    // A file whose faces the system already holds under the same names is
    // accepted without a face of its own, and its removal then finds
    // nothing: a file this process added counts as removed once.
    static BOOL AddResource(LPCTSTR pszFile);
    static BOOL RemoveResource(LPCTSTR pszFile);

    // WM_FONTCHANGE to every top-level window. A window that does not answer
    // within a moment is passed over, so a hung program cannot hang us.
    static void BroadcastFontChange();

    CString m_fontFile;
    CString m_fontName;
    BOOL m_broadcast = TRUE;

private:
    int Check() const;
    int Finish(BOOL registryDone) const;
};
