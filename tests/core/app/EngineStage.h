// A published engine on disk for a test: the engine copied as <name>.exe,
// its data file written from a project description either in the folder
// Quorvela beside it or beside it, and what its scripts write there.
#pragma once

#include "platform/afx/Afx.h"

#include <string>
#include <vector>

class EngineStage
{
public:
    enum Place { inQuorvelaFolder, besideExecutable };

    // A new folder of this stage's own, named after the test, holding
    // <name>.exe; removed with the stage, the engines it ran ended.
    explicit EngineStage(const std::string& name);
    ~EngineStage();
    EngineStage(const EngineStage&) = delete;
    EngineStage& operator=(const EngineStage&) = delete;

    const std::string& Folder() const { return m_folder; }
    std::string Executable() const { return m_folder + "\\" + m_name + ".exe"; }
    std::string DataFile(Place place) const;

    // Writes the data file from a project description (a Lua table).
    void WriteProject(const char* description, Place place = inQuorvelaFolder) const;
    // Writes the data file from raw streams, packed with the archive's
    // password (or with another one).
    void WriteStreams(const std::vector<std::pair<const char*, std::vector<BYTE>>>& streams,
                      Place place = inQuorvelaFolder, const char* password = nullptr) const;
    // Writes any bytes as the data file.
    void WriteBytes(const std::string& bytes, Place place = inQuorvelaFolder) const;

    // The text of a file in the stage folder; false when it does not exist.
    bool ReadFile(const char* fileName, std::string& text) const;

    // The lines the project's scripts wrote with log(text) (see
    // kLogFunction), empty before the first; and the same once it holds
    // `entry`, failing the test when it does not within the driver's
    // usual limit.
    std::string Log() const;
    std::string WaitForLog(const std::string& entry) const;

    // Lua that defines log(text) for every script of a project: it appends
    // the text and a line feed to log.txt beside the engine.
    static const char kLogFunction[];

private:
    std::string m_name;
    std::string m_folder;
};
