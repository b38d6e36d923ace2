// One decoded entry of a button file: states that name the same entry share
// it.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afx/CObject.h"
#include "ui/image/CISImageEx.h"

class CQZBtnImageData : public CObject
{
public:
    CQZBtnImageData() = default;
    ~CQZBtnImageData() override = default;

    CString m_strName;  // the entry name as the manifest gave it
    CISImageEx m_image;
};
