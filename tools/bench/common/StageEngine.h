// A published project for a benchmark to drive: the engine copied as
// <name>.exe into the stage, its data file written from the description
// into the stage's folder Quorvela, and the project's own folder made.
#pragma once

#include "tools/projwriter/CProjectWriter.h"

#include <windows.h>

#include <cstdio>
#include <string>

inline bool StageEngine(const char* engine, const std::string& stage, const std::string& name,
                        const std::string& description, const char* projectFolder)
{
    CreateDirectoryA(stage.c_str(), nullptr);
    CreateDirectoryA((stage + "\\Quorvela").c_str(), nullptr);
    CreateDirectoryA((stage + "\\" + projectFolder).c_str(), nullptr);
    CString error;
    if (CopyFileA(engine, (stage + "\\" + name + ".exe").c_str(), FALSE) &&
        CProjectWriter::WriteFromText(description.c_str(), "bench.lua", stage.c_str(),
                                      (stage + "\\Quorvela\\" + name + ".cdd").c_str(), error))
        return true;
    std::fprintf(stderr, "cannot stage the engine: %s\n", error.GetString());
    return false;
}
