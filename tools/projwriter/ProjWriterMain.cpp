// projwriter [--name SHOWN.lua] DESCRIPTION.lua DATAFILE.cdd: builds a
// project data file from a project description (see CProjectWriter.h),
// checked first: its errors, all of them, stop it, warnings are printed.
// --name names the description in the messages instead of its path: the
// author's own file, where the writer is given a copy of it (tools/play.sh
// writes from a staged copy).
#include "tools/projwriter/CProjectWriter.h"

#include <cstdio>
#include <cstring>

namespace {

CString PrefixLines(LPCSTR pszPrefix, CString strLines)
{
    strLines.Replace("\n", CString("\n") + pszPrefix);
    return pszPrefix + strLines;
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
    if (!strWarnings.IsEmpty())
        fprintf(stderr, "%s\n", PrefixLines("projwriter: warning: ", strWarnings).GetString());
    if (!bWritten) {
        fprintf(stderr, "%s\n", PrefixLines("projwriter: ", strError).GetString());
        return 1;
    }
    return 0;
}
