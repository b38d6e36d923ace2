// One print job: the print dialog (or the default printer), the document,
// the page loop, and the end or abort of the document. Derived jobs draw
// the pages.
#pragma once

#include "platform/afxwin/CDC.h"
#include "platform/afxwin/CPrintInfo.h"

class CQZPrintBase
{
public:
    CQZPrintBase() = default;
    CQZPrintBase(const CQZPrintBase&) = delete;
    CQZPrintBase& operator=(const CQZPrintBase&) = delete;
    virtual ~CQZPrintBase() = default;

    // Runs the whole job; a cancelled dialog, a missing printer or a failed
    // page only shortens or cancels it.
    void Print();

    // Sets landscape orientation and Letter paper in a device mode block.
    static void SetLandscapeLetter(HGLOBAL devMode);

protected:
    virtual BOOL OnBeginPrinting(CDC*, CPrintInfo*) { return TRUE; }
    virtual BOOL OnPrintPage(CDC*, CPrintInfo*) { return TRUE; }
    virtual void OnEndPrinting(CDC*, CPrintInfo*) {}
    // Chooses the printer and leaves its DC in the record's dialog; FALSE
    // when there is none to print on.
    virtual BOOL OnPreparePrinting(CPrintInfo* info);

private:
    static BOOL PrepareThroughDialog(CPrintDialog& dialog);
    static BOOL PrepareDirect(CPrintDialog& dialog);
    // The pages of the range, each started, drawn and ended; FALSE when one
    // did not end well.
    BOOL PrintPages(CDC& printer, CPrintInfo& info);
};
