// Resource ids of the status window's dialog template.
#pragma once

#define IDD_STATUS_DIALOG 145
#define IDC_STATUS_ICON 1019
#define IDC_STATUS_METER 1020
#define IDC_STATUS_TEXT 1021
#define IDC_STATUS_MESSAGE 1022
#define IDC_STATUS_CANCEL 1023
