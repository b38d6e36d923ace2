#include "platform/zipkit/ZipKitOutputFile.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#ifdef _WIN32

namespace {

// Seconds since 1970 (UTC) as the system's 100 ns ticks since 1601.
FILETIME FileTimeOf(time_t seconds)
{
    const unsigned long long ticks = (static_cast<unsigned long long>(seconds) + 11644473600ull) * 10000000ull;
    FILETIME time;
    time.dwLowDateTime = DWORD(ticks);
    time.dwHighDateTime = DWORD(ticks >> 32);
    return time;
}

HANDLE Create(const std::string& path, DWORD disposition)
{
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

CZipKitOutputFile::~CZipKitOutputFile()
{
    if (m_handle)
        CloseHandle(m_handle);
}

bool CZipKitOutputFile::CreateNew(const std::string& path)
{
    m_handle = Create(path, CREATE_NEW);
    return m_handle != nullptr;
}

bool CZipKitOutputFile::CreateAlways(const std::string& path)
{
    m_handle = Create(path, CREATE_ALWAYS);
    return m_handle != nullptr;
}

bool CZipKitOutputFile::Write(const char* data, size_t size)
{
    while (size > 0) {
        const DWORD part = size > 0x40000000u ? 0x40000000u : DWORD(size);
        DWORD written = 0;
        if (!WriteFile(m_handle, data, part, &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool CZipKitOutputFile::Close(time_t modified)
{
    const FILETIME time = FileTimeOf(modified);
    SetFileTime(m_handle, nullptr, &time, &time);
    const bool closed = CloseHandle(m_handle) != 0;
    m_handle = nullptr;
    return closed;
}

void CZipKitOutputFile::Abandon()
{
    CloseHandle(m_handle);
    m_handle = nullptr;
}

#else

CZipKitOutputFile::~CZipKitOutputFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool CZipKitOutputFile::CreateNew(const std::string& path)
{
    m_fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return m_fd >= 0;
}

bool CZipKitOutputFile::CreateAlways(const std::string& path)
{
    m_fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return m_fd >= 0;
}

bool CZipKitOutputFile::Write(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(m_fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

bool CZipKitOutputFile::Close(time_t modified)
{
    const struct timespec times[2] = {{modified, 0}, {modified, 0}};
    futimens(m_fd, times);
    const bool closed = close(m_fd) == 0;
    m_fd = -1;
    return closed;
}

void CZipKitOutputFile::Abandon()
{
    close(m_fd);
    m_fd = -1;
}

#endif
