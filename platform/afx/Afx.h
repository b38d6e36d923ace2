// The portable core of the class library: include this one header.
#pragma once

#include "platform/afx/WinTypes.h"
#include "platform/afx/CodePage.h"
#include "platform/afx/CString.h"
