// openboxes PROGRAM.exe: the message boxes that every running PROGRAM.exe
// (its file name, any letter case) shows, each as its caption on a line of
// its own and its text's lines below it, indented by two spaces. Ends with
// 0, also when no box is open, and with 2 on a wrong call.
#include "tests/driver/WindowReading.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<DWORD> ProcessesNamed(const char* exeName)
{
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return found;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, exeName) == 0)
            found.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return found;
}

void Print(const qzdrv::MessageBoxInfo& box)
{
    std::printf("%s\n", box.caption.c_str());
    for (size_t start = 0; start <= box.text.size();) {
        const size_t end = std::min(box.text.find('\n', start), box.text.size());
        std::string line = box.text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::printf("  %s\n", line.c_str());
        start = end + 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: openboxes PROGRAM.exe\n");
        return 2;
    }
    for (DWORD pid : ProcessesNamed(argv[1])) {
        for (const qzdrv::MessageBoxInfo& box : qzdrv::OpenMessageBoxes(pid))
            Print(box);
    }
    return 0;
}
