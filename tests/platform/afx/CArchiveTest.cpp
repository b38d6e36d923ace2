/*
 * Checks the archive's byte format and its failure causes against streams built by hand, so reader
 * and writer can't agree on a shared mistake. Many tests send a fixture through Load, where -1
 * means that no archive exception came, look at the result, and expect Store to give the same
 * bytes again. Objects that were read belong to the test. A list may hold the same pointer more
 * than once, so lists are emptied with DeleteDistinct and not by deleting each element.
 */
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

// Byte-stream fixtures keep one group of record fields per line beside their
// field numbers; the formatter would give every call a line of its own.
// clang-format off

namespace
{
    // Reads one value of type T from a fixture and writes it back.
    template <class T>
    void ExpectRoundTrip(const std::string& fixture, const T& expected)
    {
        // Value-initialised, so a read that fails compares a defined value and not garbage.
        T value{};
        EXPECT_EQ(Load(fixture, [&](CArchive& ar) { ar >> value; }), -1);
        EXPECT_EQ(value, expected);
        // Stores the expected value and not the one just read, so a wrong read can't cancel out a
        // wrong write.
        EXPECT_EQ(Store([&](CArchive& ar) { ar << expected; }), fixture);
    }
}

TEST(CArchive, NumbersAreLittleEndian)
{
    ExpectRoundTrip<BYTE>(Bytes().Byte(0xAB).str(), 0xAB);
    ExpectRoundTrip<WORD>(Bytes().Byte(0x34).Byte(0x12).str(), 0x1234);
    ExpectRoundTrip<DWORD>(Bytes().Dword(0x89ABCDEF).str(), 0x89ABCDEF);
    // Two's complement: 0xFFFFFFFE is -2 in 32 bits.
    ExpectRoundTrip<int>(Bytes().Dword(0xFFFFFFFE).str(), -2);
    // The low DWORD comes first. The two halves differ, so swapped halves would not pass
    // unnoticed.
    ExpectRoundTrip<LONGLONG>(Bytes().Dword(0x00000001).Dword(0x80000000).str(), static_cast<LONGLONG>(0x8000000000000001ull));
    // 1.5 is 0x3FF8000000000000 as an IEEE double, so its low DWORD is 0 and its high one
    // 0x3FF80000.
    ExpectRoundTrip<double>(Bytes().Dword(0).Dword(0x3FF80000).str(), 1.5);
    // The time takes eight bytes even though this value fits in four.
    ExpectRoundTrip<CTime>(Bytes().Dword(0x5F5E1000).Dword(0).str(), CTime(0x5F5E1000LL));
}

TEST(CArchive, EveryStringLengthForm)
{
    // Lengths up to 0xFE take one byte; 0xFF announces a WORD, and 0xFFFF in that WORD announces a
    // DWORD. The cases sit on both sides of each change. 0xFFFE already needs the DWORD form,
    // because a WORD of 0xFFFE marks UTF-16 text: it is stored as FF, FF FF, FE FF 00 00.
    struct Case { size_t length; std::string prefix; } cases[] = {
        {0, Bytes().Byte(0).str()},
        {0xFE, Bytes().Byte(0xFE).str()},
        {0xFF, Bytes().Byte(0xFF).Word(0x00FF).str()},
        {0xFFFD, Bytes().Byte(0xFF).Word(0xFFFD).str()},
        {0xFFFE, Bytes().Byte(0xFF).Word(0xFFFF).Dword(0xFFFE).str()},
        {0x12345, Bytes().Byte(0xFF).Word(0xFFFF).Dword(0x12345).str()},
    };
    for (const Case& c : cases) {
        std::string text(c.length, 'x');
        ExpectRoundTrip(c.prefix + text, CString(text));
    }
}

TEST(CArchive, StringsKeepZeroBytes)
{
    // Both texts are given their length of 3; built from the bare literal they would end at the
    // zero byte and hold only "a".
    ExpectRoundTrip(Bytes().Byte(3).Chars(std::string("a\0b", 3)).str(), CString("a\0b", 3));
}

