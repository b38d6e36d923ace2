// The two drawing passes over the objects of a page or dialog definition and
// their tool tips, shared by the page view and the dialog client window.
#pragma once

class CDC;
class CMFCToolTipCtrl;
class CQuorvelaMenuPage;
class CRect;
class CWnd;

// The drawn objects in list order, those the clip box meets and the DC
// shows.
void DrawDrawnObjects(CQuorvelaMenuPage& container, CWnd* pWnd, CDC* pDC, const CRect& clip, CMFCToolTipCtrl* pToolTip);
// The windowed objects from the last to the first, those the clip box meets.
void DrawWindowedObjects(CQuorvelaMenuPage& container, CWnd* pWnd, CDC* pDC, const CRect& clip,
                         CMFCToolTipCtrl* pToolTip);
// The windowed pass of a paint that makes the controls of a container just
// shown: the window's drawing is held while they are made and set up, then
// each child window is drawn once.
void MakeWindowedObjects(CQuorvelaMenuPage& container, CWnd* pWnd, CDC* pDC, const CRect& clip,
                         CMFCToolTipCtrl* pToolTip);
// A tool for each object that takes part in tool tips, numbered from the
// first id on: the control's window, else the object's rectangle on the
// window; the others are marked as having none. The count of tools added.
int AddObjectToolTips(CQuorvelaMenuPage& container, CWnd* pWnd, CMFCToolTipCtrl& toolTip, int nFirstId);
