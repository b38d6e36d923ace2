/*
 * Keeps the handles the program has made and not yet freed in two sets, one for GDI and one for
 * USER, by putting a counter in the place of each routed import of the executable. Start() saves
 * the original addresses and redirects the import slots. From then on a call lands in a counter,
 * which runs the original and records or erases the handle through Made or Freed. Gdi() and User()
 * report the sizes of the sets, under the one lock both share.
 */
#include "tests/driver/LiveHandles.h"

#include <cstring>
#include <mutex>
#include <set>

namespace qzdrv {

namespace {

std::mutex g_lock;
std::set<HANDLE>& GdiSet()
{
    static std::set<HANDLE> handles;
    return handles;
}
std::set<HANDLE>& UserSet()
{
    static std::set<HANDLE> handles;
    return handles;
}

// The handle is the original's result, so creation is over before the lock is taken.
// CreateWindowExA needs this: it runs the window procedure, which may create objects and enter
// Made again, and the lock is not recursive. A null handle, from a failed creation, passes through
// uncounted.
template <class H>
H Made(std::set<HANDLE>& set, H handle)
{
    if (handle != nullptr) {
        std::lock_guard<std::mutex> guard(g_lock);
        set.insert(reinterpret_cast<HANDLE>(handle));
    }
    return handle;
}
// Called before the original frees the object: once freed, the handle value can be given out again
// and recorded by another thread, and a late erase would drop that live object. Erasing a value
// that is not in the set, such as a stock object, changes nothing.
template <class H>
void Freed(std::set<HANDLE>& set, H handle)
{
    std::lock_guard<std::mutex> guard(g_lock);
    set.erase(reinterpret_cast<HANDLE>(handle));
}

// The originals, filled when the imports are routed.
decltype(&::CreateSolidBrush) g_createSolidBrush;
decltype(&::CreatePen) g_createPen;
decltype(&::CreateFontIndirectA) g_createFontIndirectA;
decltype(&::CreateFontA) g_createFontA;
decltype(&::CreateCompatibleDC) g_createCompatibleDC;
decltype(&::CreateCompatibleBitmap) g_createCompatibleBitmap;
decltype(&::CreateDIBSection) g_createDIBSection;
decltype(&::CreateBitmap) g_createBitmap;
decltype(&::CreateRectRgn) g_createRectRgn;
decltype(&::DeleteObject) g_deleteObject;
decltype(&::DeleteDC) g_deleteDC;
decltype(&::CreateIconIndirect) g_createIconIndirect;
decltype(&::CopyIcon) g_copyIcon;
decltype(&::DestroyIcon) g_destroyIcon;
decltype(&::CreateWindowExA) g_createWindowExA;
decltype(&::DestroyWindow) g_destroyWindow;

HBRUSH WINAPI CountCreateSolidBrush(COLORREF color)
{
    return Made(GdiSet(), g_createSolidBrush(color));
}
HPEN WINAPI CountCreatePen(int style, int width, COLORREF color)
{
    return Made(GdiSet(), g_createPen(style, width, color));
}
HFONT WINAPI CountCreateFontIndirectA(const LOGFONTA* font)
{
    return Made(GdiSet(), g_createFontIndirectA(font));
}
HFONT WINAPI CountCreateFontA(int h, int w, int e, int o, int weight, DWORD i, DWORD u, DWORD s, DWORD c, DWORD op,
                              DWORD cp, DWORD q, DWORD pf, LPCSTR face)
{
    return Made(GdiSet(), g_createFontA(h, w, e, o, weight, i, u, s, c, op, cp, q, pf, face));
}
HDC WINAPI CountCreateCompatibleDC(HDC hdc)
{
    return Made(GdiSet(), g_createCompatibleDC(hdc));
}
HBITMAP WINAPI CountCreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    return Made(GdiSet(), g_createCompatibleBitmap(hdc, cx, cy));
}
HBITMAP WINAPI CountCreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                     DWORD offset)
{
    return Made(GdiSet(), g_createDIBSection(hdc, info, usage, bits, section, offset));
}
HBITMAP WINAPI CountCreateBitmap(int cx, int cy, UINT planes, UINT bits, const void* data)
{
    return Made(GdiSet(), g_createBitmap(cx, cy, planes, bits, data));
}
HRGN WINAPI CountCreateRectRgn(int l, int t, int r, int b)
{
    return Made(GdiSet(), g_createRectRgn(l, t, r, b));
}
// Brushes, pens, fonts, bitmaps and regions all end here, so they share one set: CreatePen adds
// one to Gdi(), and this takes it off again.
BOOL WINAPI CountDeleteObject(HGDIOBJ object)
{
    Freed(GdiSet(), object);
    return g_deleteObject(object);
}
BOOL WINAPI CountDeleteDC(HDC hdc)
{
    Freed(GdiSet(), hdc);
    return g_deleteDC(hdc);
}
HICON WINAPI CountCreateIconIndirect(PICONINFO info)
{
    return Made(UserSet(), g_createIconIndirect(info));
}
HICON WINAPI CountCopyIcon(HICON icon)
{
    return Made(UserSet(), g_copyIcon(icon));
}
BOOL WINAPI CountDestroyIcon(HICON icon)
{
    Freed(UserSet(), icon);
    return g_destroyIcon(icon);
}
HWND WINAPI CountCreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR name, DWORD style, int x, int y, int w, int h,
                                 HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return Made(UserSet(),
                g_createWindowExA(exStyle, className, name, style, x, y, w, h, parent, menu, instance, param));
}
// The lock is free again when the original runs, as handlers of WM_DESTROY may delete fonts or
// destroy windows through these same counters.
BOOL WINAPI CountDestroyWindow(HWND hwnd)
{
    Freed(UserSet(), hwnd);
    return g_destroyWindow(hwnd);
}

