// The missing-technology dialog: before the first page it calls every
// detection item's function, lists the technologies that are missing (or
// too old) with their icons, checks again every two seconds and ends with
// one of three outcomes: all present, ignored, or aborted.
#pragma once

#include "core/detection/MissingControlsRes.h"
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CImageList.h"
#include "ui/lists/CListBoxST.h"

#include <vector>

class CMissingTechnologyItemRT;
class CRuntimeDoc;

class CMissingControlsDlg : public CDialog
{
public:
    enum { IDD = IDD_MISSING_CONTROLS };
    enum Outcome { outcomeNone, outcomeDone, outcomeIgnored, outcomeAborted };

    static const UINT_PTR kCheckTimerID = 1;
    static const UINT kCheckInterval = 2000;
    static const int kIconSize = 32;
    // The most of a text shown per line of an entry: an entry is at most
    // 255 pixels high, and drawing a megabyte on every paint would stall
    // the dialog.
    static const int kMaxShownText = 4096;

    explicit CMissingControlsDlg(CRuntimeDoc* pDoc);

    // The host: shows the dialog over a hidden owner that carries the
    // title to the taskbar, and waits for its outcome. The dialog and the
    // owner are gone when it returns. A WM_QUIT ends the wait (as an
    // abort) and is posted again.
    static Outcome Run(CRuntimeDoc& doc);

    // 1 when the item's technology is missing, 0 when present. Sets the
    // item's version variable to the detected version, "0.0.0.0" when
    // there is none or the function fails.
    int DetectItem(const CMissingTechnologyItemRT& item);

    Outcome GetOutcome() const { return m_outcome; }
    CListBoxST& GetList() { return m_list; }
    CImageList& GetImages() { return m_images; }

protected:
    BOOL OnInitDialog() override;
    // Enter: never taken for "all present".
    void OnOK() override;
    // Ignore, Escape and the close box; nothing while Ignore is disabled.
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    void OnAbort();
    void OnHelp();
    void OnListDblClk();

    DECLARE_MESSAGE_MAP()

private:
    // Dispatches messages, through the dialog's keyboard interface, until
    // the dialog has an outcome or is gone.
    void WaitForOutcome();
    void LoadIcons();
    // The image list index of the entry's icon; -1 when it cannot be read.
    int AddIcon(const CString& strEntry);
    void SetTexts();
    void ArrangeButtons();
    void FillList();
    // Runs every detection again; entries that are now present go.
    void CheckAgain();
    void EnableIgnore(int nRequiredMissing);
    void Finish(Outcome outcome);
    void OpenTarget(const CString& strTarget);

    CRuntimeDoc* m_pDoc;
    CListBoxST m_list;
    CImageList m_images;
    std::vector<int> m_iconOfItem;
    UINT_PTR m_nTimer = 0;
    // A detection function's error box pumps messages: no check may start
    // inside another.
    BOOL m_bChecking = FALSE;
    Outcome m_outcome = outcomeNone;
};
