// The keys each kind of table of a description is read for, so that a key
// refused as unknown in one table names the tables it belongs in: a key
// given in the wrong table ("GlobalFunctions" at the top, a key of
// Settings) is told where it goes. A kind is named by its key path, "[n]"
// standing for an element of a list: "Settings", "Pages[n].Objects[n]"
// (the page objects of every type).
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CKeyTables
{
public:
    // A table of the kind at the key path is read for the keys.
    void Add(const std::string& path, const std::vector<std::string>& keys);
    // The key paths of the kinds of table read for the key, in the order
    // of the paths, each once, but for the kind of a table read for exactly the keys
    // asked: the one the key was refused in, wherever it stands.
    std::vector<std::string> TablesOf(const std::string& key, const std::set<std::string>& asked) const;

private:
    std::vector<std::pair<std::string, std::set<std::string>>> m_kinds;
    std::map<std::string, std::vector<size_t>> m_kindsByKey;  // indices into m_kinds
};
