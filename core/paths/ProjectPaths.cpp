// Where the run's project files are.
#include "core/paths/ProjectPaths.h"

#include <windows.h>

namespace {

CString& SourceFolder()
{
    // Constructed on first use, so even another file's static constructor finds it ready.
    static CString folder;
    return folder;
}

bool PathExists(const CString& path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

CString WithoutLeadingBackslashes(const CString& path)
{
    CString rest = path;
    rest.TrimLeft('\\');
    return rest;
}

}  // namespace

void SetSourceFolder(const CString& folder)
{
    SourceFolder() = folder;
    // Lets ResolveSourcePath join with exactly one backslash.
    SourceFolder().TrimRight('\\');
}

CString GetSourceFolder()
{
    return SourceFolder();
}

CString ResolveSourcePath(const CString& path)
{
    const CString& base = SourceFolder();
    if (path.IsEmpty() || base.IsEmpty())
        return path;
    // With the base C:\App, \img\a.png becomes C:\App\img\a.png.
    CString candidate = base + "\\" + WithoutLeadingBackslashes(path);
    if (PathExists(candidate))
        return candidate;

    // A pattern is no existing file, so its folder is tested instead: img\*.png becomes
    // C:\App\img\*.png when C:\App\img exists. A pattern without a backslash stays unchanged.
    int lastBackslash = path.ReverseFind('\\');
    if (path.FindOneOf("*?") < 0 || lastBackslash < 0)
        return path;
    CString folder = base + "\\" + WithoutLeadingBackslashes(path.Left(lastBackslash));
    if (PathExists(folder))
        return folder + path.Mid(lastBackslash);
    return path;
}
