// What the zip and unzip engines share: the quoted name list of their
// command records, the fixed text buffers the records point at, and the
// answers of the kit's callbacks.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afx/CStringList.h"
#include "platform/zipkit/ZipKit.h"

#include <cstddef>
#include <cstdint>

// The items in double quotes, separated by single blanks. The kit splits
// the list at quotes and cannot escape one, so an item holding a double
// quote (or a zero byte, which would end it early) would name other files:
// false then, and the text is left empty.
BOOL BuildQuotedList(const CStringList& items, CString& text);

// The text with its zero into a buffer of size bytes; false, and an empty
// buffer, when it does not fit (or holds a zero byte), so that nothing
// ever works on a cut path or password.
BOOL CopyToBuffer(char* buffer, size_t size, const CString& text);

// The rename callback: the name the kit reports goes on the list and is
// kept (0).
int CollectReportedName(CStringList& names, const char* name);

// The message callback: a quiet run skips an entry that cannot be
// extracted and goes on with the others (1).
int AnswerMessage(const UNZIPCMDSTRUCT& cmd, int kind);

// An extraction record from zero: the archive and destination buffers, quiet,
// and the four callbacks with the engine as their user data.
struct UnzipCallbacks
{
    ZIPKIT_STATUSPROC major;
    ZIPKIT_STATUSPROC minor;
    ZIPKIT_RENAMEPROC rename;
    ZIPKIT_MESSAGEPROC message;
};
void InitExtractRecord(UNZIPCMDSTRUCT& cmd, const char* zipFile, const char* destination,
                       const UnzipCallbacks& callbacks, void* engine);
