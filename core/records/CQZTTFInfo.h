// One project font of the stream _fonts.dat (an object list of these): the
// face and the complete font file.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afx/CByteArray.h"

class CQZTTFInfo : public CObject
{
    DECLARE_SERIAL(CQZTTFInfo)

public:
    CQZTTFInfo() = default;

    // Stream: value 1 (32-bit), value 2 (8-bit), character set (8-bit),
    // face name, the font file as a byte array.
    void Serialize(CArchive& ar) override;

    DWORD m_dwValue1 = 0;  // kept in its place; the engine does not use it
    BYTE m_byValue2 = 0;   // likewise
    BYTE m_byCharSet = 0;
    CString m_strFaceName;
    CByteArray m_fontFile;
    CString m_strInstalledPath;  // run time only
};
