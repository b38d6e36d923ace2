// projwriter [--name SHOWN.lua] [--code-page N] DESCRIPTION.lua DATAFILE.cdd:
// builds a project data file from a project description (see
// CProjectWriter.h), checked first: its errors, all of them, stop it,
// warnings are printed.
// --name names the description in the messages instead of its path: the
// author's own file, where the writer is given a copy of it (tools/play.sh
// writes from a staged copy).
// --code-page names the Windows code page of the systems the project is
// played on (1252 when not given), which a UTF-8 description's texts are
// written in.
#include "tools/projwriter/CProjectWriter.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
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

// The code page of --code-page: false, said, for a text that is none the
// engine runs in.
bool ReadCodePage(const char* pszText, UINT& nCodePage)
{
    char* pszEnd = nullptr;
    const unsigned long nNumber = strtoul(pszText, &pszEnd, 10);
    if (isdigit(static_cast<unsigned char>(*pszText)) && *pszEnd == '\0' && nNumber <= 65535 &&
        CDescriptionEncoding::IsEngineCodePage(static_cast<UINT>(nNumber))) {
        nCodePage = static_cast<UINT>(nNumber);
        return true;
    }
    fprintf(stderr, "projwriter: --code-page %s: the engine runs in the Windows code pages %s\n", pszText,
            CDescriptionEncoding::EngineCodePages());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    static const char kUsage[] = "usage: projwriter [--name SHOWN.lua] [--code-page N] DESCRIPTION.lua DATAFILE.cdd\n";
    const char* pszName = nullptr;
    UINT nCodePage = CDescriptionEncoding::kDefaultCodePage;
    for (; argc > 3 && strncmp(argv[1], "--", 2) == 0; argv += 2, argc -= 2) {
        if (strcmp(argv[1], "--name") == 0) {
            pszName = argv[2];
        } else if (strcmp(argv[1], "--code-page") == 0) {
            if (!ReadCodePage(argv[2], nCodePage))
                return 2;
        } else {
            fprintf(stderr, "projwriter: unknown option %s\n%s", argv[1], kUsage);
            return 2;
        }
    }
    if (argc != 3) {
        fprintf(stderr, "%s", kUsage);
        return 2;
    }
    CString strError;
    CString strWarnings;
    const BOOL bWritten = CProjectWriter::WriteFromFile(argv[1], argv[2], strError, &strWarnings, pszName, nCodePage);
    return Report(bWritten, strError, strWarnings);
}
