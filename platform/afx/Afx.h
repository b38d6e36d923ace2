// The portable core of the class library: include this one header.
#pragma once

// Win32 basics and the code page
#include "platform/afx/WinTypes.h"
#include "platform/afx/CodePage.h"

// Text and time
#include "platform/afx/CString.h"
#include "platform/afx/CTime.h"

// Run-time classes
#include "platform/afx/CRuntimeClass.h"
#include "platform/afx/CObject.h"

// Exceptions
#include "platform/afx/CException.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CFileException.h"
#include "platform/afx/CInvalidArgException.h"
#include "platform/afx/CMemoryException.h"

// Files and archives
#include "platform/afx/CFileStatus.h"
#include "platform/afx/CFile.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/CArchive.h"

// Collections
#include "platform/afx/SerializeElements.h"
#include "platform/afx/HashKey.h"
#include "platform/afx/CList.h"
#include "platform/afx/CObList.h"
#include "platform/afx/CPtrList.h"
#include "platform/afx/CStringList.h"
#include "platform/afx/CTypedPtrList.h"
#include "platform/afx/CArray.h"
#include "platform/afx/CByteArray.h"
#include "platform/afx/CMap.h"
#include "platform/afx/CMapStringToPtr.h"
