// What a window that shows page objects does with them, the page view and a
// dialog's client window alike: finds them under the mouse from the top,
// keeps the pressed list, hands them the buttons, hovers and wheel turns,
// lets a Paragraph's scroll bar hold the mouse, checks radio buttons in their
// group and hands the tooltip control its texts. The window, as the host,
// says which objects it shows, whether it takes the mouse and runs its own
// "On Mouse Button".
#pragma once

#include "objects/CQuorvelaFlashObject.h"
#include "objects/CQuorvelaQuickTimeObject.h"
#include "objects/CQuorvelaWebObject.h"
#include "platform/afxwin/CPoint.h"
#include "platform/afxwin/MessageMap.h"
#include "ui/messages/EngineMessages.h"

#include <commctrl.h>

#include <vector>

class CMFCToolTipCtrl;
class CQuorvelaMenuPage;
class CQuorvelaProjectInfo;
class CWnd;

class CPageObjectInput
{
public:
    class Host
    {
    public:
        // The container whose objects show now; null while none does.
        virtual CQuorvelaMenuPage* GetShownContainer() const = 0;
        // Something is shown and the status window is not up.
        virtual BOOL TakesObjectInput() const = 0;
        // The window's "On Mouse Button" with the button's type (0 left down,
        // 1 left up, 2 right down, 3 right up) and point; nothing once the
        // window has nothing to run it for.
        virtual void RunMouseButtonEvent(int nType, CPoint point) = 0;

    protected:
        ~Host() = default;
    };

    // The window (the host) and its tooltip control outlive this.
    CPageObjectInput(CWnd& wnd, Host& host, CMFCToolTipCtrl& toolTip);

    // The shown objects from the top (the last) to the first, as they are
    // now: scripts run by one may reorder the list.
    std::vector<CQuorvelaBaseObject*> ObjectsFromTheTop() const;
    BOOL IsShown(const CQuorvelaBaseObject* pObject) const;
    // The topmost object the window's hit test finds there.
    CQuorvelaBaseObject* ObjectAt(CPoint point) const;
    // Presses the first object from the top that is hit, and only that: the
    // window raises its own event; FALSE when none is hit.
    BOOL PressObjects(CPoint point);

    // Mouse buttons while the window takes input: the objects get the
    // button, then the window's "On Mouse Button" runs; default processing
    // follows in every case. A left button down answers FALSE when it was
    // on the bare window (the pressed list is then empty), TRUE when done.
    BOOL PressLeftButton(CPoint point);
    void ReleaseLeftButton(CPoint point);
    void ClickRightButton(CPoint point, BOOL bDown);
    void HoverObjects(CPoint point);
    // The Paragraph under the point (in screen coordinates) scrolls a line.
    void ScrollByWheel(short zDelta, CPoint screenPoint);

    // Object capture: the Paragraph's scroll-bar parts hold the mouse, the
    // part's mode telling which (-1 while none does).
    void BeginCapture(CQuorvelaBaseObject* pObject, int nMode);
    void EndCapture();
    int GetCaptureMode() const { return m_nCaptureMode; }
    // The object holding the mouse gets that bar operation (the drag or the
    // button up); FALSE when none holds it.
    BOOL PassToCaptured(void (CQuorvelaBaseObject::*pfnBarOperation)(CWnd*, int, int), CPoint point);
    // A tick of the capture timer repeats the bar action; other ids are not
    // the capture's.
    void RepeatCaptured(UINT_PTR nIDEvent);
    // A deleted object is no longer pressed or holding the mouse; when the
    // objects go, none is.
    void Forget(const CQuorvelaBaseObject* pObject);
    void ForgetAll();

    // Radio groups: the object's group in the shown container.
    void CheckRadio(const CQuorvelaBaseObject* pObject);
    void MoveInRadioGroup(UINT nKey, const CQuorvelaBaseObject* pObject);

    // Tooltips: the control styled by the project's settings (the control's
    // defaults without), created and on; the text of the object under the
    // cursor, formatted, for a TTN_NEEDTEXTA or TTN_NEEDTEXTW request.
    void StartToolTips(const CQuorvelaProjectInfo* pSettings);
    void HandOutToolTipText(NMHDR* pHeader, const CQuorvelaProjectInfo& settings);

    // The first shown Web object, in list order, whose browser window is
    // the window or one of its ancestors; null when none is.
    CQuorvelaWebObject* FindWebHolding(HWND hWnd) const;

private:
    void ReleaseObjects(CPoint point);

