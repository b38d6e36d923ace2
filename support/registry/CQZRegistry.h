// The engine's one way to the registry: each operation names a hive by a
// root index, a key by its path below it and, where needed, a value by its
// name; it opens the key, does one thing, closes it and answers true or false.
#pragma once

#include "platform/afx/Afx.h"

#include <windows.h>

class CQZRegistry
{
public:
    CQZRegistry();
    virtual ~CQZRegistry();

    BOOL CreateKey(int nRoot, LPCTSTR pszKey);
    // Refuses a path that names the hive itself.
    BOOL DeleteKey(int nRoot, LPCTSTR pszKey);
    BOOL DeleteValue(int nRoot, LPCTSTR pszKey, LPCTSTR pszName);
    BOOL DoesKeyExist(int nRoot, LPCTSTR pszKey);
    BOOL GetAccess(int nRoot, LPCTSTR pszKey, REGSAM access);
    // The value's registry type, 0 for a missing value; false when the key
    // does not open for reading.
    BOOL GetValueType(int nRoot, LPCTSTR pszKey, LPCTSTR pszName, DWORD& dwType);
    // The value in its text form; the default text when nothing was read.
    BOOL GetValue(int nRoot, LPCTSTR pszKey, LPCTSTR pszName, LPCTSTR pszDefault, CString& strValue, BOOL bExpand);
    // Creates the key when missing, also for a type it cannot write.
    BOOL SetValue(int nRoot, LPCTSTR pszKey, LPCTSTR pszName, LPCTSTR pszValue, DWORD dwType);
    // Append in enumeration order; false without a list or when listing fails.
    BOOL GetKeyNames(int nRoot, LPCTSTR pszKey, CStringList* pNames);
    BOOL GetValueNames(int nRoot, LPCTSTR pszKey, CStringList* pNames);

    static CString GetRootName(int nRoot);
    static void ParseBinaryText(LPCTSTR pszText, CByteArray& bytes);

    // The name under which the unnamed value is listed.
    static const char kDefaultValueName[];
};
