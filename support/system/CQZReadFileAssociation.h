// The program that opens a file type, from the classes in the registry.
#pragma once

#include "platform/afx/Afx.h"

class CQZReadFileAssociation
{
public:
    enum Result {
        viewerFound = 0,
        viewerNoFileType = 1,
        viewerNoOpenCommand = 2,
        viewerNoExe = 3,
        viewerMissingProgram = 4
    };

    virtual ~CQZReadFileAssociation() = default;

    // The extension with or without its dot, blanks ignored. The path is
    // empty unless the result is viewerFound.
    int GetDefaultViewer(LPCTSTR pszExtension, CString& program);

    CString m_extension;
};
