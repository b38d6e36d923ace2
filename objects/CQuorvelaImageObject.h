// The Image object: an image file scaled to the object's rectangle, with an
// optional colour key, an opacity and a hit test that can ignore its clear
// pixels. It reacts to the pointer like a hotspot, with sounds and the
// events "On Enter", "On Leave", "On Click" and "On Right-Click".
#pragma once

#include "objects/CQuorvelaPointerObject.h"
#include "ui/image/CISImageEx.h"

class CQuorvelaImageObject : public CQuorvelaPointerObject
{
    DECLARE_SERIAL(CQuorvelaImageObject)

public:
    enum State { stateIdle = 0, stateOver = 1, statePressed = 3 };
    // At or below this alpha a pixel of the clear image lets the mouse through.
    static const int kHitAlpha = 200;

    CQuorvelaImageObject();

    // Stream after the head: version (written as 1, ignored), image file,
    // colour-key flag, key colour, tolerance, opacity, hit test, highlight
    // sound, highlight sound file, click sound, click sound file.
    void Serialize(CArchive& ar) override;
    // Draws the prepared image, loading it first when nothing is loaded or
    // the rectangle's size changed; the placeholder when it cannot load.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Releases both images.
    void DestroyControl() override;
    // The base test; with a colour key or HitTest 1, a point on a pixel of
    // the clear image at alpha 200 or less misses. Outside the clear image
    // (a rectangle grown since the last load) the rectangle decides.
    BOOL HitTest(const POINT& point, CWnd* pWnd) const override;
    CWnd* GetControlWnd(BOOL) const override { return nullptr; }
    // A new size: the next paint loads and scales the file again.
    void OnSizeSet() override { DestroyControl(); }

    // Loads the file, makes it 32 bits, keys the colour, keeps the clear
    // copy, applies the opacity and scales both to the rectangle. A missing
    // file, an unreadable one or an empty rectangle leaves nothing loaded.
    void LoadImage();
    // The drawn image again from the clear one with the present opacity;
    // loads first when nothing is loaded.
    void ApplyOpacity();
    BOOL IsLoaded() const { return m_bLoaded; }
    // The image as drawn and without opacity (empty while not loaded).
    const CISImageEx& GetDrawnImage() const { return m_drawn; }
    const CISImageEx& GetClearImage() const { return m_clear; }

    CString m_strImageFile;  // absolute, or relative to the executable's folder
    int m_bUseTransColor = 0;
    COLORREF m_crTransparentColor = 0xFFFFFF;
    int m_nTolerance = 10;  // per cent of 255 each channel may differ from the key
    int m_nOpacity = 100;   // per cent
    int m_nHitTest = 0;     // 1: clear pixels do not take the mouse

private:
    void ApplyOpacityToDrawn();

    CISImageEx m_drawn;
    CISImageEx m_clear;
    BOOL m_bLoaded = FALSE;
};
