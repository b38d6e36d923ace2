// Helpers of the zip and unzip engine tests.
#pragma once

#include "platform/afx/CStringList.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace zipengine_test {

// The records are packed: their fields are read by value.
template <typename T>
T V(T value)
{
    return value;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

template <class Engine>
void AddList(Engine& engine, std::initializer_list<std::string> items)
{
    CStringList list;
    for (const std::string& item : items)
        list.AddTail(item.c_str());
    engine.AddFileList(list);
}

}  // namespace zipengine_test
