/*
 * Reduces a script's number to one of the five icon styles and loads the matching system icon.
 */
#include "ui/dialogs/DialogIcons.h"

#include <cmath>

int NormalizeDialogIconStyle(double style)
{
    // NaN needs its own test, as it passes both comparisons. The bound is 65 exclusive: 64.9
    // truncates to 64 and gives the information icon, 65 gives none.
    if (std::isnan(style) || style < 0 || style >= dialogIconInformation + 1)
        return dialogIconNone;
    const int whole = static_cast<int>(style);
    switch (whole) {
    case dialogIconNone:
    case dialogIconStop:
    case dialogIconQuestion:
    case dialogIconExclamation: return whole;
    default: return dialogIconInformation;
    }
}

// These are shared system icons, so the caller must not destroy them.
HICON LoadDialogIcon(int style)
{
    switch (style) {
    case dialogIconStop: return ::LoadIconA(nullptr, IDI_HAND);
    case dialogIconQuestion: return ::LoadIconA(nullptr, IDI_QUESTION);
    case dialogIconExclamation: return ::LoadIconA(nullptr, IDI_EXCLAMATION);
    case dialogIconInformation: return ::LoadIconA(nullptr, IDI_ASTERISK);
    default: return nullptr;
    }
}
