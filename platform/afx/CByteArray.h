// An array of bytes; its archive form is a count and the bytes.
#pragma once

#include "platform/afx/CArray.h"

class CByteArray : public CArray<BYTE, BYTE>
{
    DECLARE_SERIAL(CByteArray)
};
