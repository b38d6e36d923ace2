/* Resource and command ids of the class library; .rc files include this
   too, so it holds #defines only. */
#pragma once

/* The application title: the caption of AfxMessageBox. */
#define AFX_IDS_APP_TITLE 0xE000

/* The first pane of a frame: its view. */
#define AFX_IDW_PANE_FIRST 0xE900

/* Commands the framework handles itself. */
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_APP_EXIT 0xE141
