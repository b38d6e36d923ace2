// A stage of the run's own for the programs a benchmark starts:
// <root>\<name>.<n>, the first <n> free, so that two runs from one build at
// once do not write over each other's engine and project; under the Wine
// harness the root is in the harness's run folder (qzdrv::StageRoot).
// Removed with everything in it when it goes: declared before the programs
// started from it, it outlives them, and they have ended by then.
#pragma once

#include "tests/driver/StageFolder.h"

#include <cstdio>
#include <string>

class RunStage
{
public:
    RunStage(const std::string& root, const std::string& name)
    {
        DWORD error = 0;
        m_made = qzdrv::MakeStageFolder(qzdrv::StageRoot(root), name, m_folder, error);
        if (!m_made)
            std::fprintf(stderr, "cannot make the stage %s (error %lu)\n", m_folder.c_str(), error);
    }

    ~RunStage()
    {
        if (m_made)
            qzdrv::RemoveTree(m_folder);
    }

    RunStage(const RunStage&) = delete;
    RunStage& operator=(const RunStage&) = delete;

    bool Made() const { return m_made; }
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    bool m_made = false;
};
