// A recursive mutex that gives back what the threads library made for it.
// With mingw-w64's posix threads a std::recursive_mutex starts as a static
// initialiser: the library makes its state at the first lock, and an event
// at the first lock that has to wait, and the standard library's destructor
// never frees them, so each such mutex left one handle open for the life of
// the process (every slide show made at run time and deleted again). A plain
// std::mutex and the condition variables are freed by their destructors.
#pragma once

#include <mutex>

class CRecursiveLock : public std::recursive_mutex
{
public:
    CRecursiveLock() = default;
#if defined(_WIN32) && defined(__GTHREAD_RECURSIVE_MUTEX_INIT)
    // The base's destructor does nothing in this configuration, so this is
    // the one release.
    ~CRecursiveLock()
    {
        pthread_mutex_destroy(native_handle());
    }
#endif
    CRecursiveLock(const CRecursiveLock&) = delete;
    CRecursiveLock& operator=(const CRecursiveLock&) = delete;
};
