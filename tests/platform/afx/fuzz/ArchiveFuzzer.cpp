// Loads a tagged object list from arbitrary bytes. Whatever loads must store
// and load again to the same bytes; whatever fails must fail with an archive
// exception. The classes below reach every element form the library reads.
#include "platform/afx/Afx.h"

#include <cstdlib>
#include <string>

class CFuzzNode : public CObject
{
    DECLARE_SERIAL(CFuzzNode)

public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_number << m_text << m_time << m_pLink;
        } else {
            ar.GetObjectSchema();
            ar >> m_number >> m_text >> m_time >> m_pLink;
        }
        m_children.Serialize(ar);
        m_strings.Serialize(ar);
        m_bytes.Serialize(ar);
        m_words.Serialize(ar);
    }

    int m_number = 0;
    CString m_text;
    CTime m_time;
    CObject* m_pLink = nullptr;  // not owned: the archive's table frees everything
    CObList m_children;
    CStringList m_strings;
    CByteArray m_bytes;
    CArray<WORD, WORD> m_words;
};

class CFuzzLeaf : public CObject
{
    DECLARE_SERIAL(CFuzzLeaf)

public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }

    BYTE m_value = 0;
};

IMPLEMENT_SERIAL(CFuzzNode, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFuzzLeaf, CObject, 1)

namespace {
// Frees every object the load created, loaded fully or not; the fuzz
// classes own nothing, so each is deleted exactly once.
class CFreeingArchive : public CArchive
{
public:
    using CArchive::CArchive;
    ~CFreeingArchive()
    {
        for (const LoadEntry& entry : m_loadTable) {
            if (!entry.isClass)
                delete static_cast<CObject*>(entry.p);
        }
    }
};

// Loads a list from the bytes; on success gives the bytes it stores.
bool LoadAndStore(const std::string& input, std::string& stored)
{
    std::string data(input);
    CMemFile file(reinterpret_cast<BYTE*>(&data[0]), static_cast<UINT>(data.size()));
    CFreeingArchive ar(&file, CArchive::load, 64);
    CObList list;
    try {
        list.Serialize(ar);
    } catch (CArchiveException* e) {
        e->Delete();
        return false;
    }
    CMemFile out;
    {
        CArchive store(&out, CArchive::store);
        list.Serialize(store);
        store.Close();
    }
    ULONGLONG length = out.GetLength();
    BYTE* bytes = out.Detach();
    stored.assign(reinterpret_cast<char*>(bytes), static_cast<size_t>(length));
    std::free(bytes);
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string first, second;
    if (!LoadAndStore(std::string(reinterpret_cast<const char*>(data), size), first))
        return 0;
    if (!LoadAndStore(first, second) || second != first)
        std::abort();
    return 0;
}
