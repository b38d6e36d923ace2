// projwriter [--name SHOWN.lua] DESCRIPTION.lua DATAFILE.cdd: builds a
// project data file from a project description (see CProjectWriter.h),
// checked first: its errors, all of them, stop it, warnings are printed.
// --name names the description in the messages instead of its path: the
// author's own file, where the writer is given a copy of it (tools/play.sh
// writes from a staged copy).
#include "tools/projwriter/CProjectWriter.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

CString PrefixLines(LPCSTR pszPrefix, CString strLines)
{
    strLines.Replace("\n", CString("\n") + pszPrefix);
    return pszPrefix + strLines;
}

// Prints the findings; the writing itself tells of its own failures to
// allocate, and so does this.
int Report(BOOL bWritten, const CString& strError, const CString& strWarnings)
{
    try {
        if (!strWarnings.IsEmpty())
            fprintf(stderr, "%s\n", PrefixLines("projwriter: warning: ", strWarnings).GetString());
        if (!bWritten)
            fprintf(stderr, "%s\n", PrefixLines("projwriter: ", strError).GetString());
    } catch (CMemoryException* pException) {
        pException->Delete();
        fprintf(stderr, "projwriter: memory ran out while printing the findings\n");
        return 1;
    } catch (const std::bad_alloc&) {
        fprintf(stderr, "projwriter: memory ran out while printing the findings\n");
        return 1;
    }
    return bWritten ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* pszName = nullptr;
    if (argc == 5 && strcmp(argv[1], "--name") == 0) {
        pszName = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc != 3) {
        fprintf(stderr, "usage: projwriter [--name SHOWN.lua] DESCRIPTION.lua DATAFILE.cdd\n");
        return 2;
    }
    CString strError;
    CString strWarnings;
    const BOOL bWritten = CProjectWriter::WriteFromFile(argv[1], argv[2], strError, &strWarnings, pszName);
    return Report(bWritten, strError, strWarnings);
}
