/*
 * Prepares what zip and unzip runs hand to the kit: name list, text buffers, extraction record and
 * callback answers. BuildQuotedList and CopyToBuffer share the zero-byte check and leave their
 * output empty on failure. InitExtractRecord stores pointers, so the buffers and the engine must
 * outlive the record's use.
 */
#include "support/zip/ZipEngineCommon.h"

#include <cstring>

namespace {

BOOL HoldsZeroByte(const CString& text)
{
    // strlen stops at the first zero byte while GetLength counts past it: a, zero, b gives 1
    // against 3.
    return strlen(text) != size_t(text.GetLength());
}

}  // namespace

BOOL BuildQuotedList(const CStringList& items, CString& text)
{
    text.Empty();
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        const CString& item = items.GetNext(pos);
        if (item.Find('"') >= 0 || HoldsZeroByte(item)) {
            text.Empty();
            return FALSE;
        }
        text += " \"" + item + "\"";
    }
    // Drops the blank put before the first item; blanks inside names are shielded by the quotes.
    text.Trim(' ');
    return TRUE;
}

BOOL CopyToBuffer(char* buffer, size_t size, const CString& text)
{
    const size_t length = size_t(text.GetLength());
    buffer[0] = '\0';
    // Equal length fails too, since the zero needs a byte: 100 bytes take 99 characters.
    if (length >= size || HoldsZeroByte(text))
        return FALSE;
    memcpy(buffer, static_cast<LPCTSTR>(text), length + 1);
    return TRUE;
}

int CollectReportedName(CStringList& names, const char* name)
{
    names.AddTail(CString(name));
    return 0;
}

int AnswerMessage(const UNZIPCMDSTRUCT& cmd, int kind)
{
    return kind == ZIPKIT_MSG_ERROR && cmd.quietFlag ? 1 : 0;
}

void InitExtractRecord(UNZIPCMDSTRUCT& cmd, const char* zipFile, const char* destination,
                       const UnzipCallbacks& callbacks, void* engine)
{
    memset(&cmd, 0, sizeof cmd);
    cmd.structSize = sizeof cmd;
    cmd.Function = UNZIP_EXTRACT;
    cmd.lpszZIPFile = zipFile;
    cmd.lpszDestination = destination;
    cmd.quietFlag = 1;
    cmd.lpMajorStatus = callbacks.major;
    cmd.lpMajorUserData = engine;
    cmd.lpMinorStatus = callbacks.minor;
    cmd.lpMinorUserData = engine;
    cmd.lpRenameProc = callbacks.rename;
    cmd.lpRenameUserData = engine;
    cmd.lpMessageDisplay = callbacks.message;
    cmd.lpMessageDisplayData = engine;
}
