/*
 * Takes the smaller ratio so that neither side overflows: 200 by 100 into 100 by 100 gives
 * min(0.5, 1.0) = 0.5.
 */
#include "support/system/GetFitScale.h"

#include <algorithm>

namespace {

double SideRatio(LONG outer, LONG inner)
{
    return inner == 0 ? 1.0 : double(outer) / double(inner);
}

}  // namespace

double GetFitScale(const RECT& inner, const RECT& outer)
{
    return std::min(SideRatio(outer.right - outer.left, inner.right - inner.left),
                    SideRatio(outer.bottom - outer.top, inner.bottom - inner.top));
}
