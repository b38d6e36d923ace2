// The start-up request of the application. The command line is not parsed:
// the request is always a new document.
#pragma once

class CCommandLineInfo
{
public:
    enum Command { FileNew, FileNothing };

    virtual ~CCommandLineInfo() = default;

    Command m_nShellCommand = FileNew;
};
