// Where the run stands: the data file it plays and the flags one part of the
// engine sets and another reads (the frame, the view, the navigator and the
// script libraries), in one record that the document owns for the run.
#pragma once

#include "platform/afx/CString.h"

struct CRunState
{
    // Whether the data file is still there (the project may run from a
    // disc that was taken out).
    BOOL IsDataFileAccessible() const;

    CString m_strDataFilePath;
    // The project's Plugins folder: transitions, action plug-ins, skins.
    CString m_strPluginsFolder;
    // The missing-technology dialog was aborted: the close asks no script.
    int m_bDetectionAborted = 0;
    // The main window has begun to close.
    int m_bClosing = 0;
    // A script or the dialog preview asked the run to end; loops that wait
    // on the user stop early.
    int m_bExitRequested = 0;
    // The screen's bits per pixel, measured at the first update.
    int m_nColourDepth = 8;
    // Application.SetMenuBarActive: the menu bar takes the mouse.
    int m_bMenuBarActive = 1;
    // While the left page's objects give up their windows, nothing paints
    // them.
    int m_bDestroyingObjects = 0;
    // The close waits for its timer; a page change starts over.
    int m_bCloseTimer = 0;
    // Application.SetRedraw: object changes repaint at once.
    int m_bRedraw = 1;
};
