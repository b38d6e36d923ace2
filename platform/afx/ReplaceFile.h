// A file replaced by a new one made beside it, so that its readers find the
// older file or the whole new one, never a part.
#pragma once

// Writes the new file through to the disk, then moves it over the file at
// pszPath in one step: a crash of the system right after cannot leave an
// empty file there. Null once done; else why not, the file as it was.
const char* ReplaceFileWithNew(const char* pszPath, const char* pszNew);

#ifdef _WIN32
// The same for UTF-16 names, which may take the long form (\\?\) that a
// path past 259 characters needs.
const char* ReplaceFileWithNew(const wchar_t* pszPath, const wchar_t* pszNew);
#endif