TEST(CArchive, Utf16StringsConvertToTheCodePage)
{
    // 0xFF 0xFFFE, then the character count in each of its three forms.
    const std::string wide = Bytes().Word('H').Word(0xE9).Word(0x20AC).Word(0x0416).str();
    // In code page 1252 0xE9 stays 0xE9 and the euro sign 0x20AC becomes 0x80, while the Cyrillic
    // 0x0416 has no place there and turns into a question mark.
    const std::string expected = "H\xE9\x80?";
    // The 4 counts UTF-16 units, not the eight bytes they take.
    const std::string prefixes[] = {
        Bytes().Byte(0xFF).Word(0xFFFE).Byte(4).str(),
        Bytes().Byte(0xFF).Word(0xFFFE).Byte(0xFF).Word(4).str(),
        Bytes().Byte(0xFF).Word(0xFFFE).Byte(0xFF).Word(0xFFFF).Dword(4).str(),
    };
    for (const std::string& prefix : prefixes) {
        CString value;
        // Checked for reading only, since a CString is stored in the one-byte forms tested above
        // and would not give these bytes back.
        EXPECT_EQ(Load(prefix + wide, [&](CArchive& ar) { ar >> value; }), -1);
        EXPECT_EQ(value, CString(expected));
    }
}

TEST(CArchive, CountForms)
{
    // Counts have two forms: a WORD, or 0xFFFF followed by a DWORD. Unlike in string lengths,
    // 0xFFFE has no special meaning here and fits the short form, while 0xFFFF itself has to take
    // the long one.
    struct Case { DWORD_PTR count; std::string bytes; } cases[] = {
        {0, Bytes().Word(0).str()},
        {0xFFFE, Bytes().Word(0xFFFE).str()},
        {0xFFFF, Bytes().Word(0xFFFF).Dword(0xFFFF).str()},
        {0x12345678, Bytes().Word(0xFFFF).Dword(0x12345678).str()},
    };
    for (const Case& c : cases) {
        DWORD_PTR count = 0;
        EXPECT_EQ(Load(c.bytes, [&](CArchive& ar) { count = ar.ReadCount(); }), -1);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes);
    }
}

// New class, known class, back-reference and null, with the table numbering
// classes and objects together: CTestLeaf is entry 1, the leaves 2 and 3,
// CTestItem 4, the item 5.
TEST(CArchive, SmallTagForms)
{
    // The leading 6 is the list's count. 0x8001 is the class bit 0x8000 with class entry 1, so
    // another CTestLeaf follows. The item has id 7, a two-byte name and an empty child list, its
    // Word(0). The last three tags lack the class bit: 3 is the second leaf, 0 is null and 2 is
    // the first leaf.
    const std::string fixture = Bytes()
        .Word(6)
        .NewClass("CTestLeaf", 1).Word(10)
        .Word(0x8001).Word(11)
        .NewClass("CTestItem", 1).Dword(7).Byte(2).Chars("it").Word(0)
        .Word(0x0003)
        .Word(0x0000)
        .Word(0x0002)
        .str();
    CObList list;
    ASSERT_EQ(Load(fixture, [&](CArchive& ar) { list.Serialize(ar); }), -1);
    // Stops the test on a wrong count, since the lines below fetch elements by index.
    ASSERT_EQ(list.GetCount(), 6);
    CObject* leaf1 = list.GetAt(list.FindIndex(0));
    CObject* leaf2 = list.GetAt(list.FindIndex(1));
    auto* item = static_cast<CTestItem*>(list.GetAt(list.FindIndex(2)));
    EXPECT_EQ(static_cast<CTestLeaf*>(leaf1)->m_value, 10);
    EXPECT_EQ(static_cast<CTestLeaf*>(leaf2)->m_value, 11);
    // Stops before the fields are read through a cast that would not fit the object.
    ASSERT_TRUE(item->IsKindOf(RUNTIME_CLASS(CTestItem)));
    EXPECT_EQ(item->m_id, 7);
    EXPECT_EQ(item->m_name, "it");
    // Compares pointers: a back-reference has to give the same object, not an equal copy.
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), leaf2);
    EXPECT_EQ(list.GetAt(list.FindIndex(4)), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(5)), leaf1);

    EXPECT_EQ(Store([&](CArchive& ar) { list.Serialize(ar); }), fixture);
    DeleteDistinct(list);
}

