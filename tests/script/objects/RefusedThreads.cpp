// Linked into a test build of the engine in place of the threads library's
// thread creation (the linker's --wrap): every new thread is refused, as a
// system out of threads or memory refuses it.
#include <pthread.h>

#include <cerrno>

extern "C" int __wrap_pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

extern "C" int __wrap_pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}
