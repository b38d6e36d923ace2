// The document's current page, the page change that replaces it and the back
// and forward history of page names. It changes the project's pages, tells
// its listener what happens to them and draws on whatever surface is
// attached: it knows neither the document nor the view.
#pragma once

#include "platform/afx/CStringList.h"

#include <windows.h>

class CProjectStream;
class CQuorvelaMenuPage;
class CWnd;
struct CRunState;

class CPageNavigator
{
public:
    // The moves of Page.Navigate, by the numbers scripts pass.
    enum Move { moveFirst = 0, moveLast = 1, moveNext = 2, movePrevious = 3, moveBack = 4, moveForward = 5 };

    // What a page change fires, in this order: the left page closes, its
    // objects are gone, the new page preloads. The scripts run here.
    class Events
    {
    public:
        virtual void OnPageClosing(const CQuorvelaMenuPage& page) = 0;
        virtual void OnPageLeft() = 0;
        virtual void OnPagePreload(const CQuorvelaMenuPage& page, int nIndex) = 0;

    protected:
        ~Events() = default;
    };

    // The window the pages show in. Attached while it exists.
    class Surface
    {
    public:
        virtual SIZE GetPageAreaSize() const = 0;
        // The left page's objects are no longer pressed or holding the mouse.
        virtual void ForgetPageObjects() = 0;
        // The transition of that name (a plug-in the surface knows) draws
        // the page at that index over what the surface shows; an unknown
        // name draws nothing.
        virtual void PlayTransition(int nIndex, const CString& strName, const CString& strSettings) = 0;
        // The page just made current paints at once; its "On Show" is asked
        // for after the paint.
        virtual void ShowNewPage(CQuorvelaMenuPage& page) = 0;
        // The page change is over: tool tips and hover states follow it.
        virtual void FinishPageChange() = 0;

    protected:
        ~Surface() = default;
    };

    CPageNavigator(CProjectStream& project, CRunState& state, Events& events)
        : m_project(project), m_state(state), m_events(events)
    {}
    CPageNavigator(const CPageNavigator&) = delete;
    CPageNavigator& operator=(const CPageNavigator&) = delete;

    // The page shown; null before the first page change.
    CQuorvelaMenuPage* GetCurrentPage() const { return m_pCurrentPage; }
    // 0 before the first page change, as the moves count from there.
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    // Makes the page current as it is, without the page change: nothing
    // closes, runs or draws.
    void SetCurrentPage(CQuorvelaMenuPage* pPage, int nIndex);

    // Null detaches the surface; page changes go on without drawing.
    void SetSurface(Surface* pSurface) { m_pSurface = pSurface; }

    // The page change. Every page shows through JumpToPage; an index that
    // names no page is ignored. Without the force flag the page already
    // shown is not shown again.
    void JumpToPage(int nIndex, BOOL bForce);
    // Every object of the current page takes the page area's new size;
    // nothing in full-screen style, whose page keeps its design size.
    void ResizePageObjects(int nWidth, int nHeight);
    // Every object of the current page lets go of its window and id.
    void DestroyPageControls();

    // The history. Only Page.Jump and Page.Navigate change it, through
    // these; without a current page none of them records anything.
    const CStringList& GetBackHistory() const { return m_backHistory; }
    const CStringList& GetForwardHistory() const { return m_forwardHistory; }
    void ClearHistory();
    // Replaces both lists; tests start from a given history this way.
    void SetHistory(const CStringList& back, const CStringList& forward);
    // A jump away from the current page: its name goes on the back list and
    // the forward list empties. A jump to the page of that exact name (the
    // one shown) records nothing.
    void RecordJump(const CString& strTargetName);
    // The first half of a move of Page.Navigate: the current page's name
    // goes on the forward list for moveBack, else on the back list; the
    // other moves empty the forward list. For moveBack and moveForward also
    // takes the name to go to off the other list; FALSE when there is none.
    BOOL RecordMove(int nMove, CString& strTargetName);
    // The move found no page: what RecordMove added is taken back, what it
    // emptied or took off stays so.
    void CancelMove(int nMove);
    // The move leads to that page: a move other than back or forward onto
    // the current page adds no history entry.
    void FinishMove(int nMove, const CString& strTargetName);

private:
    // The project's title on the main window.
    void ShowProjectTitle(CWnd& mainWnd) const;
    // The project's menu bar on the main window, once in the run.
    void ApplyProjectMenuBar();
    // The page that is left has run "On Close"; its objects let go of their
    // windows, ids and timers.
    void LeaveCurrentPage();
    // The left page's objects give up their windows: in release mode 1 the
    // windowed kinds only, else every object.
    void ReleasePageObjects(CQuorvelaMenuPage& page);
    void ResizeObjects(CQuorvelaMenuPage& page, int nWidth, int nHeight);
    // Makes the page current and runs its "On Preload"; FALSE when that
    // script has shown another page meanwhile.
    BOOL ShowPage(CQuorvelaMenuPage* pPage, int nIndex);
    // Asks for the disc until the data file is back; FALSE when the user
    // cancels, which closes the run.
    BOOL WaitForDataFile();
    // The list RecordMove added the current page's name to.
    CStringList& RecordedList(int nMove);

    CProjectStream& m_project;
    CRunState& m_state;
    Events& m_events;
    Surface* m_pSurface = nullptr;
    int m_nCurrentIndex = 0;
    CQuorvelaMenuPage* m_pCurrentPage = nullptr;
    CStringList m_backHistory;
    CStringList m_forwardHistory;
};
