// An owner-drawn list of colour names, each with a swatch of its colour.
#pragma once

#include "platform/afxwin/AfxWin.h"

class CSwatchListBox : public CListBox
{
public:
    static constexpr int kSwatchWidth = 24;

    void DrawItem(LPDRAWITEMSTRUCT item) override;
};
