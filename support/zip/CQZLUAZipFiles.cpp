/*
 * Collects files and options for a zip command record and runs the kit on it. The setters may come
 * in any order before Run, which alone turns the file list into the quoted string the record
 * needs. The list is kept afterwards, so a second Run passes the same files again unless
 * ClearFileList comes between.
 */
#include "support/zip/CQZLUAZipFiles.h"

#include "support/zip/ZipEngineCommon.h"

#include <cstring>

namespace {
constexpr uint16_t kStoreFolderNamesOption = 0x0001;
}

CQZLUAZipFiles::CQZLUAZipFiles() : m_files(10)
{
    // Cleared before the fields are set, so flags not named here start at zero. The level and
    // folder flags below match the members' initial values of 5 and FALSE.
    memset(&m_cmd, 0, sizeof m_cmd);
    m_cmd.structSize = sizeof m_cmd;
    m_cmd.Function = ZIP_ADD;
    m_cmd.lpszZIPFile = m_szZipFile;
    m_cmd.compFactor = m_nCompressionLevel;
    m_cmd.lpMajorStatus = &CQZLUAZipFiles::MajorStatus;
    m_cmd.lpMajorUserData = StatusUserData();
    m_cmd.lpMinorStatus = &CQZLUAZipFiles::MinorStatus;
    m_cmd.lpMinorUserData = StatusUserData();
    m_cmd.noDirectoryNamesFlag = 1;
    m_cmd.noDirectoryEntriesFlag = 1;
}

void CQZLUAZipFiles::AddFileList(const CStringList& files)
{
    for (POSITION pos = files.GetHeadPosition(); pos != nullptr;)
        m_files.AddTail(files.GetNext(pos));
}

void CQZLUAZipFiles::ClearFileList()
{
    m_files.RemoveAll();
}

void CQZLUAZipFiles::SetStoreFolderNames(BOOL store)
{
    m_bStoreFolderNames = store;
    m_cmd.noDirectoryNamesFlag = store ? 0 : 1;
    m_cmd.noDirectoryEntriesFlag = store ? 0 : 1;
    if (store)
        m_cmd.wZipSubOptions |= kStoreFolderNamesOption;
}

void CQZLUAZipFiles::SetPassword(BOOL encrypt, CString password)
{
    m_bEncrypt = encrypt;
    m_cmd.encryptFlag = encrypt ? 1 : 0;
    m_cmd.lpszEncryptCode = StorePassword(encrypt, password);
}

void CQZLUAZipFiles::SetCompressionLevel(int level)
{
    // A level of 12 becomes 9 and -3 becomes 0, in the member as well as in the record.
    m_nCompressionLevel = level < 0 ? 0 : level > 9 ? 9 : level;
    m_cmd.compFactor = m_nCompressionLevel;
}

void CQZLUAZipFiles::SetRecurse(BOOL recurse)
{
    m_cmd.recurseFlag = recurse ? 1 : 0;
}

int CQZLUAZipFiles::Run()
{
    const BOOL listed = BuildQuotedList(m_files, m_itemList);
    // Fetched again after each rebuild, as the string's storage may have moved.
    m_cmd.lpszItemList = m_itemList;
    if (m_bPathUnfit || (m_bEncrypt && m_bPasswordUnfit) || !listed)
        return ZIP_ERR_PARAMETERS;
    return ZipExecute(&m_cmd);
}