// 0x8000 leaves fill entries 2 to 0x8001, so CTestItem is first met at
// entry 0x8002 and everything after needs big tags: 0x7FFF and a DWORD.
TEST(CArchive, BigTagsBeyondEntry0x7FFE)
{
    const int kLeaves = 0x8000;
    Bytes fixture;
    // The count is the leaves plus the seven entries after them: two items, four back-references
    // and a null. The first leaf brings the class along, so the loop starts at 1. A leaf's value
    // is its index, and its table entry is the index plus 2.
    fixture.Word(kLeaves + 7).NewClass("CTestLeaf", 1).Word(0);
    for (int i = 1; i < kLeaves; ++i)
        fixture.Word(0x8001).Word(i);
    fixture.NewClass("CTestItem", 1).Dword(1).Byte(0).Word(0);       // class 0x8002, item 0x8003
    // The big form moves the class bit to the top of the DWORD: 0x80000000 with class entry
    // 0x8002.
    fixture.Word(0x7FFF).Dword(0x80008002).Dword(2).Byte(0).Word(0); // item 0x8004
    fixture.Word(0x7FFF).Dword(0x8003);                              // back to the first item
    // Entry 0x7FFF can't be written small, because that WORD announces the big form.
    fixture.Word(0x7FFF).Dword(0x7FFF);                              // leaf 0x7FFD at entry 0x7FFF
    fixture.Word(0x7FFE);                                            // leaf 0x7FFC, last small tag
    fixture.Word(0x0002);                                            // the first leaf
    fixture.Word(0x7FFF).Dword(0);                                   // null in the big form

    CObList list;
    // The 64-byte buffer is far smaller than the stream, so reading has to refill it many times.
    ASSERT_EQ(Load(fixture.str(), [&](CArchive& ar) { list.Serialize(ar); }, 64), -1);
    ASSERT_EQ(list.GetCount(), kLeaves + 7);
    auto at = [&](int i) { return list.GetAt(list.FindIndex(i)); };
    EXPECT_EQ(static_cast<CTestLeaf*>(at(0x7FFD))->m_value, 0x7FFD);
    EXPECT_EQ(static_cast<CTestItem*>(at(kLeaves + 1))->m_id, 2);
    EXPECT_EQ(at(kLeaves + 2), at(kLeaves));
    EXPECT_EQ(at(kLeaves + 3), at(0x7FFD));
    EXPECT_EQ(at(kLeaves + 4), at(0x7FFC));
    EXPECT_EQ(at(kLeaves + 5), at(0));
    EXPECT_EQ(at(kLeaves + 6), nullptr);

    // Stored, the null object takes the small form.
    std::string stored = Store([&](CArchive& ar) { list.Serialize(ar); });
    std::string expected = fixture.str();
    // The big null takes the last six bytes, a WORD and a DWORD; the small one is a single WORD.
    expected.replace(expected.size() - 6, 6, Bytes().Word(0).str());
    EXPECT_EQ(stored, expected);
    DeleteDistinct(list);
}

TEST(CArchive, NestedObjectListsRoundTrip)
{
    CObList roots;
    auto* a = new CTestItem(1, "a");
    auto* b = new CTestItem(2, "b");
    a->m_children.AddTail(new CTestItem(3, "a.1"));
    auto* a2 = new CTestItem(4, "a.2");
    a2->m_children.AddTail(new CTestLeaf(5));
    a2->m_children.AddTail(new CTestItem(6, "a.2.2"));
    a->m_children.AddTail(a2);
    roots.AddTail(a);
    roots.AddTail(b);
    // The list now holds three elements but two objects, so the third has to be stored as a
    // reference and not as a second copy of the whole tree.
    roots.AddTail(a);  // a back-reference at the top
    std::string stored = Store([&](CArchive& ar) { roots.Serialize(ar); });

    CObList loaded;
    ASSERT_EQ(Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }, 16), -1);
    ASSERT_EQ(loaded.GetCount(), 3);
    auto* la = static_cast<CTestItem*>(loaded.GetHead());
    // First and last have to be one object again after loading.
    EXPECT_EQ(loaded.GetTail(), la);
    EXPECT_EQ(la->m_name, "a");
    ASSERT_EQ(la->m_children.GetCount(), 2);
    auto* la2 = static_cast<CTestItem*>(la->m_children.GetTail());
    EXPECT_EQ(la2->m_name, "a.2");
    EXPECT_EQ(static_cast<CTestLeaf*>(la2->m_children.GetHead())->m_value, 5);
    EXPECT_EQ(static_cast<CTestItem*>(la2->m_children.GetTail())->m_id, 6);
    EXPECT_EQ(Store([&](CArchive& ar) { loaded.Serialize(ar); }), stored);
    // Only the top objects need deleting, as each item deletes its own children. The item that is
    // in the list twice must go only once.
    DeleteDistinct(roots);
    DeleteDistinct(loaded);
}

