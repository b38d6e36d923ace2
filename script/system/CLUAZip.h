// The zip and unzip engines of Zip.Add and Zip.Extract: each report of the
// kit goes to the script's callback as (item, percent, kind), or to the
// status window while it shows. After a report that lets the work go on,
// the waiting window messages are let through when 30 ms have passed since
// they last were, so that the window stays alive and the status window's
// Cancel can be pressed.
#pragma once

#include "script/system/CLUAProgressCallback.h"
#include "support/files/CTimedMessagePump.h"
#include "support/zip/CQZLUAUnzipFiles.h"
#include "support/zip/CQZLUAZipFiles.h"

class CLUAZip : public CQZLUAZipFiles
{
public:
    CLUAZip(lua_State* L, int callbackArgument);

    int OnProgress(const CString& text, UINT number, int kind) override;

    CLUAProgressCallback m_callback;
    CTimedMessagePump m_pump;
};

class CLUAUnZip : public CQZLUAUnzipFiles
{
public:
    CLUAUnZip(lua_State* L, int callbackArgument);

    int OnProgress(const CString& text, UINT number, int kind) override;

    CLUAProgressCallback m_callback;
    CTimedMessagePump m_pump;
};
