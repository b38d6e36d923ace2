// The files of the writer's tests: the folder of their descriptions' media,
// a data file of each test's own, and its entries read back as the engine
// reads them.
#pragma once

#include "core/records/CQZRecordStream.h"
#include "tests/core/records/DataFileEntry.h"
#include "tests/testpaths/TestPaths.h"
#include "tools/projwriter/CProjectWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

const std::string kFolder = TestPath(QZ_TEST_DATA_DIR "/");

// One data file per test: CTest runs the tests side by side.
inline std::string DataFile()
{
    return TestPath(QZ_BUILD_DIR "/tests/tools/projwriter/") +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".cdd";
}

inline bool DataFileExists()
{
    FILE* pFile = fopen(DataFile().c_str(), "rb");
    if (pFile)
        fclose(pFile);
    return pFile != nullptr;
}

template <class T>
void ReadEntry(const char* pszEntry, T& record, const std::string& dataFile = DataFile())
{
    std::vector<BYTE> bytes;
    ASSERT_TRUE(ReadDataFileEntry(dataFile.c_str(), pszEntry, bytes)) << pszEntry;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(record, pszEntry, bytes.data(), bytes.size(), strError)) << strError.GetString();
}

inline void Write(const char* pszDescription)
{
    CString strError;
    ASSERT_TRUE(
        CProjectWriter::WriteFromText(pszDescription, "test.lua", kFolder.c_str(), DataFile().c_str(), strError))
        << strError.GetString();
}
