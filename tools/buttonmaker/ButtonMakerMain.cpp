// buttonmaker DESCRIPTION.lua BUTTONFILE.btn: makes a button file from a
// description (see CButtonFileMaker.h), as the sample's build needs one.
#include "tools/buttonmaker/CButtonFileMaker.h"
#include "tools/projwriter/FolderOf.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: buttonmaker DESCRIPTION.lua BUTTONFILE.btn\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        fprintf(stderr, "buttonmaker: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream description;
    description << file.rdbuf();
    CString strError;
    // A state's File is named as the description's author sees it, beside
    // the description, wherever the maker is run from.
    if (!MakeButtonFile(description.str().c_str(), argv[2], strError, FolderOf(argv[1]))) {
        fprintf(stderr, "buttonmaker: %s\n", static_cast<LPCSTR>(strError));
        return 1;
    }
    return 0;
}