TEST(CArchive, VersionableSchemaReachesTheObject)
{
    // Schema 7 differs from the 1 the class was declared with. There is no leading count, because
    // ReadObject reads a single object and not a list.
    const std::string fixture = Bytes().NewClass("CTestItem", 7).Dword(1).Byte(0).Word(0).str();
    CObject* pOb = nullptr;
    ASSERT_EQ(Load(fixture, [&](CArchive& ar) { pOb = ar.ReadObject(RUNTIME_CLASS(CTestItem)); }), -1);
    EXPECT_EQ(static_cast<CTestItem*>(pOb)->m_schema, 7u);
    delete pOb;
}

// Each hostile stream fails with its cause, without over-reading, leaking
// or allocating for lengths the stream does not hold.
TEST(CArchive, HostileStreamsThrowWithTheirCause)
{
    // Read first, this leaf takes table entries 1 for its class and 2 for itself, so in the cases
    // below entry 3 is the first that does not exist.
    const std::string leaf = Bytes().NewClass("CTestLeaf", 1).Word(1).str();
    // The tag cases follow from that numbering: 0x8005 names a class entry past the table, 0x8002
    // uses the leaf as a class, 0x0001 uses the class as an object. One string claims 0x7FFFFFFE
    // bytes with a single byte behind it; in the next, 0xFFFFFFFF leads on to an eight-byte length
    // of 0x100000000. The name with a zero byte is 11 long and would match CTestLeaf if compared
    // only up to the zero.
    struct Case { const char* what; std::string bytes; int cause; } cases[] = {
        {"empty stream", "", CArchiveException::endOfFile},
        {"count cut short", Bytes().Word(0xFFFF).Word(1).str(), CArchiveException::endOfFile},
        {"objects fewer than the count", Bytes().Word(3).Chars(leaf).str(), CArchiveException::endOfFile},
        {"fields cut short", Bytes().Word(1).NewClass("CTestItem", 1).Dword(1).Byte(5).Chars("ab").str(), CArchiveException::endOfFile},
        {"nested object cut short", Bytes().Word(1).NewClass("CTestItem", 1).Dword(1).Byte(0).Word(2).Chars(leaf).str(), CArchiveException::endOfFile},
        {"string length past the data", Bytes().Word(1).NewClass("CTestItem", 1).Dword(1).Byte(0xFF).Word(0xFFFF).Dword(0x7FFFFFFE).Chars("x").str(), CArchiveException::endOfFile},
        {"string longer than a text holds", Bytes().Word(1).NewClass("CTestItem", 1).Dword(1).Byte(0xFF).Word(0xFFFF).Dword(0xFFFFFFFF).Dword(0).Dword(1).str(), CArchiveException::badIndex},
        {"odd UTF-16 tail", Bytes().Word(1).NewClass("CTestItem", 1).Dword(1).Byte(0xFF).Word(0xFFFE).Byte(2).Word('a').Byte('b').str(), CArchiveException::endOfFile},
        {"unknown class", Bytes().Word(1).NewClass("CNoSuchClass", 1).str(), CArchiveException::badClass},
        {"class name case differs", Bytes().Word(1).NewClass("CTESTLEAF", 1).str(), CArchiveException::badClass},
        {"class name too long", Bytes().Word(1).NewClass(std::string(64, 'C'), 1).str(), CArchiveException::badClass},
        {"class name with a zero byte", Bytes().Word(1).NewClass(std::string("CTestLeaf\0x", 11), 1).str(), CArchiveException::badClass},
        {"class not serial", Bytes().Word(1).NewClass("CTestCreatable", 1).str(), CArchiveException::badClass},
        {"run-time class only", Bytes().Word(1).NewClass("CException", 1).str(), CArchiveException::badClass},
        {"schema of a fixed class", Bytes().Word(1).NewClass("CTestFixed", 3).str(), CArchiveException::badSchema},
        {"class tag past the table", Bytes().Word(2).Chars(leaf).Word(0x8005).str(), CArchiveException::badIndex},
        {"class tag at the null entry", Bytes().Word(1).Word(0x8000).str(), CArchiveException::badIndex},
        {"class tag at an object", Bytes().Word(2).Chars(leaf).Word(0x8002).str(), CArchiveException::badIndex},
        {"back-reference past the table", Bytes().Word(2).Chars(leaf).Word(0x0003).str(), CArchiveException::badIndex},
        {"back-reference to a class", Bytes().Word(2).Chars(leaf).Word(0x0001).str(), CArchiveException::badIndex},
        {"big tag past the table", Bytes().Word(2).Chars(leaf).Word(0x7FFF).Dword(0x80000009).str(), CArchiveException::badIndex},
        {"big back-reference past the table", Bytes().Word(2).Chars(leaf).Word(0x7FFF).Dword(0x7FFFFFFF).str(), CArchiveException::badIndex},
        {"big tag cut short", Bytes().Word(1).Word(0x7FFF).Word(1).str(), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        CObList list;
        EXPECT_EQ(Load(c.bytes, [&](CArchive& ar) { list.Serialize(ar); }, 16), c.cause) << c.what;
        // Objects read before the failure are already in the list and still have to be freed.
        DeleteDistinct(list);
    }
}

TEST(CArchive, RequestedClassIsEnforced)
{
    const std::string fixture = Bytes().NewClass("CTestLeaf", 1).Word(1).Word(0x0002).str();
    CObject* leaf = nullptr;
    // The stream holds a leaf where an item is asked for, so the class is refused when it is first
    // read.
    EXPECT_EQ(Load(fixture, [&](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CTestItem)); }), CArchiveException::badClass);
    EXPECT_EQ(Load(fixture, [&](CArchive& ar) {
                  leaf = ar.ReadObject(RUNTIME_CLASS(CTestLeaf));
                  // Here the tag is a back-reference to the leaf read just before; the requested
                  // class has to be checked for objects already in the table too.
                  ar.ReadObject(RUNTIME_CLASS(CTestItem));
              }),
              CArchiveException::badClass);
    // Assigned before the second read threw, so the leaf is the test's to delete.
    delete leaf;
    // A null object's tag is not a class tag, so ReadClass refuses it.
    EXPECT_EQ(Load(Bytes().Word(0).str(), [&](CArchive& ar) { ar.ReadClass(); }), CArchiveException::badIndex);
    CRuntimeClass* pClass = nullptr;
    UINT nSchema = 0;
    EXPECT_EQ(Load(Bytes().NewClass("CTestItem", 3).str(), [&](CArchive& ar) { pClass = ar.ReadClass(nullptr, &nSchema); }), -1);
    EXPECT_EQ(pClass, RUNTIME_CLASS(CTestItem));
    EXPECT_EQ(nSchema, 3u);
}

