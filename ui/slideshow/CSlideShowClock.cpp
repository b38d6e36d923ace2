/*
 * Supplies the default clock, a steady millisecond count cut to a DWORD, which wraps after about
 * 49.7 days, so its users compare times by difference.
 */
#include "ui/slideshow/CSlideShowClock.h"

#include <chrono>

namespace {
class CSystemClock : public CSlideShowClock
{
public:
    DWORD Now() const override
    {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
};
}  // namespace

const CSlideShowClock& CSlideShowClock::System()
{
    static const CSystemClock clock;
    return clock;
}
