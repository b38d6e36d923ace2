// A file the extractor writes: made through the system's own handle, so that
// a new target needs a single look (the create that refuses an existing
// name) and its time goes on through the open handle before it closes.
// Over the Win32 file calls in the Windows builds and POSIX natively.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

class CZipKitOutputFile
{
public:
    CZipKitOutputFile() = default;
    ~CZipKitOutputFile();
    CZipKitOutputFile(const CZipKitOutputFile&) = delete;
    CZipKitOutputFile& operator=(const CZipKitOutputFile&) = delete;

    // Makes the file only when nothing has that name yet; false otherwise
    // (something is there, or the name cannot be made).
    bool CreateNew(const std::string& path);
    // Makes the file, emptying one that exists.
    bool CreateAlways(const std::string& path);
    bool Write(const char* data, size_t size);
    // Gives the file its time (a file system without times keeps the file)
    // and closes it; false when the close reports a failed write.
    bool Close(time_t modified);
    // Closes a file that is about to be removed.
    void Abandon();

private:
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};
