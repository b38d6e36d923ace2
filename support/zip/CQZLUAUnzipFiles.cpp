/*
 * Fills an unzip command record through setters and runs the kit on it. The constructor points the
 * record at this object's buffers and callbacks, so the object has to stay alive while the kit
 * runs. Run joins the collected names into one quoted list before it calls the kit, and Rename
 * gathers the names reported back.
 */
#include "support/zip/CQZLUAUnzipFiles.h"

#include "support/zip/ZipEngineCommon.h"

#include <cstring>

namespace {
// The engine behind the callbacks' user data, which is its base.
CQZLUAUnzipFiles& EngineOf(void* userData)
{
    // The pointer was made from the base type, so it goes back to that type before the cast down;
    // a direct cast to this class would skip any address adjustment.
    return static_cast<CQZLUAUnzipFiles&>(*static_cast<CQZZipKitEngine*>(userData));
}
}  // namespace

CQZLUAUnzipFiles::CQZLUAUnzipFiles() : m_reportedNames(10), m_names(10)
{
    memset(m_szDestination, 0, sizeof m_szDestination);
    InitExtractRecord(m_cmd, m_szZipFile, m_szDestination,
                      {&CQZLUAUnzipFiles::MajorStatus, &CQZLUAUnzipFiles::MinorStatus, &CQZLUAUnzipFiles::Rename,
                       &CQZLUAUnzipFiles::Message},
                      StatusUserData());
    m_cmd.updateFlag = 1;
    m_cmd.overWriteFlag = 1;
}

void CQZLUAUnzipFiles::AddFileList(const CStringList& names)
{
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
        m_names.AddTail(names.GetNext(pos));
}

void CQZLUAUnzipFiles::SetDestination(CString folder)
{
    folder.TrimRight('\\');
    // The added backslash counts towards the buffer size. The flag is set anew at each call, so a
    // later folder that fits clears it.
    m_bDestinationUnfit = !CopyToBuffer(m_szDestination, sizeof m_szDestination, folder + "\\");
}

void CQZLUAUnzipFiles::SetRecurse(BOOL recurse)
{
    m_bRecurse = recurse;
    m_cmd.recurseFlag = recurse ? 1 : 0;
}

void CQZLUAUnzipFiles::SetUseFolderNames(BOOL use)
{
    m_bUseFolderNames = use;
    m_cmd.noDirectoryNamesFlag = use ? 0 : 1;
}

void CQZLUAUnzipFiles::SetPassword(BOOL decrypt, CString password)
{
    m_bDecrypt = decrypt;
    m_cmd.decryptFlag = decrypt ? 1 : 0;
    m_cmd.lpszDecryptCode = StorePassword(decrypt, password);
}

void CQZLUAUnzipFiles::SetOverwriteMode(int mode)
{
    m_nOverwriteMode = mode;
    m_cmd.freshenFlag = 0;
    // Update and overwrite are 1 and 1 for mode 1, 0 and 1 for mode 2, and both 0 for other modes.
    m_cmd.updateFlag = mode == 1 ? 1 : 0;
    m_cmd.overWriteFlag = mode == 1 || mode == 2 ? 1 : 0;
}

int CQZLUAUnzipFiles::Run()
{
    m_reportedNames.RemoveAll();
    const BOOL listed = BuildQuotedList(m_names, m_fileSpec);
    // Set at each Run because rebuilding the list may move its text. Below, a password that does
    // not fit matters only while decryption is on.
    m_cmd.lpszFilespec = m_fileSpec;
    if (m_bPathUnfit || m_bDestinationUnfit || (m_bDecrypt && m_bPasswordUnfit) || !listed)
        return UNZIP_ERR_SYNTAX;
    return UnzipExecute(&m_cmd);
}

int CQZLUAUnzipFiles::Rename(char* name, void* userData)
{
    return CollectReportedName(EngineOf(userData).m_reportedNames, name);
}

int CQZLUAUnzipFiles::Message(const char*, int kind, void* userData)
{
    return AnswerMessage(EngineOf(userData).m_cmd, kind);
}
