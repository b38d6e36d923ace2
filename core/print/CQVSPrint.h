// The print job of the page being shown: the page view rendered off screen
// as it looks, its windowed objects painted in by their kinds' printers,
// and the picture placed on one sheet at the printer's resolution, centred
// and shrunk (or, on request, enlarged) to fit.
#pragma once

#include "platform/afxwin/CRect.h"
#include "core/print/CQZPrintBase.h"

#include <functional>

class CQuorvelaBaseObject;
class CQuorvelaMenuPage;
class CWnd;

// Where the picture lands on the sheet, in printer pixels.
struct PrintPlacement
{
    double scale = 1.0;
    CSize size;
    CPoint offset;
};

class CQVSPrint : public CQZPrintBase
{
public:
    CQVSPrint(BOOL showPrintDialog, BOOL fitToPage);

    double GetScale() const { return m_scale; }

    // The picture of `source` screen pixels at ratioX x ratioY printer
    // pixels each: shrunk to the sheet when it is larger, enlarged when
    // fitToPage asks and it is smaller, kept inside the sheet, centred.
    static PrintPlacement PlaceOnSheet(CSize source, double ratioX, double ratioY, CSize sheet, BOOL fitToPage);
    // Whether the object's kind has a window of its own that the object pass
    // hands to PrintObjectWindow.
    static BOOL HasOwnPrintWindow(const CQuorvelaBaseObject* object);
    // Paints a windowed object into the off-screen picture of `parent`'s
    // client area; FALSE ends the object pass.
    static BOOL PrintObjectWindow(CDC* dc, CQuorvelaBaseObject* object, CWnd* parent);
    static void DrawWindowBorder(CDC* dc, CWnd* window);
    static void DrawBorderEdge(CDC* dc, const CRect& rect, BOOL border, BOOL clientEdge);

protected:
    // What one sheet shows: a window, the part of its client area to print,
    // the objects in it and how its background and drawn objects paint.
    struct PrintSource
    {
        CWnd* window = nullptr;
        CRect visible;
        CQuorvelaMenuPage* container = nullptr;
        std::function<void(CDC*)> drawContent;
    };

    BOOL OnPreparePrinting(CPrintInfo* info) override;
    BOOL OnPrintPage(CDC* printer, CPrintInfo* info) override;
    // The source as it is now: scripts run while the print dialog waits and
    // may have closed or changed what was to print. FALSE when it is gone.
    virtual BOOL FindSource(PrintSource& source);

private:
    BOOL PrintSheet(CDC& printer, const PrintSource& source);
    static BOOL Capture(CDC& memory, CSize size, const PrintSource& source);
    static BOOL PrintObjects(CDC& surface, const PrintSource& source);

    BOOL m_bShowPrintDialog;
    BOOL m_bFitToPage;
    double m_scale = 1.0;
};

// The scale that fits `source` into `target` keeping its proportions; a
// side of 0 in the source counts as a ratio of 1.
double GetPrintScale(const CRect& source, const CRect& target);
// WM_PRINT to the window into the DC (0 without one).
LRESULT SendPrintMessage(CWnd* window, CDC* dc, DWORD flags);
