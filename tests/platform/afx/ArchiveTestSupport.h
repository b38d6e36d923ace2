// Shared by the archive and collection tests: byte builders for hand-written
// fixtures, archives over memory, and small serial classes.
#pragma once

#include "platform/afx/Afx.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// Little-endian fixture bytes, written the way the format is described.
class Bytes
{
public:
    Bytes& Byte(int b)
    {
        m_bytes += static_cast<char>(b);
        return *this;
    }
    Bytes& Word(int w) { return Byte(w & 0xFF).Byte((w >> 8) & 0xFF); }
    Bytes& Dword(unsigned long long d)
    {
        return Word(static_cast<int>(d & 0xFFFF)).Word(static_cast<int>((d >> 16) & 0xFFFF));
    }
    Bytes& Chars(const std::string& text)
    {
        m_bytes += text;
        return *this;
    }
    Bytes& NewClass(const std::string& name, int schema)
    {
        return Word(0xFFFF).Word(schema).Word(static_cast<int>(name.size())).Chars(name);
    }
    const std::string& str() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The bytes a storing archive writes.
inline std::string Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    ULONGLONG length = file.GetLength();
    BYTE* data = file.Detach();
    std::string bytes(reinterpret_cast<char*>(data), static_cast<size_t>(length));
    free(data);
    return bytes;
}

// Runs a loading archive over the bytes; returns the archive exception's
// cause, or -1 when reading succeeded. A small buffer makes every read
// cross buffer ends.
inline int Load(const std::string& bytes, const std::function<void(CArchive&)>& read, int nBufSize = 4096)
{
    std::vector<BYTE> data(bytes.begin(), bytes.end());
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load, nBufSize);
    try {
        read(ar);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// A leaf: one WORD field.
class CTestLeaf : public CObject
{
    DECLARE_SERIAL(CTestLeaf)

public:
    CTestLeaf() = default;
    explicit CTestLeaf(WORD value) : m_value(value) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }

    WORD m_value = 0;
};

// A node: an int, a text and a list of children it owns. Its schema is
// versionable, so any stored schema reaches Serialize.
class CTestItem : public CObject
{
    DECLARE_SERIAL(CTestItem)

public:
    CTestItem() = default;
    CTestItem(int id, const char* name) : m_id(id), m_name(name) {}
    ~CTestItem() override
    {
        while (!m_children.IsEmpty())
            delete m_children.RemoveHead();
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_id << m_name;
        } else {
            m_schema = ar.GetObjectSchema();
            ar >> m_id >> m_name;
        }
        m_children.Serialize(ar);
    }

    int m_id = 0;
    CString m_name;
    CObList m_children;
    UINT m_schema = 0;
};

// Serial with a fixed schema 2: other stored schemas are refused.
class CTestFixed : public CObject
{
    DECLARE_SERIAL(CTestFixed)
};

// Creatable by name but not serial.
class CTestCreatable : public CObject
{
    DECLARE_DYNCREATE(CTestCreatable)
};

// Deletes every distinct object of a list that holds back-references.
inline void DeleteDistinct(CObList& list)
{
    std::set<CObject*> seen;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* p = list.GetNext(pos);
        if (p && seen.insert(p).second)
            delete p;
    }
    list.RemoveAll();
}
