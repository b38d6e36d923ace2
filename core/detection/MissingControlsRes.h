// Resource ids of the missing-technology dialog; its template is in
// MissingControls.rc, which every program that shows the dialog includes in
// its own resources.
#pragma once

#define IDD_MISSING_CONTROLS 140
#define IDC_MISSING_MESSAGE 1000
#define IDC_MISSING_LIST 1015
#define IDC_MISSING_ABORT 1016
#define IDC_MISSING_HELP 3