    CWnd& m_wnd;
    Host& m_host;
    CMFCToolTipCtrl& m_toolTip;
    std::vector<CQuorvelaBaseObject*> m_pressed;
    CQuorvelaBaseObject* m_pCaptureObject = nullptr;
    int m_nCaptureMode = -1;
    UINT_PTR m_nCaptureTimer = 0;
    // The last tooltip text handed out, alive until the next request.
    char m_szToolTipText[260] = {};
    wchar_t m_wszToolTipText[260] = {};
};

// The message-map entries that hand the objects' messages to the window's
// CPageObjectInput member, their arguments unpacked; each answers 0 but the
// capture mode's.
#define QZ_OBJECT_ARG(value) reinterpret_cast<::CQuorvelaBaseObject*>(value)
#define ON_PAGE_OBJECT_MESSAGES(member)                                                                    \
    QZ_WM_ENTRY(WM_QZ_BEGINOBJECTCAPTURE,                                                                  \
                self->member.BeginCapture(QZ_OBJECT_ARG(call.wParam), static_cast<int>(call.lParam));      \
                return TRUE;)                                                                              \
    QZ_WM_ENTRY(WM_QZ_ENDOBJECTCAPTURE, self->member.EndCapture(); return TRUE;)                           \
    QZ_WM_ENTRY(WM_QZ_GETCAPTUREMODE, call.result = self->member.GetCaptureMode(); return TRUE;)           \
    QZ_WM_ENTRY(WM_QZ_RADIOCLICKED, self->member.CheckRadio(QZ_OBJECT_ARG(call.wParam)); return TRUE;)     \
    QZ_WM_ENTRY(WM_QZ_RADIOARROWKEY,                                                                       \
                self->member.MoveInRadioGroup(static_cast<UINT>(call.wParam), QZ_OBJECT_ARG(call.lParam)); \
                return TRUE;)                                                                              \
    QZ_WM_ENTRY(WM_QZ_FORGETOBJECT, self->member.Forget(QZ_OBJECT_ARG(call.wParam)); return TRUE;)

// The event-sink entries that hand the players' events to the window's
// handlers of these names, which pass them to the player holding the id: the
// Flash control's FSCommand and FlashCall, the browser's BeforeNavigate2,
// DocumentComplete and CommandStateChange, and the QuickTime control's
// movie event (with or without its cancel flag), error, full-screen change
// and mouse button down, up and move.
#define ON_PAGE_PLAYER_EVENTS(theClass)                             \
    ON_EVENT_RANGE(theClass, 3000, 3199, 150, OnFSCommand)          \
    ON_EVENT_RANGE(theClass, 3000, 3199, 197, OnFlashCall)          \
    ON_EVENT_RANGE(theClass, 3200, 3399, 250, OnNavigate)           \
    ON_EVENT_RANGE(theClass, 3200, 3399, 259, OnLoaded)             \
    ON_EVENT_RANGE(theClass, 3200, 3399, 105, OnCommandStateChange) \
    ON_EVENT_RANGE(theClass, 5600, 5799, 1, OnQTEvent)              \
    ON_EVENT_RANGE(theClass, 5600, 5799, 1, OnQTEventUncancelled)   \
    ON_EVENT_RANGE(theClass, 5600, 5799, 3, OnQTError)              \
    ON_EVENT_RANGE(theClass, 5600, 5799, 4, OnQTFullScreenChange)   \
    ON_EVENT_RANGE(theClass, 5600, 5799, 5, OnQTMouseDown)          \
    ON_EVENT_RANGE(theClass, 5600, 5799, 6, OnQTMouseUp)            \
    ON_EVENT_RANGE(theClass, 5600, 5799, 7, OnQTMouseMove)

// The handlers' declarations, for the window's class.
#define DECLARE_PAGE_PLAYER_EVENTS()                                                                                  \
    void OnFSCommand(UINT nId, LPCTSTR pszCommand, LPCTSTR pszArgs);                                                  \
    void OnFlashCall(UINT nId, LPCTSTR pszRequest);                                                                   \
    void OnNavigate(UINT nId, LPDISPATCH pBrowser, LPCTSTR pszURL, VARIANT* pFlags, VARIANT* pTarget, VARIANT* pPost, \
                    VARIANT* pHeaders, VARIANT_BOOL* pCancel);                                                        \
    void OnLoaded(UINT nId, LPDISPATCH pBrowser, LPCTSTR pszURL);                                                     \
    void OnCommandStateChange(UINT nId, long nCommand, BOOL bEnabled);                                                \
    void OnQTEvent(UINT nId, long nClass, long nEvent, long nPhase, LPDISPATCH pParameters, VARIANT_BOOL* pCancel);   \
    void OnQTEventUncancelled(UINT nId, long nClass, long nEvent, long nPhase, LPDISPATCH pParameters);               \
    void OnQTError(UINT nId, long nCode, long nOrigin);                                                               \
    void OnQTFullScreenChange(UINT nId, long nValue, long nNotification, LPCTSTR pszText);                            \
    void OnQTMouseDown(UINT nId, short nButton, short nShift, short x, short y);                                      \
    void OnQTMouseUp(UINT nId, short nButton, short nShift, short x, short y);                                        \
    void OnQTMouseMove(UINT nId, short nButton, short nShift, short x, short y);

