// Masks come from data files and scripts: the first byte splits the input
// into a mask and a stream of edits, each edit a key and a position.
#include "platform/maskedit/MaskedEditEngine.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t maskLength = data[0] < size - 1 ? data[0] : size - 1;
    const std::string mask(reinterpret_cast<const char*>(data + 1), maskLength);
    MaskedEditEngine engine;
    engine.SetMask(mask, MaskSeparators());
    const uint8_t* edits = data + 1 + maskLength;
    const size_t editBytes = size - 1 - maskLength;
    for (size_t i = 0; i + 2 < editBytes; i += 3) {
        const int start = static_cast<int8_t>(edits[i + 1]);
        const int end = start + (edits[i + 2] & 7);
        const char c = static_cast<char>(edits[i + 2]);
        switch (edits[i] % 6) {
        case 0: engine.Type(start, end, c); break;
        case 1: engine.Backspace(start, end); break;
        case 2: engine.Delete(start, end); break;
        case 3: engine.Paste(start, end, mask); break;
        case 4: engine.SetInputData(engine.GetDisplayText(), start, c & 1); break;
        default: engine.SetPrompt(c); break;
        }
    }
    const std::string data1 = engine.GetInputData();
    const std::string display = engine.GetDisplayText();
    engine.SetInputData(display, 0, true);
    // A shown text always goes back whole, and the inputs never outnumber
    // the positions.
    if (engine.GetDisplayText() != display || data1.size() > display.size())
        __builtin_trap();
    return 0;
}
