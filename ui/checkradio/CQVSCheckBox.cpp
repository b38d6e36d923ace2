/*
 * Gives the check box control its MFC run-time class record.
 */
#include "ui/checkradio/CQVSCheckBox.h"

IMPLEMENT_DYNAMIC(CQVSCheckBox, CQVSCheckControl)
