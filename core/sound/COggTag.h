// One comment of an Ogg Vorbis stream: its name and its value.
#pragma once

#include "platform/afx/Afx.h"

class COggTag : public CObject
{
public:
    COggTag(const CString& strName, const CString& strValue) : m_strName(strName), m_strValue(strValue) {}

    CString m_strName;
    CString m_strValue;
};
