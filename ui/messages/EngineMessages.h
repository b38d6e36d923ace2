// The engine's private window messages, shared by the windows that post them
// and the windows that answer them.
#pragma once

#include <windows.h>

// To the view: run the shown page's "On Show" (wParam: the page).
const UINT WM_QZ_PAGESHOWN = WM_USER + 8;
// To the view: an audio channel changed state (wParam: state, lParam: channel).
const UINT WM_QZ_AUDIOSTATE = WM_USER + 9;
// To the view: show a page (wParam: page index, lParam: force flag).
const UINT WM_QZ_JUMPTOPAGE = WM_USER + 67;
// To the view: an object takes the mouse for one of its scroll-bar parts
// (wParam: the object, lParam: the part), lets it go, or asks which part
// holds it (-1 for none).
const UINT WM_QZ_BEGINOBJECTCAPTURE = WM_USER + 27;
const UINT WM_QZ_ENDOBJECTCAPTURE = WM_USER + 28;
const UINT WM_QZ_GETCAPTUREMODE = WM_USER + 29;
// To the view: a radio button was clicked (wParam: the object), or an arrow
// key moves within its group (wParam: the key, lParam: the object).
const UINT WM_QZ_RADIOCLICKED = WM_USER + 32;
const UINT WM_QZ_RADIOARROWKEY = WM_USER + 33;
// To the page view or a dialog window: a script deleted an object (wParam:
// the object); it is no longer pressed or holding the mouse there.
const UINT WM_QZ_FORGETOBJECT = WM_USER + 35;
// To a dialog's client window: run the shown definition's "On Show".
const UINT WM_QZ_DIALOGSHOWN = WM_USER + 12;
// To a dialog shell: a left button down that no object took (lParam: the
// client point), which may start a drag; and a new client size (wParam:
// width, lParam: height).
const UINT WM_QZ_BEGINDIALOGDRAG = WM_USER + 13;
const UINT WM_QZ_SETCLIENTSIZE = WM_USER + 42;
// To the page view or a dialog window, from either thread of a slide show:
// what the show did (wParam: the code, lParam: the SlideShow object).
const UINT WM_QZ_SLIDESHOW = WM_USER + 89;
// To the view: answered 0 and nothing else.
const UINT WM_QZ_NOTHING = WM_USER + 200;
// To the main frame: a sound stream ended (wParam: channel).
const UINT WM_QZ_STREAMEND = WM_USER + 0x42;
// To the main frame: a close whose scripts have all ended may go on.
const UINT WM_QZ_CLOSEREADY = WM_USER + 0x43;
// To the tray icon's own window: the shell's notifications of the icon.
const UINT WM_QZ_TRAYNOTIFY = WM_USER + 0x141;

// Posted by a control to itself, so that its events run after its own
// handling: an Input field's "On Key" (wParam: the key), a rich text's key
// and focus events, a tree's check click (lParam: the click's screen
// position) and a tree's finished label edit (the edit waits in its list).
const UINT WM_QZ_FIELDKEY = WM_USER + 152;
const UINT WM_QZ_RICHTEXTKEY = WM_USER + 153;
const UINT WM_QZ_RICHTEXTFOCUS = WM_USER + 157;
const UINT WM_QZ_TREECHECKCLICK = WM_USER + 14;
const UINT WM_QZ_TREELABELEDITED = WM_USER + 15;
// To a control whose drawing is held over a script's turn: the turn is
// over (its window procedure hands it to CRedrawBatch::End).
const UINT WM_QZ_REDRAWBATCHEND = WM_APP + 0x2C0;
// To the video player: its bar timer's tick, posted by the timer thread;
// an auto start, posted by the owner so that "On Play" runs outside its
// paint.
const UINT WM_QZ_PLAYERBARTICK = WM_APP + 0x2B0;
const UINT WM_QZ_PLAYERAUTOPLAY = WM_APP + 0x2B1;
// To the video window: the filter graph's notification, and the end of a
// stream it posts to itself.
const UINT WM_QZ_GRAPHEVENT = WM_APP + 1;
const UINT WM_QZ_VIDEOFINISHED = WM_USER + 44;
