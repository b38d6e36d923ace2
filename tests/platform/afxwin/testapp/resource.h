/* Resource and command ids of the test program. */
#pragma once

#define IDR_MAINFRAME 128
#define IDS_NOTHING_KNOWN 129

#define IDD_NAME 200
#define IDD_NOTES 201

#define IDC_NAME 1001
#define IDC_COLORS 1002
#define IDC_FAILING_PAINT 1003
#define IDC_FAILING_CREATE 1004

#define ID_COLOR_RED 32801
#define ID_COLOR_GREEN 32802
#define ID_COLOR_BLUE 32803
#define ID_DIALOG_NAME 32820
#define ID_DIALOG_NOTES 32821
#define ID_ASK 32822
