// One transition plug-in found in the Plugins folder: its file and the name
// pages choose it by.
#pragma once

#include "platform/afx/Afx.h"

class CQZTransitionDLLInfo
{
public:
    CQZTransitionDLLInfo(const CString& strPath, const CString& strName) : m_strPath(strPath), m_strName(strName) {}

    CString m_strPath;
    CString m_strName;
};
