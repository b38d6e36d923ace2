// Random numbers from the C runtime's generator, which the document seeds
// with the time when it is built.
#pragma once

class CRandomValueMaker
{
public:
    virtual ~CRandomValueMaker() = default;
    // min + r mod (max - min + 1); min when the range is empty.
    int GetRandom(int nMin, int nMax) const;
};
