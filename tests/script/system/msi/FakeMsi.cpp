// An msi.dll of an installer that offers only the product enumeration, with
// three products, so every other MSI function meets a missing entry point.
#include <windows.h>

extern "C" __declspec(dllexport) UINT WINAPI MsiEnumProductsA(DWORD index, LPSTR product)
{
    static const char* const kProducts[] = {"{00000000-0000-0000-0000-000000000001}",
                                            "{00000000-0000-0000-0000-000000000002}",
                                            "{00000000-0000-0000-0000-000000000003}"};
    if (index >= sizeof(kProducts) / sizeof(kProducts[0]))
        return ERROR_NO_MORE_ITEMS;
    ::lstrcpyA(product, kProducts[index]);
    return ERROR_SUCCESS;
}
