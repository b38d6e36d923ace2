/*
 * Maps std::rand() onto an inclusive range; the 64-bit span keeps extreme bounds from overflowing.
 */
#include "core/sound/CRandomValueMaker.h"

#include <cstdlib>

int CRandomValueMaker::GetRandom(int nMin, int nMax) const
{
    const long long span = static_cast<long long>(nMax) - nMin + 1;
    if (span <= 0)
        return nMin;
    return static_cast<int>(nMin + std::rand() % span);
}
