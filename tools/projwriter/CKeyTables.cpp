/*
 * Indexes kinds of table by key: Add records a kind under each of its keys, and TablesOf turns the
 * stored indices back into sorted paths.
 */
#include "tools/projwriter/CKeyTables.h"

void CKeyTables::Add(const std::string& path, const std::vector<std::string>& keys)
{
    const std::set<std::string> names(keys.begin(), keys.end());
    // Each index pushed is the one emplace_back below gives this kind, so the loop must run first.
    for (const std::string& key : names)
        m_kindsByKey[key].push_back(m_kinds.size());
    m_kinds.emplace_back(path, names);
}

std::vector<std::string> CKeyTables::TablesOf(const std::string& key, const std::set<std::string>& asked) const
{
    const auto kinds = m_kindsByKey.find(key);
    if (kinds == m_kindsByKey.end())
        return {};
    // Exclusion goes by path: a path added twice is left out whole if either key set equals asked.
    std::set<std::string> own;
    for (const auto& kind : m_kinds) {
        if (kind.second == asked)
            own.insert(kind.first);
    }
    std::set<std::string> tables;
    for (const size_t nKind : kinds->second) {
        if (!own.count(m_kinds[nKind].first))
            tables.insert(m_kinds[nKind].first);
    }
    return std::vector<std::string>(tables.begin(), tables.end());
}