// Their bodies: each finds the player by the control's id and hands it the
// event; navigation and the movie event are never cancelled.
#define QZ_HAND_TO_PLAYER(TPlayer, nType, call)                                                                       \
    if (auto* pPlayer = static_cast<TPlayer*>(CQuorvelaBaseObject::FindByControlId(CQuorvelaBaseObject::nType, nId))) \
        pPlayer->call;
#define IMPLEMENT_PAGE_PLAYER_EVENTS(theClass)                                                               \
    void theClass::OnFSCommand(UINT nId, LPCTSTR pszCommand, LPCTSTR pszArgs)                                \
    {                                                                                                        \
        QZ_HAND_TO_PLAYER(CQuorvelaFlashObject, typeFlash, OnFSCommand(pszCommand, pszArgs))                 \
    }                                                                                                        \
    void theClass::OnFlashCall(UINT nId, LPCTSTR pszRequest)                                                 \
    {                                                                                                        \
        QZ_HAND_TO_PLAYER(CQuorvelaFlashObject, typeFlash, OnFlashCall(pszRequest))                          \
    }                                                                                                        \
    void theClass::OnNavigate(UINT nId, LPDISPATCH, LPCTSTR pszURL, VARIANT*, VARIANT*, VARIANT*, VARIANT*,  \
                              VARIANT_BOOL*)                                                                 \
    {                                                                                                        \
        QZ_HAND_TO_PLAYER(CQuorvelaWebObject, typeWeb, OnNavigate(pszURL))                                   \
    }                                                                                                        \
    void theClass::OnLoaded(UINT nId, LPDISPATCH, LPCTSTR pszURL)                                            \
    {                                                                                                        \
        QZ_HAND_TO_PLAYER(CQuorvelaWebObject, typeWeb, OnLoaded(pszURL))                                     \
    }                                                                                                        \
    void theClass::OnCommandStateChange(UINT nId, long nCommand, BOOL bEnabled)                              \
    {                                                                                                        \
        QZ_HAND_TO_PLAYER(CQuorvelaWebObject, typeWeb, OnCommandStateChange(nCommand, bEnabled))             \
    }                                                                                                        \
    void theClass::OnQTEvent(UINT nId, long, long nEvent, long, LPDISPATCH pParameters, VARIANT_BOOL*)       \
    {                                                                                                        \
        OnQTEventUncancelled(nId, 0, nEvent, 0, pParameters);                                                \
    }                                                                                                        \
    void theClass::OnQTEventUncancelled(UINT nId, long, long nEvent, long, LPDISPATCH pParameters)           \
    {                                                                                                        \
        QZ_HAND_TO_PLAYER(CQuorvelaQuickTimeObject, typeQuickTime, OnQTEvent(nEvent, pParameters))           \
    }                                                                                                        \
    void theClass::OnQTError(UINT nId, long nCode, long nOrigin)                                             \
    {                                                                                                        \
        QZ_HAND_TO_PLAYER(CQuorvelaQuickTimeObject, typeQuickTime, OnError(nCode, nOrigin))                  \
    }                                                                                                        \
    void theClass::OnQTFullScreenChange(UINT nId, long, long nNotification, LPCTSTR)                         \
    {                                                                                                        \
        QZ_HAND_TO_PLAYER(CQuorvelaQuickTimeObject, typeQuickTime, OnFullScreenChange(nNotification))        \
    }                                                                                                        \
    void theClass::OnQTMouseDown(UINT nId, short nButton, short nShift, short x, short y)                    \
    {                                                                                                        \
        QZ_HAND_TO_PLAYER(CQuorvelaQuickTimeObject, typeQuickTime, OnMouseButtonDown(nButton, nShift, x, y)) \
    }                                                                                                        \
    void theClass::OnQTMouseUp(UINT nId, short nButton, short nShift, short x, short y)                      \
    {                                                                                                        \
        QZ_HAND_TO_PLAYER(CQuorvelaQuickTimeObject, typeQuickTime, OnMouseButtonUp(nButton, nShift, x, y))   \
    }                                                                                                        \
    void theClass::OnQTMouseMove(UINT nId, short nButton, short nShift, short x, short y)                    \
    {                                                                                                        \
        QZ_HAND_TO_PLAYER(CQuorvelaQuickTimeObject, typeQuickTime, OnMouseMove(nButton, nShift, x, y))       \
    }
