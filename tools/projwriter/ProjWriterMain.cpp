// projwriter DESCRIPTION.lua DATAFILE.cdd: builds a project data file from a
// project description (see CProjectWriter.h).
#include "tools/projwriter/CProjectWriter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: projwriter DESCRIPTION.lua DATAFILE.cdd\n");
        return 2;
    }
    CString strError;
    if (!CProjectWriter::WriteFromFile(argv[1], argv[2], strError)) {
        fprintf(stderr, "projwriter: %s\n", static_cast<LPCSTR>(strError));
        return 1;
    }
    return 0;
}
