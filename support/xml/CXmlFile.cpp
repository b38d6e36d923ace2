/*
 * Reads a whole file into a string, or writes one in pieces, through a single C stream held in
 * m_file. An open method comes first, then ReadAll or Write, then Close, which is where late write
 * errors show up. The destructor closes a stream left open but reports nothing, so a writer has to
 * call Close to learn whether the last buffered data was written.
 */
#include "support/xml/CXmlFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// The system's messages end in a line break on Windows and may run to
// several lines; the first line is the message.
CString FirstLine(const char* message)
{
    CString text(message);
    int end = text.FindOneOf("\r\n");
    return end < 0 ? text : text.Left(end);
}
}  // namespace

#ifdef _WIN32

// Leaves the position at the start, which ReadAll relies on.
long long CXmlFile::FileSize()
{
    if (_fseeki64(m_file, 0, SEEK_END) != 0)
        return -1;
    long long size = _ftelli64(m_file);
    return _fseeki64(m_file, 0, SEEK_SET) == 0 ? size : -1;
}

namespace {
// Not every system has a text for every code (Wine lacks some).
CString SystemMessage(DWORD code)
{
    char buffer[512] = "";
    // The buffer starts out empty, so a failed call leaves an empty message and the code number is
    // shown instead. Without the ignore-inserts flag, a text holding %1 would ask for arguments
    // that are not passed.
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer, sizeof buffer,
                   nullptr);
    CString message = FirstLine(buffer);
    if (message.IsEmpty())
        message.Format("System error %lu", static_cast<unsigned long>(code));
    return message;
}
}  // namespace

CString CXmlFile::LastErrorMessage()
{
    return SystemMessage(GetLastError());
}

CString CXmlFile::FileTooLargeMessage()
{
    return SystemMessage(ERROR_FILE_TOO_LARGE);
}

#else

long long CXmlFile::FileSize()
{
    if (fseeko(m_file, 0, SEEK_END) != 0)
        return -1;
    long long size = ftello(m_file);
    return fseeko(m_file, 0, SEEK_SET) == 0 ? size : -1;
}

CString CXmlFile::LastErrorMessage()
{
    return FirstLine(std::strerror(errno));
}

CString CXmlFile::FileTooLargeMessage()
{
    return FirstLine(std::strerror(EFBIG));
}

#endif

CXmlFile::~CXmlFile()
{
    if (m_file)
        std::fclose(m_file);
}

bool CXmlFile::OpenForReading(LPCTSTR path, CString& error)
{
    m_file = std::fopen(path, "rb");
    if (!m_file)
        error = LastErrorMessage();
    return m_file != nullptr;
}

bool CXmlFile::OpenForWriting(LPCTSTR path, CString& error)
{
    m_file = std::fopen(path, "wb");
    if (!m_file)
        error = LastErrorMessage();
    return m_file != nullptr;
}

bool CXmlFile::ReadAll(std::string& bytes, CString& error)
{
    long long size = FileSize();
    if (size > kMaxFileBytes) {
        error = FileTooLargeMessage();
        return false;
    }
    // Read in pieces up to the limit all the same: the size is only a claim.
    const size_t kPiece = 64 * 1024;
    std::string read;
    // An unknown size of -1 becomes 0 here: nothing is reserved and the string grows as it is
    // read.
    read.reserve(static_cast<size_t>(std::max(size, 0LL)));
    char piece[kPiece];
    for (;;) {
        size_t count = std::fread(piece, 1, kPiece, m_file);
        if (static_cast<long long>(read.size() + count) > kMaxFileBytes) {
            error = FileTooLargeMessage();
            return false;
        }
        read.append(piece, count);
        // A short count means the end or an error, told apart by ferror below. A file of exactly
        // 128 KB takes three reads, the last returning 0.
        if (count < kPiece)
            break;
    }
    if (std::ferror(m_file)) {
        error = LastErrorMessage();
        return false;
    }
    // The caller's string changes only on success.
    bytes.swap(read);
    return true;
}

bool CXmlFile::Write(const void* bytes, size_t count, CString& error)
{
    if (count && std::fwrite(bytes, 1, count, m_file) != count) {
        error = LastErrorMessage();
        return false;
    }
    return true;
}

bool CXmlFile::Close(CString& error)
{
    FILE* file = m_file;
    // Cleared first so that the destructor cannot close the stream a second time.
    m_file = nullptr;
    if (std::fflush(file) != 0 || std::ferror(file)) {
        error = LastErrorMessage();
        std::fclose(file);
        return false;
    }
    if (std::fclose(file) != 0) {
        error = LastErrorMessage();
        return false;
    }
    return true;
}
