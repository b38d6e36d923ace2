/*
 * Turns an archive failure into a heap-allocated exception and its cause into readable text.
 * AfxThrowArchiveException stores the cause and archive name, and GetErrorMessage later builds the
 * message from them through Describe.
 */
#include "platform/afx/CArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {
LPCTSTR Describe(int cause)
{
    switch (cause) {
    case CArchiveException::none: return "No error occurred.";
    case CArchiveException::readOnly: return "Tried to write to an archive opened for loading.";
    case CArchiveException::endOfFile: return "Reached end of file while reading an object.";
    case CArchiveException::writeOnly: return "Tried to read from an archive opened for storing.";
    case CArchiveException::badIndex: return "Invalid file format.";
    case CArchiveException::badClass: return "Tried to read an object into an object of the wrong type.";
    case CArchiveException::badSchema: return "Tried to read an object with a different version of the class.";
    // Takes genericException and values outside the enum, so a message always exists.
    default: return "An unexpected error occurred while reading or writing an archive.";
    }
}
}  // namespace

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    CString message(Describe(m_cause));
    // For "a.dat" and endOfFile the text is "a.dat: Reached end of file while reading an object."
    if (!m_strFileName.IsEmpty())
        message = m_strFileName + ": " + message;
    return CopyMessage(message, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    // Thrown as a pointer: whoever catches it and does not rethrow it calls Delete, as the
    // CArchive destructor does.
    throw new CArchiveException(cause, lpszArchiveName);
}
