// Damaged streams fail with a text start-up can show: no crash, no over-read,
// no allocation beyond the data.
#include "core/records/CProjectStream.h"
#include "core/records/CQZRecordStream.h"
#include "tests/core/records/RecordFixtures.h"

#include <gtest/gtest.h>

// Byte-stream fixtures keep one group of record fields per line beside their
// field numbers; the formatter would give every call a line of its own.
// clang-format off

namespace {

CString ReadProjectError(const std::vector<uint8_t>& bytes)
{
    CProjectStream stream;
    CString strError;
    EXPECT_FALSE(stream.Read(bytes.data(), bytes.size(), strError));
    return strError;
}

StreamBytes HeaderItems()
{
    StreamBytes s;
    s.Int(1).Text("").Int(0).Text("").Int64(0).Int(0).Text("").Text("P").Int(0);
    return s;
}

// A whole stream whose item 11 onwards is the given tail.
std::vector<uint8_t> StreamWith(const StreamBytes& tail)
{
    StreamBytes s = HeaderItems();
    s.Append(fixtures::Settings()).Append(tail);
    return s.Bytes();
}

TEST(StreamBadInput, EveryTruncationFailsCleanly)
{
    StreamBytes tail;
    tail.Int(1).Append(fixtures::Page(3)).Count(1).NewClass("CQuorvelaMenuDialog").Append(fixtures::DialogRecord())
        .Int(0);
    const std::vector<uint8_t> whole = StreamWith(tail);
    CProjectStream stream;
    CString strError;
    ASSERT_TRUE(stream.Read(whole.data(), whole.size(), strError)) << strError.GetString();
    for (size_t n = 0; n < whole.size(); ++n) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_STREQ(ReadProjectError(cut), "Failed to read _proj.dat: the data ends too early.") << n;
    }
}

struct BadTail
{
    const char* what;
    StreamBytes tail;
    const char* error;
};

std::vector<BadTail> BadTails()
{
    const char* kDamaged = "Failed to read _proj.dat: its records are damaged.";
    const char* kUnknown = "Failed to read _proj.dat: it holds a record of an unknown or unexpected kind.";
    std::vector<BadTail> cases;
    cases.push_back({"more pages than the table has", StreamBytes().Int(2501),
                     "Failed to read _proj.dat: it holds 2501 pages, more than the 2500 a project can have."});
    cases.push_back({"a negative page count", StreamBytes().Int(-1), kDamaged});
    cases.push_back({"an unknown class in the dialog list",
                     StreamBytes().Int(0).Count(1).NewClass("CNoSuchDialog"), kUnknown});
    cases.push_back({"a page where a dialog belongs",
                     StreamBytes().Int(0).Count(1).NewClass("CQuorvelaMenuPage"), kUnknown});
    cases.push_back({"a null dialog", StreamBytes().Int(0).Count(1).Word(0), kDamaged});
    // The settings made archive entries 1-4; entry 4 is the settings' event.
    cases.push_back({"an event where a dialog belongs", StreamBytes().Int(0).Count(1).Word(4), kUnknown});
    cases.push_back({"a tag past the archive's table", StreamBytes().Int(0).Count(1).Word(0x0042), kDamaged});
    // Until the page objects' library registers their base class, no
    // object is accepted; least of all a page inside a page.
    cases.push_back({"a page inside a page's objects",
                     StreamBytes().Int(1).Int(1).Text("P").Int(0).Int(0).Text("").Int(0).Int(0).Byte(0)
                         .Text("").Text("").Text("").Text("").Count(0).Count(1).NewClass("CQuorvelaMenuPage"),
                     kUnknown});
    return cases;
}

TEST(StreamBadInput, RefusedStreamsSayWhy)
{
    for (const BadTail& bad : BadTails())
        EXPECT_STREQ(ReadProjectError(StreamWith(bad.tail)), bad.error) << bad.what;
}

TEST(StreamBadInput, AnObjectOwnedTwiceIsRefused)
{
    // The page's second event is a back-reference to the settings' event
    // (archive entry 4): two lists would own, and delete, one object.
    StreamBytes page;
    page.Int(1).Text("P").Int(0).Int(0).Text("").Int(0).Int(0).Byte(0).Text("").Text("").Text("").Text("")
        .Count(1).Word(4).Count(0);
    EXPECT_STREQ(ReadProjectError(StreamWith(StreamBytes().Int(1).Append(page))),
                 "Failed to read _proj.dat: its records are damaged.");
}

TEST(StreamBadInput, AnObjectCannotOwnItself)
{
    // A menu entry (archive entry 2) whose sub-menu names the entry itself,
    // and one whose grandchild names it: deleting either would free it twice.
    for (int nDepth : {1, 2}) {
        StreamBytes s;
        s.Int(1).Int(0).Int(0).Text("").Int(0).Count(1).NewClass("CQZMenuItem");
        for (int i = 1; i < nDepth; ++i)
            s.Int(1).Int(1).Int(1).Int(0).Text("up").Int(-1).Count(1).OldClass(1);
        s.Int(1).Int(1).Int(1).Int(0).Text("self").Int(-1).Count(1).Word(2);
        CQZMenuManager menus;
        CString strError;
        EXPECT_FALSE(CQZRecordStream::Read(menus, "menus", s.Bytes().data(), s.Bytes().size(), strError)) << nDepth;
        EXPECT_STREQ(strError, "Failed to read menus: its records are damaged.");
    }
}

TEST(StreamBadInput, HugeCountsAndLengthsAllocateNothing)
{
    // A playlist of four billion texts, the first of two gigabytes.
    CAudioBGMusic record;
    CString strError;
    StreamBytes s;
    s.Int(1).Int(0).Int(1).Int(255).Int(255).Word(0xFFFF).Int(-2).Byte(0xFF).Word(0xFFFF).Int(0x7FFFFFF0);
    EXPECT_FALSE(CQZRecordStream::Read(record, "music", s.Bytes().data(), s.Bytes().size(), strError));
    EXPECT_STREQ(strError, "Failed to read music: the data ends too early.");
}

TEST(StreamBadInput, MenusNestOnlySoDeep)
{
    // Each entry opens a sub-menu holding the next, far deeper than a real
    // menu: reading stops with an error instead of exhausting the stack.
    StreamBytes s;
    s.Int(1).Int(0).Int(0).Text("").Int(0).Count(1).NewClass("CQZMenuItem");
    const int kLevels = 5000;
    for (int i = 0; i < kLevels; ++i) {
        s.Int(1).Int(i).Int(1).Int(0).Text("m").Int(-1).Count(1);
        s.OldClass(1);
    }
    CQZMenuManager menus;
    CString strError;
    EXPECT_FALSE(CQZRecordStream::Read(menus, "menus", s.Bytes().data(), s.Bytes().size(), strError));
    EXPECT_STREQ(strError, "Failed to read menus: its records are damaged.");
}

}  // namespace
// clang-format on
