// A slide show's lock that was ever waited for must leave no handle behind
// once it is gone: slide shows made and deleted at run time each left one.
#include "tests/driver/ProcessObjects.h"
#include "ui/slideshow/CRecursiveLock.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

// Several threads take and leave the lock, re-entering it, often enough
// that most lifetimes see a lock that has to wait.
void LiveContendedLifetime()
{
    auto pLock = std::make_unique<CRecursiveLock>();
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&lock = *pLock] {
            for (int j = 0; j < 20000; ++j) {
                std::lock_guard<CRecursiveLock> outer(lock);
                std::lock_guard<CRecursiveLock> inner(lock);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

size_t Handles()
{
    return qzdrv::ProcessObjects::Of(::GetCurrentProcess()).handles;
}

}  // namespace

TEST(CRecursiveLock, ContendedLocksLeaveNoHandlesBehind)
{
    // The first threads of the process make what the system keeps for good,
    // and now and then it keeps one more of its own; a lock that kept its
    // event would keep most of the twenty.
    for (int i = 0; i < 3; ++i)
        LiveContendedLifetime();
    const size_t nBefore = Handles();
    for (int i = 0; i < 20; ++i)
        LiveContendedLifetime();
    EXPECT_LE(Handles(), nBefore + 2);
}
