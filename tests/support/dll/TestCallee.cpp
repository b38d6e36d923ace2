// Functions for the tests of DLL.CallFunction to call by name.
#include <windows.h>

#include <cstdint>

extern "C" {

// The arguments folded in order, so that any two swapped give another sum.
__declspec(dllexport) int Checksum20(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9, int a10,
                                     int a11, int a12, int a13, int a14, int a15, int a16, int a17, int a18, int a19,
                                     int a20)
{
    const int values[] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20};
    uint32_t sum = 0;
    for (int value : values)
        sum = sum * 31 + static_cast<uint32_t>(value);
    return static_cast<int>(sum);
}

// The upper half of a 64-bit argument: -1 for a negative number that was
// sign-extended, 0 for a positive one.
__declspec(dllexport) int UpperHalf(intptr_t value)
{
    return static_cast<int>(static_cast<int64_t>(value) >> 32);
}

// A text placed as high as the system allows (above 4 GiB on x86_64), which
// tells where it lies.
__declspec(dllexport) const char* HighText()
{
    static char* text = nullptr;
    if (text == nullptr)
        text =
            static_cast<char*>(::VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE));
    if (text == nullptr)
        return nullptr;
    const bool high = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(text)) >> 32) != 0;
    ::lstrcpyA(text, high ? "a text above 4 GiB" : "a text below 4 GiB");
    return text;
}

__declspec(dllexport) const char* NullText()
{
    return nullptr;
}

__declspec(dllexport) unsigned AllOnes()
{
    return 0xFFFFFFFFu;
}
}
