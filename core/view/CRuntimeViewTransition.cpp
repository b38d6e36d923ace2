// The page view's transitions: a plug-in draws the change from the page on
// screen to the next.
#include "core/view/CRuntimeView.h"

#include "support/plugins/PluginExport.h"
#include "support/plugins/PluginText.h"
#include "support/plugins/QZPluginApi.h"
#include "ui/image/CISImageEx.h"

namespace {

// A 24-bit memory DC of a size; everything it made goes with it.
class CMemoryPicture
{
public:
    // Builds the DC and a bitmap of the given size, and counts as made only when both exist. A
    // width or height of 0, as with an empty client area, yields no bitmap, and GetDC() then
    // returns null.
    CMemoryPicture(HDC hCompatible, int nWidth, int nHeight) : m_hDC(::CreateCompatibleDC(hCompatible))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = nWidth;
        info.bmiHeader.biHeight = nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(hCompatible, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        // m_hOld doubles as the success mark: it is set only once the bitmap is in the DC, and
        // GetDC() tests nothing else.
        if (m_hDC != nullptr && m_hBitmap != nullptr)
            m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    }
    ~CMemoryPicture()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first, then the bitmap and the DC are freed.
        if (m_hOld != nullptr)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hBitmap != nullptr)
            ::DeleteObject(m_hBitmap);
        if (m_hDC != nullptr)
            ::DeleteDC(m_hDC);
    }
    // A copy would free the same handles a second time.
    CMemoryPicture(const CMemoryPicture&) = delete;
    CMemoryPicture& operator=(const CMemoryPicture&) = delete;

    HDC GetDC() const { return m_hOld != nullptr ? m_hDC : nullptr; }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

}  // namespace

void CRuntimeView::DoPageTransition(CISImageEx*, CISImageEx* pNewImage, const CString& strPluginPath,
                                    const CString& strSettings)
{
    if (pNewImage == nullptr)
        return;
    m_bTransitionRunning = TRUE;
    CRect client;
    GetClientRect(&client);
    HDC hWindowDC = ::GetDC(m_hWnd);
    {
        // The picture covers the whole client area, not just the page, so the plug-in gets source
        // and window in the same coordinates. The inner block frees it before the window DC is
        // released.
        CMemoryPicture picture(hWindowDC, client.Width(), client.Height());
        HMODULE hPlugin = ::LoadLibraryA(strPluginPath);
        auto pfnTransition =
            FindPluginExport<PFN_qzPlg_Transition_DoPageTransition>(hPlugin, "qzPlg_Transition_DoPageTransition");
        if (picture.GetDC() != nullptr && pfnTransition != nullptr) {
            // With the page at (100, 50), the new page's top left pixel lands at (100, 50) of the
            // picture, the same origin the plug-in is passed.
            pNewImage->Draw(picture.GetDC(), POINT{m_nPageLeft, m_nPageTop}, nullptr);
            // The plug-in writes into a copy that is dropped afterwards, so
            // the page keeps its settings for the next change.
            PassWritablePluginText(strSettings, [&](char* pszSettings) {
                pfnTransition(hWindowDC, picture.GetDC(), m_nPageWidth, m_nPageHeight, m_nPageLeft, m_nPageTop, m_hWnd,
                              pszSettings);
            });
        }
        // Unloaded only after the call has returned, since the plug-in's code must stay mapped
        // while it runs.
        if (hPlugin != nullptr)
            ::FreeLibrary(hPlugin);
    }
    if (::IsWindow(m_hWnd))
        ::ReleaseDC(m_hWnd, hWindowDC);
    m_bTransitionRunning = FALSE;
}