TEST(CArchive, DeepNestingIsRefused)
{
    // Each item holds one child item: 300 levels, each a count and a tag.
    Bytes fixture;
    // The final 1 is the child count, so each item promises one more. The last promise is not
    // kept: a reader without a depth limit would run into endOfFile, and badIndex shows that the
    // limit acted first.
    fixture.NewClass("CTestItem", 1).Dword(0).Byte(0).Word(1);
    for (int i = 0; i < 300; ++i)
        fixture.Word(0x8001).Dword(0).Byte(0).Word(1);
    EXPECT_EQ(Load(fixture.str(), [&](CArchive& ar) { delete ar.ReadObject(nullptr); }), CArchiveException::badIndex);
}

TEST(CArchive, WrongDirectionAndClosedArchivesThrow)
{
    // The cause names what the archive is: readOnly for storing into a loading archive, writeOnly
    // below for the opposite.
    EXPECT_EQ(Load("\x01", [](CArchive& ar) { ar << static_cast<BYTE>(1); }), CArchiveException::readOnly);
    // Declared before the archive, so the archive is destroyed first while its file still exists.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    BYTE b = 0;
    try {
        ar >> b;
        FAIL();
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
        // These exceptions are thrown as pointers, so the handler has to free them with Delete.
        e->Delete();
    }
    ar.Close();
    try {
        ar << b;
        FAIL();
    } catch (CArchiveException* e) {
        // After Close even the right direction is refused, with a cause of its own.
        EXPECT_EQ(e->m_cause, CArchiveException::genericException);
        e->Delete();
    }
}

TEST(CArchive, UnserialisableClassesAreNotWritten)
{
    CTestCreatable notSerial;
    try {
        // Store catches nothing, so the archive's exception comes through to the handler here.
        Store([&](CArchive& ar) { ar << &notSerial; });
        FAIL();
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::badClass);
        e->Delete();
    }
}

TEST(CArchive, FlushOnLoadGivesUnreadBytesBack)
{
    std::vector<BYTE> data = {1, 2, 3, 4, 5};
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load);
    BYTE b = 0;
    ar >> b;
    // The first read filled the buffer with all five bytes and left the file at 5. Flush moves it
    // back by the four unread ones, to 1, so other code can go on reading the file right after the
    // byte taken.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 1u);
}
// clang-format on
