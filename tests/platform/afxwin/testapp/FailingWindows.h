// Windows whose handlers throw: one whose every paint fails, and one whose
// creation fails. Each deletes itself when its window goes.
#pragma once

#include "platform/afxwin/AfxWin.h"

class CFailingPaintWnd : public CWnd
{
public:
    void PostNcDestroy() override;

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};

class CFailingCreateWnd : public CWnd
{
public:
    void PostNcDestroy() override;

protected:
    int OnCreate(LPCREATESTRUCTA cs);

    DECLARE_MESSAGE_MAP()
};
