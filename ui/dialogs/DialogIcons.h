// The icon styles of the built-in dialogs and the Dialog library.
#pragma once

#include <windows.h>

enum DialogIconStyle {
    dialogIconNone = 0,
    dialogIconStop = 16,
    dialogIconQuestion = 32,
    dialogIconExclamation = 48,
    dialogIconInformation = 64
};

// A script's style number as a style: above 64 or below 0 none; 0, 16, 32
// and 48 as they are; every other value up to 64 the information icon.
int NormalizeDialogIconStyle(double style);

// The system icon of the style, null for none.
HICON LoadDialogIcon(int style);
