// projwriter DESCRIPTION.lua DATAFILE.cdd: builds a project data file from a
// project description (see CProjectWriter.h), checked first: errors stop
// it, warnings are printed.
#include "tools/projwriter/CProjectWriter.h"

#include <cstdio>

namespace {

CString PrefixLines(LPCSTR pszPrefix, CString strLines)
{
    strLines.Replace("\n", CString("\n") + pszPrefix);
    return pszPrefix + strLines;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: projwriter DESCRIPTION.lua DATAFILE.cdd\n");
        return 2;
    }
    CString strError;
    CString strWarnings;
    const BOOL bWritten = CProjectWriter::WriteFromFile(argv[1], argv[2], strError, &strWarnings);
    if (!strWarnings.IsEmpty())
        fprintf(stderr, "%s\n", PrefixLines("projwriter: warning: ", strWarnings).GetString());
    if (!bWritten) {
        fprintf(stderr, "%s\n", PrefixLines("projwriter: ", strError).GetString());
        return 1;
    }
    return 0;
}
