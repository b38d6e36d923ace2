// Publishes the machine's folders and the run's source to the scripts as the
// built-in variables, once, before the first script runs.
#pragma once

#include "platform/afx/Afx.h"

class CRuntimeDoc;

class CBuiltInVariableSetter
{
public:
    explicit CBuiltInVariableSetter(CRuntimeDoc& doc) : m_doc(doc) {}
    virtual ~CBuiltInVariableSetter() = default;

    // Every variable the scripts find at start: the last error's, the
    // built-in folders (SetAll), _CommandLineArgs, the notification texts
    // of the detection list and the start-up switches.
    void SetStartupGlobals();
    // _WindowsFolder to _NoExitScriptOnPageJump, in that order.
    void SetAll();

    // "C:" for a drive path, "\\server" for a network path.
    static CString GetSourceDrive(const CString& strFolder);
    // The file name of the first argument holding "SFXSOURCE", else of the
    // executable.
    static CString GetSourceFilename();

private:
    void Set(LPCTSTR pszName, LPCTSTR pszValue);
    void SetCommandLineArgs();
    void SetNotificationMessages();
    static CString GetProgramFilesFolder();

    CRuntimeDoc& m_doc;
};
