// Helpers of the zip kit tests: scratch folders below the test's working
// folder, files, and archives made directly with libzip (which writes any
// name, hostile ones included).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/zipkit/ZipKit.h"

namespace zipkit_test {

struct TestEntry
{
    TestEntry(std::string entryName, std::string entryContent, std::string entryPassword = "", int entryLevel = 6)
        : name(std::move(entryName)), content(std::move(entryContent)), password(std::move(entryPassword)),
          level(entryLevel)
    {}
    std::string name;
    std::string content;
    std::string password;  // empty: not encrypted
    int level;             // 0 stores
};

// Made by make-fixtures.sh with Info-ZIP at build time.
std::string Fixture(const std::string& name);

// A fresh, empty folder named after the running test.
std::string ScratchFolder();
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool Exists(const std::string& path);
void MakeArchive(const std::string& path, const std::vector<TestEntry>& entries);

// The records point into the strings given: keep them alive while in use.
UNZIPCMDSTRUCT UnzipRecord(int function, const std::string& archive);
ZIPCMDSTRUCT ZipRecord(const std::string& archive, const std::string& items);
std::string Quoted(const std::vector<std::string>& items);

}  // namespace zipkit_test