struct Route
{
    const char* name;
    void* counter;
    void** original;
};

// F is deduced from both the counter and the variable, so a counter whose signature differs from
// the original's does not compile. The casts drop the types only after that check.
template <class F>
Route MakeRoute(const char* name, F counter, F* original)
{
    return {name, reinterpret_cast<void*>(counter), reinterpret_cast<void**>(original)};
}

// Rewrites each import of the executable whose name has a route.
void RouteImports(HMODULE module, Route* routes, size_t count)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0)
        return;
    for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); import->Name != 0;
         ++import) {
        // Two arrays walked in step: the first still holds the import names, the second the
        // addresses the loader filled in.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (size_t i = 0; i < count; ++i) {
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), routes[i].name) != 0)
                    continue;
                // The slot can lie in a read-only page, so it is made writable for the exchange
                // and then given its old protection back. The address is saved before the counter
                // overwrites it; otherwise the counter would call itself without end.
                DWORD old = 0;
                ::VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE, &old);
                *routes[i].original = reinterpret_cast<void*>(slots->u1.Function);
                slots->u1.Function = reinterpret_cast<ULONG_PTR>(routes[i].counter);
                ::VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), old, &old);
            }
        }
    }
}

}  // namespace

bool LiveHandles::Start()
{
    static bool started = false;
    // Routing a second time would save the counters as their own originals, and each call would
    // recurse until the stack ran out.
    if (started)
        return true;
    started = true;
    Route routes[] = {
        MakeRoute("CreateSolidBrush", CountCreateSolidBrush, &g_createSolidBrush),
        MakeRoute("CreatePen", CountCreatePen, &g_createPen),
        MakeRoute("CreateFontIndirectA", CountCreateFontIndirectA, &g_createFontIndirectA),
        MakeRoute("CreateFontA", CountCreateFontA, &g_createFontA),
        MakeRoute("CreateCompatibleDC", CountCreateCompatibleDC, &g_createCompatibleDC),
        MakeRoute("CreateCompatibleBitmap", CountCreateCompatibleBitmap, &g_createCompatibleBitmap),
        MakeRoute("CreateDIBSection", CountCreateDIBSection, &g_createDIBSection),
        MakeRoute("CreateBitmap", CountCreateBitmap, &g_createBitmap),
        MakeRoute("CreateRectRgn", CountCreateRectRgn, &g_createRectRgn),
        MakeRoute("DeleteObject", CountDeleteObject, &g_deleteObject),
        MakeRoute("DeleteDC", CountDeleteDC, &g_deleteDC),
        MakeRoute("CreateIconIndirect", CountCreateIconIndirect, &g_createIconIndirect),
        MakeRoute("CopyIcon", CountCopyIcon, &g_copyIcon),
        MakeRoute("DestroyIcon", CountDestroyIcon, &g_destroyIcon),
        MakeRoute("CreateWindowExA", CountCreateWindowExA, &g_createWindowExA),
        MakeRoute("DestroyWindow", CountDestroyWindow, &g_destroyWindow),
    };
    // The executable's import table alone is changed: calls that DLLs make through their own
    // imports are not counted.
    RouteImports(::GetModuleHandleA(nullptr), routes, sizeof(routes) / sizeof(routes[0]));
    // An original stays null when the executable does not import its function by name.
    return g_deleteObject != nullptr && g_createFontIndirectA != nullptr;
}

size_t LiveHandles::Gdi()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return GdiSet().size();
}

size_t LiveHandles::User()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return UserSet().size();
}

}  // namespace qzdrv
