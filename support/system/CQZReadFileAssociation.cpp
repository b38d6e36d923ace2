/*
 * Follows the registry from an extension to its file type, on to that type's open command, and
 * cuts out the program path, which must exist.
 */
#include "support/system/CQZReadFileAssociation.h"

#include "support/registry/CQZRegistry.h"

#include <windows.h>

namespace {

const int kClassesRoot = 0;

}  // namespace

int CQZReadFileAssociation::GetDefaultViewer(LPCTSTR pszExtension, CString& program)
{
    program.Empty();
    m_extension = pszExtension;
    // The inputs txt, .txt and t xt all become .txt.
    m_extension.TrimLeft('.');
    m_extension.Remove(' ');
    m_extension = "." + m_extension;

    CQZRegistry registry;
    CString fileType;
    if (!registry.GetValue(kClassesRoot, m_extension, "", "NONE", fileType, TRUE))
        return viewerNoFileType;
    CString command;
    if (!registry.GetValue(kClassesRoot, fileType + "\\shell\\open\\command", "", "NONE", command, TRUE))
        return viewerNoOpenCommand;
    // Upper case is only for the search; the position serves the original command.
    CString upper = command;
    upper.MakeUpper();
    const int exe = upper.Find(".EXE");
    if (exe < 0)
        return viewerNoExe;
    // Drops the arguments: "C:\A\v.exe" "%1" gives C:\A\v.exe.
    CString path = command.Left(exe + 4);
    path.TrimLeft('"');
    if (::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return viewerMissingProgram;
    program = path;
    return viewerFound;
}
