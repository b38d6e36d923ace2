// Loads lists of small serialised objects of growing length and prints the
// cost per object, which must stay flat: the tag table is indexed, never
// searched. The baseline builds the same objects and list without an
// archive: what it costs is memory (allocation, caches), and the archive's
// own share is the difference. The last column loads each object once more
// as a back-reference, so large lists also read big tags.
#include "platform/afx/Afx.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

class CBenchItem : public CObject
{
    DECLARE_SERIAL(CBenchItem)

public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_id << m_flags << m_name;
        else
            ar >> m_id >> m_flags >> m_name;
    }

    int m_id = 0;
    WORD m_flags = 0;
    CString m_name;
};

IMPLEMENT_SERIAL(CBenchItem, CObject, 1)

namespace {
std::vector<BYTE> StoreList(int nCount, bool withBackReferences)
{
    CObList list;
    for (int i = 0; i < nCount; ++i) {
        auto* item = new CBenchItem;
        item->m_id = i;
        item->m_name.Format("item%d", i);
        list.AddTail(item);
    }
    if (withBackReferences) {
        for (POSITION pos = list.GetHeadPosition(); pos && list.GetCount() < 2 * nCount;)
            list.AddTail(list.GetNext(pos));
    }
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.Serialize(ar);
        ar.Close();
    }
    for (int i = 0; i < nCount; ++i)
        delete list.RemoveHead();
    ULONGLONG length = file.GetLength();
    BYTE* data = file.Detach();
    std::vector<BYTE> bytes(data, data + length);
    std::free(data);
    return bytes;
}

// Best of a few runs of fill, in nanoseconds per object.
double NanosPerObject(int nObjects, const std::function<void(CObList&)>& fill)
{
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        CObList list;
        auto start = std::chrono::steady_clock::now();
        fill(list);
        auto stop = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(stop - start).count() / nObjects);
        for (int i = 0; i < nObjects; ++i)
            delete list.RemoveHead();
    }
    return best;
}

double LoadNanosPerObject(std::vector<BYTE>& bytes, int nObjects)
{
    return NanosPerObject(nObjects, [&](CObList& list) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        list.Serialize(ar);
    });
}

double BuildNanosPerObject(int nObjects)
{
    return NanosPerObject(nObjects, [&](CObList& list) {
        for (int i = 0; i < nObjects; ++i) {
            auto* item = new CBenchItem;
            item->m_id = i;
            item->m_name = "item12345";
            list.AddTail(item);
        }
    });
}
}  // namespace

int main()
{
    std::printf("%10s %10s %10s %10s %18s\n", "objects", "load", "baseline", "archive", "load + back-refs");
    std::printf("%10s %10s %10s %10s %18s\n", "", "ns/object", "ns/object", "ns/object", "ns/object");
    for (int nCount : {1000, 10000, 100000, 300000, 1000000}) {
        std::vector<BYTE> plain = StoreList(nCount, false);
        std::vector<BYTE> refs = StoreList(nCount, true);
        double load = LoadNanosPerObject(plain, nCount);
        double baseline = BuildNanosPerObject(nCount);
        std::printf("%10d %10.1f %10.1f %10.1f %18.1f\n", nCount, load, baseline, load - baseline,
                    LoadNanosPerObject(refs, nCount));
    }
    return 0;
}
