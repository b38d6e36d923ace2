// Object records of the project stream: the head every kind shares and the
// fields of each kind, read and written; damaged records fail the one way.
#include "core/records/CProjectStream.h"
#include "core/records/CQZRecordStream.h"
#include "objects/CQuorvelaCheckBoxObject.h"
#include "objects/CQuorvelaComboBoxObject.h"
#include "objects/CQuorvelaDataGridObject.h"
#include "objects/CQuorvelaEditFieldObject.h"
#include "objects/CQuorvelaFlashObject.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "objects/CQuorvelaImageObject.h"
#include "objects/CQuorvelaListBoxObject.h"
#include "objects/CQuorvelaPDFObject.h"
#include "objects/CQuorvelaParagraphObject.h"
#include "objects/CQuorvelaPluginObject.h"
#include "objects/CQuorvelaProgressObject.h"
#include "objects/CQuorvelaQuickTimeObject.h"
#include "objects/CQuorvelaRadioButtonObject.h"
#include "objects/CQuorvelaRichTextObject.h"
#include "objects/CQuorvelaSlideShowObject.h"
#include "objects/CQuorvelaTextObject.h"
#include "objects/CQuorvelaVideoObject.h"
#include "objects/CQuorvelaWebObject.h"
#include "objects/CQuorvelaxButtonObject.h"
#include "platform/gridkit/GridModel.h"
#include "tests/core/records/RecordFixtures.h"

#include <gtest/gtest.h>

// Byte-stream fixtures keep one group of record fields per line beside their
// field numbers; the formatter would give every call a line of its own.
// clang-format off

namespace {

// The head with every field its own value, and one event of a class that the
// record introduces (eventClass 0) or that is entry eventClass already.
StreamBytes Head(int nType, uint16_t eventClass = 0)
{
    // The result is only the part that the kinds share; a record function appends the fields of
    // its own kind to it. Integers take four bytes, low byte first, so the type code starts at
    // byte 4.
    StreamBytes s;
    s.Int(1).Int(nType).Text("Go")                                  // 1-3 version, Type, name
        .Int(10).Int(20).Int(110).Int(70).Text("Tip")                // 4-5 Rect, tooltip
        .Int(3).Int(7).Int(1).Int(8).Int(0).Int(9)                   // 6-11 cursor, r1, visible, r2, enabled, r3
        .Int(11).Int(12).Int(5).Int(4 | 8);                          // 12-15 r4, r5, tab index, anchors
    s.Count(1);                                                      // 16 events
    // In the archive a class is named once and later referred to by its entry number. Classes and
    // objects share one numbering, so the right number depends on what was written before this
    // head.
    if (eventClass)
        s.OldClass(eventClass);
    else
        s.NewClass("CQZEvent");
    // Version, an empty text, the event's name and its script. The tests look for this script
    // after reading to see that the stream's event arrived.
    s.Int(1).Text("").Text("On Click").Text("Page.Jump(\"Page2\")");
    return s;
}

StreamBytes HotspotRecord(int nType = 8, uint16_t eventClass = 0)
{
    // nType goes into the head unchecked, so a caller can build a record whose class says Hotspot
    // while its type code says something else.
    StreamBytes s = Head(nType, eventClass);
    // Each file comes before its number here. Other kinds store the number first, or both files
    // and then both numbers, so these tails cannot be shared between record functions.
    s.Int(1).Text("over.wav").Int(2).Text("click.wav").Int(1);       // version, file, number, file, number
    return s;
}

std::vector<uint8_t> StreamWithObjects(const StreamBytes& objects)
{
    // Wraps a page's object list in a whole project stream. The list passed in must start with its
    // own count, because the page written here ends just before that count.
    StreamBytes s;
    s.Int(1).Text("").Int(0).Text("").Int64(0).Int(0).Text("").Text("P").Int(0);  // header items
    // The settings also take archive entries, which is why class numbers in the object list go on
    // from theirs and do not start at 1.
    s.Append(fixtures::Settings());
    s.Int(1).Int(1).Text("Page1").Int(0).Int(0).Text("").Int(0).Int(0).Byte(0)      // one page
        .Text("").Text("").Text("").Text("").Count(0);
    s.Append(objects);
    s.Count(0).Int(0);                                                              // no dialogs, item 13
    return s.Bytes();
}

// The settings introduced CQZEvent as archive entry 3.
StreamBytes OneHotspot(int nType = 8)
{
    StreamBytes s;
    // The head refers back to the event class with entry 3, so this list is only valid behind the
    // settings that StreamWithObjects writes.
    s.Count(1).NewClass("CQuorvelaHotspotObject").Append(HotspotRecord(nType, 3));
    return s;
}

// A font record: version, height, weight, italic, underline, strikeout,
// character set, face, antialias.
StreamBytes FontRecord()
{
    StreamBytes s;
    s.Int(1).Int(-13).Int(700).Byte(1).Byte(0).Byte(1).Byte(2).Text("Tahoma").Int(0);
    return s;
}

// Two items: "b" with data and check 2, then "a". After the head's event
// class (entry 1) and event (2) the item class is entry 3.
StreamBytes ItemsRecord()
{
    StreamBytes s;
    s.Count(2).NewClass("CListBoxItem").Int(1).Text("b").Text("data b").Int(2);
    // The fixed number 3 holds only behind a head that introduced its event class itself, in a
    // record read on its own. Each item is a version, a text, its data and its check state.
    s.OldClass(3).Int(1).Text("a").Text("").Int(0);
    return s;
}

// Appends to the given stream and returns the same one, so it can end a record function. The
// values are the ones ExpectCommonCheckFields looks for: height -30, character set 161, face
// "Tahoma".
StreamBytes& Font(StreamBytes& s)
{
    return s.Int(1).Int(-30).Int(700).Byte(1).Byte(0).Byte(1).Byte(161).Text("Tahoma").Int(0);
}

// Text first, the colours before the alignments, the font last.
StreamBytes CheckBoxRecord(int nTextAlignment = 2)
{
    // The four colours differ in every byte, so two colours swapped on reading, or a colour with
    // its bytes turned round, cannot pass. The text alignment is a parameter because one test
    // stores a value out of range.
    StreamBytes s = Head(15);
    s.Int(1).Text("Agree").Int(0x010203).Int(0x040506).Int(0x070809).Int(0x0A0B0C)  // version, text, colours
        .Int(nTextAlignment).Int(1).Int(1).Int(1)                                    // alignments, read order, checked
        .Text("over.wav").Text("click.wav").Int(2).Int(1);                          // files, then modes
    return Font(s);
}

// Group, value and checked state first, the font after the text.
StreamBytes RadioButtonRecord(int nButtonAlignment = 1)
{
    // Holds the same common values as the check box record but in another order, with the font in
    // the middle and each sound number before its file.
    StreamBytes s = Head(13);
    s.Int(1).Text("g").Text("v2").Int(1).Text("Second");
    Font(s);
    s.Int(1).Int(nButtonAlignment).Int(0)                                            // alignments, read order
        .Int(0x010203).Int(0x040506).Int(0x070809).Int(0x0A0B0C)                    // colours
        .Int(2).Text("over.wav").Int(1).Text("click.wav");                          // mode, file, mode, file
    return s;
}

// One set of expectations serves both kinds although their records order the fields differently. A
// reader that used the other kind's order would put wrong values here. The alignments and the
// reading order are left to the callers, since the two records differ there.
void ExpectCommonCheckFields(const CQuorvelaCheckObject& object)
{
    EXPECT_EQ(object.m_crColors[CQuorvelaCheckObject::colorNormal], 0x010203u);
    EXPECT_EQ(object.m_crColors[CQuorvelaCheckObject::colorHighlight], 0x040506u);
    EXPECT_EQ(object.m_crColors[CQuorvelaCheckObject::colorDown], 0x070809u);
    EXPECT_EQ(object.m_crColors[CQuorvelaCheckObject::colorDisabled], 0x0A0B0Cu);
    EXPECT_EQ(object.m_font.m_nHeight, -30);
    EXPECT_EQ(object.m_font.m_strFaceName, "Tahoma");
    EXPECT_EQ(object.m_font.m_nCharSet, 161);
    EXPECT_EQ(object.m_nChecked, 1);
    EXPECT_EQ(object.m_strHighlightSoundFile, "over.wav");
    EXPECT_EQ(object.m_nHighlightSound, 2);
    EXPECT_EQ(object.m_strClickSoundFile, "click.wav");
    EXPECT_EQ(object.m_nClickSound, 1);
}

// For streams that must fail. EXPECT is used because a fatal assertion cannot stand in a function
// that returns a value; should the read succeed, the failure is noted and the text still goes back
// to be compared.
CString ReadError(const std::vector<uint8_t>& bytes)
{
    CProjectStream stream;
    CString strError;
    EXPECT_FALSE(stream.Read(bytes.data(), bytes.size(), strError));
    return strError;
}

// The text, colour and markup byte, the image, the four numbers that the
// setters correct, the style and state, the font, then files and modes.
StreamBytes xButtonRecord(int nTextAlignment = 4, int nTheme = 3, int nStyle = 1, int nRelation = 2)
{
    // The four parameters are the values that the button's setters correct. The defaults are in
    // range, so the plain record is written back unchanged, while other arguments show what the
    // corrections do.
    StreamBytes s = Head(20);
    s.Int(1).Text("Go on").Int(0x0000FF).Byte(1).Text("img\\b.png")               // version, text, colour, markup, image
        .Int(nTextAlignment).Int(7).Int(nRelation).Int(nTheme).Int(nStyle).Int(1);  // alignments, relation, theme, style, state
    Font(s);
    s.Text("over.wav").Text("click.wav").Int(2).Int(1);                              // files, then modes
    return s;
}

}  // namespace

// The pattern of the reading tests below: each field gets a value that can be recognised, the
// object is read, its fields are compared and the object is written again. The field checks find
// values that landed in the wrong member, and the comparison of bytes finds a field that is read
// but not written, or written in another place.
TEST(ObjectRecord, TheHotspotReadsEveryFieldAndWritesTheSameBytes)
{
    const std::vector<uint8_t> bytes = HotspotRecord().Bytes();
    CQuorvelaHotspotObject hotspot;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(hotspot, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(hotspot.m_strObjectName, "Go");
    EXPECT_EQ(hotspot.m_rcRect.left, 10);
    EXPECT_EQ(hotspot.m_rcRect.bottom, 70);
    // The record holds one rectangle, and reading it also fills the design and the reference
    // rectangle. That is why 110 and 20 turn up in members that have no bytes of their own.
    EXPECT_EQ(hotspot.m_rcDesign.right, 110);
    EXPECT_EQ(hotspot.m_rcReference.top, 20);
    EXPECT_EQ(hotspot.m_strTooltipText, "Tip");
    EXPECT_EQ(hotspot.m_nCursor, 3);
    EXPECT_EQ(hotspot.m_nReserved1, 7);
    EXPECT_EQ(hotspot.m_bVisible, 1);
    EXPECT_EQ(hotspot.m_nReserved2, 8);
    EXPECT_EQ(hotspot.m_bEnabled, 0);
    EXPECT_EQ(hotspot.m_nReserved3, 9);
    EXPECT_EQ(hotspot.m_nReserved4, 11);
    EXPECT_EQ(hotspot.m_nReserved5, 12);
    EXPECT_EQ(hotspot.m_nTabIndex, 5);
    // The head writes 4 | 8, which is 12. The next field over, m_nReserved5, holds 12 as well, so
    // the tab index of 5 between them is what shows that the order is right.
    EXPECT_EQ(hotspot.m_nResizeFlags, 12);
    EXPECT_EQ(hotspot.m_strHighlightSoundFile, "over.wav");
    EXPECT_EQ(hotspot.m_nHighlightSound, 2);
    EXPECT_EQ(hotspot.m_strClickSoundFile, "click.wav");
    EXPECT_EQ(hotspot.m_nClickSound, 1);
    // The stream's one event replaces the four defaults.
    ASSERT_EQ(hotspot.m_events.GetCount(), 1);
    EXPECT_EQ(hotspot.GetEventScript("On Click"), "Page.Jump(\"Page2\")");

    // The writer has to introduce the event class by name again, as the record did, for the bytes
    // to match.
    EXPECT_EQ(CQZRecordStream::Write(hotspot), bytes);
}

// The sound fields are number before file, the reverse of the hotspot. The settings are filled
// with one repeated letter because only their length and their survival matter.
StreamBytes PluginRecord(size_t nSettings = 9)
{
    StreamBytes s = Head(40);
    s.Int(1).Text("object.dll");                                     // version, DLL
    // A text of up to 254 bytes has its length in one byte. From 255 on, the byte 0xFF announces a
    // 16-bit length: 9 is written as 09, 2000 as FF D0 07.
    if (nSettings >= 0xFF)                                           // settings, a long text past 254 bytes
        s.Byte(0xFF).Word(static_cast<uint16_t>(nSettings));
    else
        s.Byte(static_cast<uint8_t>(nSettings));
    for (size_t i = 0; i < nSettings; ++i)
        s.Byte('s');
    s.Int(2).Text("over.wav").Int(1).Text("click.wav");              // sounds: number, file
    return s;
}

// Outside the run there is no plug-in: the object writes the settings it
// read, also long ones, rather than an empty text.
TEST(ObjectRecord, ThePluginReadsEveryFieldAndWritesTheSameBytesWithoutItsPlugin)
{
    // The three lengths cover an empty text, the one-byte length and the 16-bit length, each with
    // the same checks.
    for (size_t nSettings : {size_t(0), size_t(9), size_t(2000)}) {
        const std::vector<uint8_t> bytes = PluginRecord(nSettings).Bytes();
        CQuorvelaPluginObject plugin;
        CString strError;
        ASSERT_TRUE(CQZRecordStream::Read(plugin, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
        EXPECT_EQ(plugin.m_nType, 40);
        EXPECT_EQ(plugin.m_strObjectName, "Go");
        EXPECT_EQ(plugin.m_strPluginFile, "object.dll");
        EXPECT_EQ(plugin.m_strSettings.GetLength(), static_cast<int>(nSettings));
        EXPECT_EQ(plugin.m_nHighlightSound, 2);
        EXPECT_EQ(plugin.m_strHighlightSoundFile, "over.wav");
        EXPECT_EQ(plugin.m_nClickSound, 1);
        EXPECT_EQ(plugin.m_strClickSoundFile, "click.wav");
        // Reading stores the DLL's name but gives no instance, so the written settings can only
        // come from m_strSettings.
        EXPECT_EQ(plugin.GetPluginInstance(), nullptr);
        EXPECT_EQ(CQZRecordStream::Write(plugin), bytes) << nSettings;
        // Cut short anywhere in its own fields: the read fails.
        for (size_t n = bytes.size() - 30; n < bytes.size(); ++n) {
            // The two sounds take 27 bytes (4 + 9 + 4 + 10), so the 30 cuts reach from the last
            // byte back past the start of the sounds. A new object is used for each, so that
            // nothing from an earlier read remains.
            CQuorvelaPluginObject cut;
            EXPECT_FALSE(CQZRecordStream::Read(cut, "test", bytes.data(), n, strError)) << n;
        }
    }
}

TEST(ObjectRecord, TheListBoxReadsEveryFieldAndItsItemsAndWritesTheSameBytes)
{
    StreamBytes s = Head(9);
    s.Int(1).Int(0x112233).Int(0x445566).Append(FontRecord());
    // The two scroll bars differ, 0 and 1, so swapping them would show. The list type 5 is none of
    // the known ones and has to survive the round trip.
    s.Int(1).Int(0).Int(1).Int(1).Int(1).Int(1).Int(0).Int(5);  // border, v/h bars, sort, multiple, spare, order, type
    s.Append(ItemsRecord());
    CQuorvelaListBoxObject list;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(list, "test", s.Bytes().data(), s.Bytes().size(), strError)) << strError.GetString();
    EXPECT_EQ(list.m_crText, 0x112233u);
    EXPECT_EQ(list.m_crBackground, 0x445566u);
    EXPECT_EQ(list.m_font.m_strFaceName, "Tahoma");
    EXPECT_EQ(list.m_nBorder, 1);
    EXPECT_EQ(list.m_bVScrollbar, 0);
    EXPECT_EQ(list.m_bHScrollbar, 1);
    EXPECT_EQ(list.m_bSort, 1);
    EXPECT_EQ(list.m_bMultipleSelection, 1);
    EXPECT_EQ(list.m_nSpare, 1);
    EXPECT_EQ(list.m_nReadOrder, 0);
    // A type other than 0 or 1 is kept as stored and shows a plain list.
    EXPECT_EQ(list.m_nListBoxType, 5);
    EXPECT_FALSE(list.IsCheckType());
    ASSERT_EQ(list.m_items.GetItemCount(), 2);
    // Items count from 1 and stay in the order of the stream: "b" is still first although the sort
    // flag is set, so sorting does not touch the stored list. Writing could not give the same
    // bytes otherwise.
    EXPECT_EQ(list.m_items.GetItemData(1), "data b");
    EXPECT_EQ(list.m_items.GetItemCheck(1), 2);
    EXPECT_TRUE(list.m_bUpdate);
    EXPECT_EQ(CQZRecordStream::Write(list), s.Bytes());
}

// The record uses the same font and items as the list box, but here both stand at the end, behind
// the spare text. The item class still has entry 3, since neither the font nor the plain fields
// take an archive entry.
TEST(ObjectRecord, TheComboBoxReadsEveryFieldAndItsItemsAndWritesTheSameBytes)
{
    StreamBytes s = Head(10);
    // The two colours are unlike each other, 0xFF and 0xEEEEEE, and the number of lines, 7, occurs
    // in no other field of this group, so a shifted read is noticed.
    s.Int(1).Int(1).Int(7).Int(1).Int(0xFF).Int(0xEEEEEE).Int(1).Text("spare");  // sort, lines, style, colours, order
    s.Append(FontRecord()).Append(ItemsRecord());
    CQuorvelaComboBoxObject combo;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(combo, "test", s.Bytes().data(), s.Bytes().size(), strError)) << strError.GetString();
    EXPECT_EQ(combo.m_bSort, 1);
    EXPECT_EQ(combo.m_nLinesToDisplay, 7);
    EXPECT_EQ(combo.m_nComboStyle, 1);
    EXPECT_EQ(combo.m_crText, 0xFFu);
    EXPECT_EQ(combo.m_crBackground, 0xEEEEEEu);
    EXPECT_EQ(combo.m_nReadOrder, 1);
    EXPECT_EQ(combo.m_strSpare, "spare");
    EXPECT_EQ(combo.m_font.m_nWeight, 700);
    // The second item as stored. With sorting on, "a" would come first in a sorted list, so this
    // also shows that the record's order is kept.
    EXPECT_EQ(combo.m_items.GetItemText(2), "a");
    EXPECT_EQ(CQZRecordStream::Write(combo), s.Bytes());
}

// The default events come from the constructors, and the argument note beside each is the list of
// values its script receives. Scripts use these names, so a change in the spelling of a note
// matters as much as a missing event.
TEST(ObjectRecord, ListKindsAddTheirDefaultEvents)
{
    const struct {
        CQuorvelaBaseObject* object;
        std::vector<std::pair<const char*, const char*>> events;
    } kinds[] = {
        {new CQuorvelaListBoxObject,
         {{"On Select", ""}, {"On Double-Click", ""}, {"On Key", "number e_Key, table e_Modifiers"}, {"On Focus", ""},
          {"On Check", ""}}},
        {new CQuorvelaComboBoxObject,
         {{"On Select", "number e_Selection"}, {"On Key", "number e_Key, table e_Modifiers"}, {"On Focus", ""}}},
    };
    // The table's objects are made with new and deleted at the end of their own pass, after the
    // last use of the events found in them.
    for (const auto& kind : kinds) {
        // The count is compared first, so an event that the table does not list fails the test as
        // well as one that is missing.
        EXPECT_EQ(kind.object->m_events.GetCount(), static_cast<INT_PTR>(kind.events.size()));
        for (const auto& event : kind.events) {
            const CQZEvent* found = kind.object->FindEvent(event.first);
            // Must be fatal, because the next line reads through the pointer.
            ASSERT_NE(found, nullptr) << event.first;
            EXPECT_EQ(found->m_strArgumentNote, event.second) << event.first;
        }
        delete kind.object;
    }
}

TEST(ObjectRecord, AStreamWithoutEventsLeavesNoDefaultEvent)
{
    StreamBytes s;
    // A complete hotspot record with a tab index of -1, an event count of 0 and empty sound files.
    // It is valid, so the read succeeds and only the events are of interest.
    s.Int(1).Int(8).Text("Bare").Int(0).Int(0).Int(1).Int(1).Text("").Int(0).Int(1).Int(1).Int(0).Int(1).Int(0)
        .Int(0).Int(0).Int(-1).Int(0).Count(0).Int(1).Text("").Int(0).Text("").Int(0);
    CQuorvelaHotspotObject hotspot;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(hotspot, "test", s.Bytes().data(), s.Bytes().size(), strError));
    // The constructor gave the hotspot its default events. Reading replaces them with the stream's
    // list even when that list is empty; adding to them, or keeping them when nothing came, would
    // bring back events that the project had removed.
    EXPECT_TRUE(hotspot.m_events.IsEmpty());
}

TEST(ObjectRecord, APageReadsItsObjectsInOrder)
{
    StreamBytes objects;
    // The event class is entry 3 from the settings, so the hotspot class named here becomes entry
    // 5.
    objects.Count(2).NewClass("CQuorvelaHotspotObject").Append(HotspotRecord(8, 3));
    // The second object refers to entry 5 and does not name its class again. A new class or object
    // written before this point would shift the number.
    objects.OldClass(5).Append(HotspotRecord(8, 3));
    const std::vector<uint8_t> bytes = StreamWithObjects(objects);
    CProjectStream stream;
    CString strError;
    ASSERT_TRUE(stream.Read(bytes.data(), bytes.size(), strError)) << strError.GetString();
    ASSERT_EQ(stream.m_pages.size(), 1u);
    ASSERT_EQ(stream.m_pages[0]->m_objects.GetCount(), 2);
    // The cast succeeds only if the archive made the object from the class named in the stream; a
    // plain base object would not do.
    auto* pFirst = dynamic_cast<CQuorvelaHotspotObject*>(stream.m_pages[0]->m_objects.GetHead());
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->m_strObjectName, "Go");

    // What is written reads back to the same bytes.
    const std::vector<BYTE> written = CQZRecordStream::Write(stream);
    CProjectStream again;
    ASSERT_TRUE(again.Read(written.data(), written.size(), strError));
    // The comparison is between the first and the second writing, not with the hand-made bytes, so
    // what is asked is that writing settles at once: read, written and read again, nothing changes
    // any more.
    EXPECT_EQ(CQZRecordStream::Write(again), written);
}

// Three messages are told apart: a stream that ends too soon, a record whose values contradict
// each other, and a class that is not known or not allowed at that place. Each kind of damage must
// lead to its own message wherever it sits in the stream.
TEST(ObjectRecord, DamagedObjectRecordsFailWithTheOneMessage)
{
    const std::vector<uint8_t> whole = StreamWithObjects(OneHotspot());
    // Starts with an empty stream and takes each length up to one byte short of the whole. A cut
    // in the middle of a length, a class name or a count has to be reported as an early end too,
    // and not as damage.
    for (size_t n = 0; n < whole.size(); ++n) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        // Fatal, so the first length that goes wrong ends the test and the following ones do not
        // repeat the same failure.
        ASSERT_STREQ(ReadError(cut), "Failed to read _proj.dat: the data ends too early.") << n;
    }
    // A Hotspot record that claims the Button's code, or one no kind has.
    for (int nType : {0, 1, 16, 40, -1, 99})
        EXPECT_STREQ(ReadError(StreamWithObjects(OneHotspot(nType))),
                     "Failed to read _proj.dat: its records are damaged.")
            << nType;
    // The record behind the unknown name is a good hotspot record, so the class name alone causes
    // the failure.
    StreamBytes unknown;
    unknown.Count(1).NewClass("CQuorvelaNoSuchObject").Append(HotspotRecord(8, 3));
    EXPECT_STREQ(ReadError(StreamWithObjects(unknown)),
                 "Failed to read _proj.dat: it holds a record of an unknown or unexpected kind.");
    StreamBytes notAnObject;
    // Entry 3 is a class that the archive knows, and the fields are those of a complete event. It
    // is refused because an event is not a page object: knowing the class is not enough, it must
    // also fit the list it is read into.
    notAnObject.Count(1).OldClass(3).Int(1).Text("").Text("On Click").Text("");
    EXPECT_STREQ(ReadError(StreamWithObjects(notAnObject)),
                 "Failed to read _proj.dat: it holds a record of an unknown or unexpected kind.");
}

// The label's text contains a line break of two characters, which has to come back unchanged. The
// orientation 270 and the size-to-text flag 0 are both unlike the rest of the line, and the flag
// also differs from the 1 of a new label.
TEST(ObjectRecord, TheLabelReadsItsTextColoursFontAndOrientationAndWritesTheSameBytes)
{
    StreamBytes s = Head(1);
    s.Int(1).Text("AB\r\nCD").Int(0x010203).Int(0x040506).Int(0x070809).Int(0x0A0B0C)  // schema, text, colours
        .Int(1).Int(-30).Int(700).Byte(1).Byte(0).Byte(1).Byte(161).Text("Tahoma").Int(0)  // font
        .Int(2).Int(270).Int(0)                                                            // alignment, orientation, size to text
        .Text("over.wav").Int(2).Text("click.wav").Int(1);
    const std::vector<uint8_t> bytes = s.Bytes();
    CQuorvelaTextObject label;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(label, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(label.m_strText, "AB\r\nCD");
    EXPECT_EQ(label.m_crColors[CQuorvelaDrawnTextObject::colorNormal], 0x010203u);
    EXPECT_EQ(label.m_crColors[CQuorvelaDrawnTextObject::colorHighlight], 0x040506u);
    EXPECT_EQ(label.m_crColors[CQuorvelaDrawnTextObject::colorDown], 0x070809u);
    EXPECT_EQ(label.m_crColors[CQuorvelaDrawnTextObject::colorDisabled], 0x0A0B0Cu);
    EXPECT_EQ(label.m_font.m_nHeight, -30);
    EXPECT_EQ(label.m_font.m_strFaceName, "Tahoma");
    EXPECT_EQ(label.m_nAlignment, 2);
    EXPECT_EQ(label.m_nOrientation, 270);
    EXPECT_EQ(label.m_bAutoSize, 0);
    EXPECT_EQ(label.m_strHighlightSoundFile, "over.wav");
    EXPECT_EQ(label.m_nHighlightSound, 2);
    EXPECT_EQ(label.m_strClickSoundFile, "click.wav");
    EXPECT_EQ(label.m_nClickSound, 1);
    // A new label starts with 1 here, and the head brings 11: the stored value wins over the
    // default of the kind.
    EXPECT_EQ(label.m_nReserved4, 11);
    const RECT expected = {10, 20, 110, 70};
    // Beside the rectangles of the base, the label has an anchored one. It too is filled from the
    // single rectangle of the head, so after a read it starts out equal to m_rcRect.
    EXPECT_EQ(label.m_rcAnchored.left, expected.left);
    EXPECT_EQ(label.m_rcAnchored.bottom, expected.bottom);
    EXPECT_EQ(CQZRecordStream::Write(label), bytes);
}

// The text, the mask and the placeholder are three separate texts in the record, and the object
// keeps them apart: nothing is merged when it is read.
TEST(ObjectRecord, TheInputReadsItsTextStylesAndMaskAndWritesTheSameBytes)
{
    StreamBytes s = Head(7);
    s.Int(1).Text("555").Int(0x010203).Int(0x040506)                                      // version, text, colours
        .Int(1).Int(-30).Int(700).Byte(1).Byte(0).Byte(1).Byte(161).Text("Tahoma").Int(0)  // font
        .Int(2).Int(1).Int(0).Int(1).Int(1).Int(2).Int(2)  // alignment, border, bars, read order, multi-line, style
        .Text("###-####").Text("_").Int(1).Int(1);         // mask, placeholder, return mode, read only
    const std::vector<uint8_t> bytes = s.Bytes();
    CQuorvelaEditFieldObject input;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(input, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(input.m_strText, "555");
    EXPECT_EQ(input.m_crText, 0x010203u);
    EXPECT_EQ(input.m_crBackground, 0x040506u);
    EXPECT_EQ(input.m_font.m_strFaceName, "Tahoma");
    EXPECT_EQ(input.m_nAlignment, 2);
    EXPECT_EQ(input.m_nBorder, 1);
    // The bars are stored as 0 and 1 so that vertical and horizontal cannot be exchanged
    // unnoticed.
    EXPECT_EQ(input.m_bVScrollbar, 0);
    EXPECT_EQ(input.m_bHScrollbar, 1);
    EXPECT_EQ(input.m_nReadOrder, 1);
    EXPECT_EQ(input.m_nMultiline, 2);
    EXPECT_EQ(input.m_nInputStyle, 2);
    EXPECT_EQ(input.m_strMaskText, "###-####");
    EXPECT_EQ(input.m_strPlaceholder, "_");
    EXPECT_EQ(input.m_nMaskReturnMode, 1);
    EXPECT_EQ(input.m_bReadOnly, 1);
    // The object has no control here, and the text it gives is the stored "555", without the mask
    // "###-####" or its placeholder.
    EXPECT_EQ(input.GetObjectText(), "555");
    EXPECT_EQ(CQZRecordStream::Write(input), bytes);
}

// The numbers are chosen apart from the defaults of a new image: tolerance 15 where the default is
// 10, opacity 40 where it is 100. A field that was skipped would therefore keep its default and
// fail.
TEST(ObjectRecord, TheImageReadsItsFileKeyOpacityAndHitTestAndWritesTheSameBytes)
{
    StreamBytes s = Head(3);
    s.Int(1).Text("pics\\logo.png").Int(1).Int(0xFFFFFF).Int(15).Int(40).Int(1)  // version, file, key, tolerance, opacity, hit test
        .Int(2).Text("over.wav").Int(1).Text("click.wav");
    const std::vector<uint8_t> bytes = s.Bytes();
    CQuorvelaImageObject image;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(image, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(image.m_strImageFile, "pics\\logo.png");
    EXPECT_EQ(image.m_bUseTransColor, 1);
    EXPECT_EQ(image.m_crTransparentColor, 0xFFFFFFu);
    EXPECT_EQ(image.m_nTolerance, 15);
    EXPECT_EQ(image.m_nOpacity, 40);
    EXPECT_EQ(image.m_nHitTest, 1);
    EXPECT_EQ(image.m_nHighlightSound, 2);
    EXPECT_EQ(image.m_strHighlightSoundFile, "over.wav");
    EXPECT_EQ(image.m_nClickSound, 1);
    EXPECT_EQ(image.m_strClickSoundFile, "click.wav");
    // Reading stores the path only. The picture is not loaded by it, so a record can be read where
    // the file does not exist.
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_EQ(CQZRecordStream::Write(image), bytes);
}

// Reserved4 is 1 in a new Label and Image only: the Paragraph, drawn as the
// Label is, keeps the base's 0.
TEST(ObjectRecord, NewLabelsImagesAndParagraphsHaveTheirKindsDefaults)
{
    CQuorvelaTextObject label;
    EXPECT_EQ(label.m_nType, 1);
    // 10040064 is 0x993300. With red in the lowest byte this is red 0, green 51 and blue 153.
    EXPECT_EQ(label.m_crColors[CQuorvelaDrawnTextObject::colorNormal], 10040064u);
    EXPECT_EQ(label.m_crColors[CQuorvelaDrawnTextObject::colorDown], 10040064u);
    // 12632256 is 0xC0C0C0, the same grey that other kinds use for their disabled colour.
    EXPECT_EQ(label.m_crColors[CQuorvelaDrawnTextObject::colorDisabled], 12632256u);
    EXPECT_EQ(label.m_font.m_nHeight, -21);
    EXPECT_EQ(label.m_bAutoSize, 1);
    EXPECT_EQ(label.m_nReserved4, 1);
    CQuorvelaImageObject image;
    EXPECT_EQ(image.m_nType, 3);
    EXPECT_EQ(image.m_nCursor, 0);
    EXPECT_EQ(image.m_rcRect.right, 200);
    EXPECT_EQ(image.m_rcRect.bottom, 150);
    EXPECT_EQ(image.m_crTransparentColor, 0xFFFFFFu);
    EXPECT_EQ(image.m_nTolerance, 10);
    EXPECT_EQ(image.m_nOpacity, 100);
    EXPECT_EQ(image.m_nReserved4, 1);
    const CQuorvelaParagraphObject paragraph;
    EXPECT_EQ(paragraph.m_nReserved4, 0);
    // The casts give both addresses one type, which a braced list in a range loop needs.
    for (const CQuorvelaBaseObject* object : {static_cast<const CQuorvelaBaseObject*>(&label),
                                              static_cast<const CQuorvelaBaseObject*>(&image)}) {
        // With exactly four events counted and these four names found, no other event can be in
        // the list.
        ASSERT_EQ(object->m_events.GetCount(), 4);
        for (const char* name : {"On Click", "On Right-Click", "On Enter", "On Leave"})
            EXPECT_NE(object->FindEvent(name), nullptr) << name;
    }
}

TEST(ObjectRecord, TheParagraphReadsItsBoxScrollingAndSkinAndWritesTheSameBytes)
{
    // The font is written out here and not taken from the Font helper, because this record needs
    // the height 0 where the helper writes -30.
    StreamBytes s = Head(2);
    s.Int(1).Text("One\ntwo").Int(1).Int(2).Int(3).Int(4)                                // schema, text, colours
        .Int(5).Int(6)                                                                     // border, background
        .Int(1).Int(0).Int(700).Byte(1).Byte(0).Byte(1).Byte(161).Text("Tahoma").Int(0)  // font, height 0
        .Int(1).Int(0).Int(1).Int(0).Int(0).Text("sb\\blue.png").Int(3)                 // alignment, background,
                                                                                           // scrolling, skin, border
        .Text("over.wav").Int(2).Text("click.wav").Int(1);
    const std::vector<uint8_t> bytes = s.Bytes();
    CQuorvelaParagraphObject paragraph;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(paragraph, "test", bytes.data(), bytes.size(), strError))
        << strError.GetString();
    EXPECT_EQ(paragraph.m_strText, "One\ntwo");
    EXPECT_EQ(paragraph.m_crColors[CQuorvelaDrawnTextObject::colorDisabled], 4u);
    EXPECT_EQ(paragraph.m_crBorder, 5u);
    EXPECT_EQ(paragraph.m_crBackground, 6u);
    // A height of 0 is kept as it is read and not replaced by the -13 of a new paragraph. The
    // written bytes would differ otherwise.
    EXPECT_EQ(paragraph.m_font.m_nHeight, 0);
    EXPECT_EQ(paragraph.m_nAlignment, 1);
    // The values after the font are mostly 0 and 1 in turn, so a read that slips by one field
    // gives a wrong value in at least one of these checks.
    EXPECT_EQ(paragraph.m_nBackgroundStyle, 0);
    EXPECT_EQ(paragraph.m_nScrollVertical, 1);
    EXPECT_EQ(paragraph.m_nScrollHorizontal, 0);
    EXPECT_EQ(paragraph.m_nScrollStyle, 0);
    EXPECT_EQ(paragraph.m_strSkinFile, "sb\\blue.png");
    EXPECT_EQ(paragraph.m_nBorderStyle, 3);
    EXPECT_EQ(paragraph.m_strClickSoundFile, "click.wav");
    EXPECT_EQ(paragraph.m_nClickSound, 1);
    EXPECT_EQ(CQZRecordStream::Write(paragraph), bytes);
}

TEST(ObjectRecord, ANewParagraphHasItsKindsDefaults)
{
    CQuorvelaParagraphObject paragraph;
    EXPECT_EQ(paragraph.m_nType, 2);
    // The length and the first 56 characters, which are exactly the first sentence, stand for the
    // whole text. A change further on that keeps the length is not noticed here.
    EXPECT_EQ(paragraph.m_strText.GetLength(), 708);
    EXPECT_EQ(paragraph.m_strText.Left(56), "Lorem ipsum dolor sit amet, consectetur adipiscing elit.");
    EXPECT_EQ(paragraph.m_rcRect.right, 350);
    EXPECT_EQ(paragraph.m_rcRect.bottom, 175);
    EXPECT_EQ(paragraph.m_crColors[CQuorvelaDrawnTextObject::colorNormal], 0u);
    EXPECT_EQ(paragraph.m_crColors[CQuorvelaDrawnTextObject::colorDisabled], 12632256u);
    // 16777215 is 0xFFFFFF, white.
    EXPECT_EQ(paragraph.m_crBackground, 16777215u);
    EXPECT_EQ(paragraph.m_nBackgroundStyle, 1);
    EXPECT_EQ(paragraph.m_nScrollVertical, 0);
    EXPECT_EQ(paragraph.m_nScrollHorizontal, 2);
    EXPECT_EQ(paragraph.m_nScrollStyle, 1);
    EXPECT_EQ(paragraph.m_strSkinFile, "Windows7");
    EXPECT_EQ(paragraph.m_font.m_nHeight, -13);
    // The scroll bars have usable values before a first layout: a thickness of 16 and a range that
    // ends at 100.
    EXPECT_EQ(paragraph.m_bars.m_nThickness, 16);
    EXPECT_EQ(paragraph.m_bars.m_v.nMax, 100);
    ASSERT_EQ(paragraph.m_events.GetCount(), 4);
    // Without any window the object gives its full stored text by name.
    EXPECT_EQ(paragraph.GetObjectText(), paragraph.m_strText);
    // The type table and the class have to agree on code 2. The same check ends the default tests
    // of several kinds, each with its own code.
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(2)->pClass, RUNTIME_CLASS(CQuorvelaParagraphObject));
}

// The order of this record is text, colours, alignments, sound files, sound numbers, font. It is
// not the order of the radio button, so the fields that both kinds share cannot be read by one
// common routine from start to end.
TEST(ObjectRecord, TheCheckBoxReadsEveryFieldInItsOrderAndWritesTheSameBytes)
{
    const std::vector<uint8_t> bytes = CheckBoxRecord().Bytes();
    CQuorvelaCheckBoxObject box;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(box, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(box.m_strText, "Agree");
    EXPECT_EQ(box.m_nTextAlignment, 2);
    EXPECT_EQ(box.m_nButtonAlignment, 1);
    EXPECT_EQ(box.m_nReadOrder, 1);
    ExpectCommonCheckFields(box);
    // No control exists, so the state comes straight from the field that was read.
    EXPECT_EQ(box.GetChecked(), 1);
    EXPECT_EQ(CQZRecordStream::Write(box), bytes);
}

// Group and value come before the text, and only the text counts as the object's text: the caption
// "Second" is given by name, not the value "v2".
TEST(ObjectRecord, TheRadioButtonReadsEveryFieldInItsOrderAndWritesTheSameBytes)
{
    const std::vector<uint8_t> bytes = RadioButtonRecord().Bytes();
    CQuorvelaRadioButtonObject radio;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(radio, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(radio.m_strGroupID, "g");
    EXPECT_EQ(radio.m_strValue, "v2");
    EXPECT_EQ(radio.m_strText, "Second");
    EXPECT_EQ(radio.GetObjectText(), "Second");
    EXPECT_EQ(radio.m_nTextAlignment, 1);
    // The default of the record function. Another test passes 5 to see what happens to a value out
    // of range.
    EXPECT_EQ(radio.m_nButtonAlignment, 1);
    EXPECT_EQ(radio.m_nReadOrder, 0);
    ExpectCommonCheckFields(radio);
    EXPECT_EQ(CQZRecordStream::Write(radio), bytes);
}

TEST(ObjectRecord, CheckRecordsCutShortFailTheRead)
{
    for (const StreamBytes& record : {CheckBoxRecord(), RadioButtonRecord()}) {
        const std::vector<uint8_t> whole = record.Bytes();
        // In the check box record the last 40 bytes are the font (27), the two sound numbers (8)
        // and the end of a file name (5). In the radio button record they are the sounds (27) and
        // most of the colours (13), so numbers, texts and single bytes are all cut through.
        for (size_t n = whole.size() - 40; n < whole.size(); ++n) {
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            CQuorvelaCheckBoxObject box;
            CQuorvelaRadioButtonObject radio;
            CString strError;
            // Byte 4 is the low byte of the type code behind the four bytes of the version: 15 is
            // the check box and 13 the radio button. Both objects are made in each pass, but only
            // the one that fits the record is read into.
            CObject& target = whole[4] == 15 ? static_cast<CObject&>(box) : static_cast<CObject&>(radio);
            EXPECT_FALSE(CQZRecordStream::Read(target, "test", cut.data(), cut.size(), strError)) << n;
        }
    }
}

// Alignments outside their ranges are kept and add no style bits.
TEST(ObjectRecord, CheckObjectsTakeTheirWindowStyleFromEnabledAndTheAlignments)
{
    struct Case
    {
        int nTextAlignment, nButtonAlignment;
        BOOL bEnabled;
        // The expected style is 0x4003200B with parts added. Text alignments 0, 1 and 2 add 0x100,
        // 0x300 and 0x200, button alignment 1 adds 0x20, and a disabled object adds 0x08000000. So
        // alignment 2 with button alignment 1 gives 0x4003222B, and -1 with 1 on a disabled object
        // gives 0x4803202B.
        DWORD dwStyle;
    } cases[] = {
        {0, 0, TRUE, 0x4003210B},  {1, 0, TRUE, 0x4003230B}, {2, 1, TRUE, 0x4003222B},
        {7, 5, TRUE, 0x4003200B},  {-1, 1, FALSE, 0x4803202B}, {0, 0, FALSE, 0x4803210B},
    };
    for (const Case& c : cases) {
        CQuorvelaCheckBoxObject box;
        CQuorvelaRadioButtonObject radio;
        // Both kinds must give the same style for the same values, so the loop goes through their
        // common base class. Nothing in the expected style tells a check box from a radio button.
        for (CQuorvelaCheckObject* pObject : {static_cast<CQuorvelaCheckObject*>(&box),
                                              static_cast<CQuorvelaCheckObject*>(&radio)}) {
            pObject->m_nTextAlignment = c.nTextAlignment;
            pObject->m_nButtonAlignment = c.nButtonAlignment;
            pObject->m_bEnabled = c.bEnabled;
            EXPECT_EQ(pObject->GetWindowStyle(), c.dwStyle) << c.nTextAlignment << " " << c.nButtonAlignment;
        }
    }
    // Stream values out of range are kept as read.
    const std::vector<uint8_t> bytes = CheckBoxRecord(7).Bytes();
    CQuorvelaCheckBoxObject box;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(box, "test", bytes.data(), bytes.size(), strError));
    EXPECT_EQ(box.m_nTextAlignment, 7);
    // 0x300 covers both bits of the text alignment. The stored 7 matches none of the three known
    // values, so neither bit may be set.
    EXPECT_EQ(box.GetWindowStyle() & 0x300, 0u);
    const std::vector<uint8_t> radioBytes = RadioButtonRecord(5).Bytes();
    CQuorvelaRadioButtonObject radio;
    ASSERT_TRUE(CQZRecordStream::Read(radio, "test", radioBytes.data(), radioBytes.size(), strError));
    EXPECT_EQ(radio.m_nButtonAlignment, 5);
    // Only 1 puts the button on the other side. The 5 is not treated as a flag that is merely not
    // zero.
    EXPECT_EQ(radio.GetWindowStyle() & 0x20, 0u);
}

TEST(ObjectRecord, NewCheckObjectsHaveTheirKindsDefaults)
{
    CQuorvelaCheckBoxObject box;
    CQuorvelaRadioButtonObject radio;
    EXPECT_EQ(box.m_nType, 15);
    EXPECT_EQ(radio.m_nType, 13);
    // The captions of new objects differ by kind, as do the type codes; the checks in the loop
    // below are the same for both.
    EXPECT_EQ(box.m_strText, "CheckBox");
    EXPECT_EQ(radio.m_strText, "RadioButton");
    for (const CQuorvelaCheckObject* pObject : {static_cast<const CQuorvelaCheckObject*>(&box),
                                                static_cast<const CQuorvelaCheckObject*>(&radio)}) {
        EXPECT_EQ(pObject->m_rcRect.right, 200);
        EXPECT_EQ(pObject->m_rcRect.bottom, 17);
        EXPECT_EQ(pObject->m_crColors[CQuorvelaCheckObject::colorDisabled], 0xC0C0C0u);
        EXPECT_EQ(pObject->m_crColors[CQuorvelaCheckObject::colorNormal], 0u);
        EXPECT_EQ(pObject->m_nChecked, 0);
        for (const char* pszEvent : {"On Click", "On Right-Click", "On Enter", "On Leave"})
            EXPECT_NE(pObject->FindEvent(pszEvent), nullptr) << pszEvent;
    }
    // A CheckBox gives no text by name; a RadioButton its caption.
    EXPECT_EQ(box.GetObjectText(), "");
    // Taken together with the check box's empty text above, this means that code which asks any
    // object for its text cannot expect a caption from each kind that shows one.
    EXPECT_EQ(radio.GetObjectText(), "RadioButton");
}

TEST(ObjectRecord, TheProgressReadsItsRangeColoursTextAndFontAndWritesTheSameBytes)
{
    StreamBytes s = Head(11);
    // 70000 does not fit in 16 bits and the minimum is negative, so the range has to be read and
    // kept as signed 32-bit numbers.
    s.Int(1).Int(1).Int(1).Int(70000).Int(-5).Int(7)                  // version, orientation, style, max, min, step
        .Int(0x2BD228).Int(0xFFFFFF).Int(0x0000FF).Text("50%").Int(1)   // colours, text, XP style
        .Byte(1)                                                        // custom colours
        .Int(1).Int(-12).Int(700).Byte(1).Byte(0).Byte(0).Byte(0).Text("Tahoma").Int(1);  // font
    const std::vector<uint8_t> bytes = s.Bytes();
    CQuorvelaProgressObject progress;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(progress, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(progress.m_nOrientation, 1);
    EXPECT_EQ(progress.m_nStyle, 1);
    EXPECT_EQ(progress.m_nMaxRange, 70000);
    EXPECT_EQ(progress.m_nMinRange, -5);
    EXPECT_EQ(progress.m_nStep, 7);
    EXPECT_EQ(progress.m_crBarColor, 0x2BD228u);
    EXPECT_EQ(progress.m_crBackgroundColor, 0xFFFFFFu);
    EXPECT_EQ(progress.m_crTextColor, 0x0000FFu);
    EXPECT_EQ(progress.m_strText, "50%");
    // The text of the bar is also what the object gives by name.
    EXPECT_EQ(progress.GetObjectText(), "50%");
    EXPECT_EQ(progress.m_bXPStyle, 1);
    EXPECT_EQ(progress.m_bUseCustomColors, 1);
    EXPECT_EQ(progress.m_font.m_nHeight, -12);
    EXPECT_EQ(progress.m_font.m_strFaceName, "Tahoma");
    EXPECT_EQ(CQZRecordStream::Write(progress), bytes);

    // Any byte but 0 reads as custom colours; it is written back as 1.
    std::vector<uint8_t> other = bytes;
    // The version, height and weight take four bytes each, then four single bytes, the face name
    // with its length byte (1 + 6) and four bytes for the last number: 27 in all.
    const size_t kFontBytes = 4 + 4 + 4 + 4 + 7 + 4;
    // The custom-colour byte stands directly before the font, so it is found by counting back from
    // the end.
    const size_t customAt = bytes.size() - kFontBytes - 1;
    // Guards the calculation. If the font record ever changes its size, the test stops here and
    // does not alter some other byte.
    ASSERT_EQ(other[customAt], 1);
    other[customAt] = 7;
    CQuorvelaProgressObject odd;
    ASSERT_TRUE(CQZRecordStream::Read(odd, "test", other.data(), other.size(), strError));
    // The object read from the byte 7 writes exactly the record that had a 1 there. The flag is
    // normalised, and the other fields are untouched by it.
    EXPECT_EQ(CQZRecordStream::Write(odd), bytes);
}

TEST(ObjectRecord, NewProgressBarsHaveTheirKindsDefaults)
{
    CQuorvelaProgressObject progress;
    EXPECT_EQ(progress.m_nType, 11);
    EXPECT_EQ(progress.m_rcRect.right, 355);
    EXPECT_EQ(progress.m_rcRect.bottom, 15);
    EXPECT_EQ(progress.m_nMaxRange, 100);
    EXPECT_EQ(progress.m_nStep, 10);
    EXPECT_EQ(progress.m_crBarColor, 0x2BD228u);
    EXPECT_EQ(progress.m_crBackgroundColor, 0xFFFFFFu);
    EXPECT_EQ(progress.m_bUseCustomColors, 0);
    // One event only. The hovering and right-click events that many other kinds have are not added
    // here.
    ASSERT_EQ(progress.m_events.GetCount(), 1);
    EXPECT_NE(progress.FindEvent("On Click"), nullptr);
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(11)->pClass, RUNTIME_CLASS(CQuorvelaProgressObject));
}

TEST(ObjectRecord, TheRichTextReadsItsDocumentAndSettingsAndWritesTheSameBytes)
{
    StreamBytes s = Head(14);
    // The flags are mostly the opposite of what a new object has: transparent, read only, the
    // vertical bar and the menu are 1 by default and 0 here, and the horizontal bar is the other
    // way round. A field left unread would keep its default and show.
    s.Int(1).Text("{\\rtf1 Hello}").Int(0).Int(0x00FF00).Int(0).Int(0)  // schema, RTF, transparent, colour, read only, word selection
        .Int(0).Int(1).Int(1).Int(1).Int(2).Int(0);                       // scroll bars, links, border, reading order, menu
    const std::vector<uint8_t> bytes = s.Bytes();
    CQuorvelaRichTextObject richText;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(richText, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(richText.m_strRTFText, "{\\rtf1 Hello}");
    EXPECT_EQ(richText.m_bTransparent, 0);
    EXPECT_EQ(richText.m_crBackground, 0x00FF00u);
    EXPECT_EQ(richText.m_bReadOnly, 0);
    EXPECT_EQ(richText.m_bAutoWordSelection, 0);
    EXPECT_EQ(richText.m_bVScrollbar, 0);
    EXPECT_EQ(richText.m_bHScrollbar, 1);
    EXPECT_EQ(richText.m_bDetectLinks, 1);
    EXPECT_EQ(richText.m_nBorder, 1);
    EXPECT_EQ(richText.m_nReadingOrder, 2);
    EXPECT_EQ(richText.m_bShowContextMenu, 0);
    // No field of the record carries this flag. It is set for a text that came from the stream, so
    // the text is taken as RTF and not as plain characters.
    EXPECT_EQ(richText.m_bTextIsRTF, 1);
    EXPECT_EQ(CQZRecordStream::Write(richText), bytes);
}

TEST(ObjectRecord, NewRichTextsHaveTheirKindsDefaults)
{
    CQuorvelaRichTextObject richText;
    EXPECT_EQ(richText.m_nType, 14);
    EXPECT_EQ(richText.m_rcRect.right, 350);
    EXPECT_EQ(richText.m_rcRect.bottom, 175);
    // The first 41 characters are the opening control words. With the total length below they
    // stand in for the whole document.
    EXPECT_EQ(richText.m_strRTFText.Left(41), "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033");
    EXPECT_EQ(richText.m_strRTFText.GetLength(), 1046);
    EXPECT_EQ(richText.m_bTransparent, 1);
    EXPECT_EQ(richText.m_crBackground, 0xFFFFFFu);
    EXPECT_EQ(richText.m_bReadOnly, 1);
    EXPECT_EQ(richText.m_bVScrollbar, 1);
    EXPECT_EQ(richText.m_bHScrollbar, 0);
    EXPECT_EQ(richText.m_nBorder, 2);
    EXPECT_EQ(richText.m_bShowContextMenu, 1);
    // A new object holds an RTF document of 1046 characters, yet the text it gives by name is
    // empty: the stored markup is not handed out as text.
    EXPECT_EQ(richText.GetObjectText(), "");
    const struct {
        const char* name;
        const char* arguments;
    } events[] = {{"On Key", "number e_Key, table e_Modifiers"},
                  {"On Focus", ""},
                  {"On Link", "number e_Min, number e_Max, string e_Link"},
                  {"On Selection Changed", "number e_Min, number e_Max"}};
    // With the count fixed at four, the four names of the table leave no room for another event.
    ASSERT_EQ(richText.m_events.GetCount(), 4);
    for (const auto& event : events) {
        const CQZEvent* pEvent = richText.FindEvent(event.name);
        ASSERT_NE(pEvent, nullptr) << event.name;
        EXPECT_EQ(pEvent->m_strArgumentNote, event.arguments) << event.name;
    }
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(14)->pClass, RUNTIME_CLASS(CQuorvelaRichTextObject));
}
TEST(ObjectRecord, ThexButtonReadsEveryFieldInItsOrderAndWritesTheSameBytes)
{
    const std::vector<uint8_t> bytes = xButtonRecord().Bytes();
    CQuorvelaxButtonObject button;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(button, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    // The button is checked through its getters, since its setters correct values on the way in
    // and the getters show what was stored in the end.
    EXPECT_EQ(button.GetText(), "Go on");
    EXPECT_EQ(button.GetTextColor(), 0x0000FFu);
    EXPECT_EQ(button.GetEnableMarkup(), 1);
    EXPECT_EQ(button.GetButtonImage(), "img\\b.png");
    // Text alignment 4 and image alignment 7 are both valid and different, so the two neighbouring
    // fields cannot be mixed up unnoticed.
    EXPECT_EQ(button.GetTextAlignment(), 4);
    EXPECT_EQ(button.GetImageAlignment(), 7);
    EXPECT_EQ(button.GetImageTextRelation(), 2);
    EXPECT_EQ(button.GetTheme(), 3);
    EXPECT_EQ(button.GetStyle(), 1);
    EXPECT_EQ(button.GetToggleState(), 1);
    EXPECT_EQ(button.GetFont().m_strFaceName, "Tahoma");
    EXPECT_EQ(button.GetHighlightSoundFile(), "over.wav");
    EXPECT_EQ(button.GetClickSoundFile(), "click.wav");
    EXPECT_EQ(button.GetHighlightSound(), 2);
    EXPECT_EQ(button.GetClickSound(), 1);
    // The values here are in range, so passing them through the setters changes nothing and the
    // bytes stay the same.
    EXPECT_EQ(CQZRecordStream::Write(button), bytes);
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(20)->pClass, RUNTIME_CLASS(CQuorvelaxButtonObject));
}

// Values out of range are corrected as the setters would, then written so.
TEST(ObjectRecord, ThexButtonRecordPassesItsValuesThroughTheSetters)
{
    // Text alignment 9, theme 7, style 2 and relation 5 each lie one past the highest valid value.
    const std::vector<uint8_t> bytes = xButtonRecord(9, 7, 2, 5).Bytes();
    CQuorvelaxButtonObject button;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(button, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(button.GetTextAlignment(), 2);
    EXPECT_EQ(button.GetTheme(), 0);
    EXPECT_EQ(button.GetStyle(), 0);
    EXPECT_EQ(button.GetImageTextRelation(), 1);
    // The corrected values are what is written, so a record out of range does not come back as it
    // was. After one round the file holds 2, 0, 0 and 1.
    EXPECT_EQ(CQZRecordStream::Write(button), xButtonRecord(2, 0, 0, 1).Bytes());
    const std::vector<uint8_t> whole = xButtonRecord().Bytes();
    // The last 40 bytes are the sounds (27) and nearly half of the font (13).
    for (size_t n = whole.size() - 40; n < whole.size(); ++n) {
        CQuorvelaxButtonObject cut;
        // The whole buffer is passed with a smaller size. The reader must stop at n although more
        // bytes follow in memory.
        EXPECT_FALSE(CQZRecordStream::Read(cut, "test", whole.data(), n, strError)) << n;
    }
}

TEST(ObjectRecord, ANewxButtonHasItsKindsDefaultsAndFiveEvents)
{
    CQuorvelaxButtonObject button;
    EXPECT_EQ(button.m_nType, 20);
    EXPECT_EQ(button.m_rcRect.right, 75);
    EXPECT_EQ(button.m_rcRect.bottom, 23);
    EXPECT_EQ(button.GetText(), "Click Here");
    EXPECT_EQ(button.GetFont().m_strFaceName, "Microsoft Sans Serif");
    EXPECT_EQ(button.GetFont().m_nHeight, -11);
    EXPECT_EQ(button.GetFont().m_nWeight, 700);
    EXPECT_EQ(button.GetTextAlignment(), 2);
    EXPECT_EQ(button.GetImageAlignment(), 0);
    // This default is not the value that the setter falls back to: a new button has relation 3 and
    // theme 6, but a refused value gives relation 1 and theme 0.
    EXPECT_EQ(button.GetImageTextRelation(), 3);
    EXPECT_EQ(button.GetTheme(), 6);
    EXPECT_EQ(button.GetStyle(), 0);
    ASSERT_EQ(button.m_events.GetCount(), 5);
    // Only the hyperlink event hands a value to its script. The note of the right click, checked
    // next, is empty.
    EXPECT_EQ(button.FindEvent("On Hyperlink")->m_strArgumentNote, "string e_Hyperlink");
    EXPECT_EQ(button.FindEvent("On Right-Click")->m_strArgumentNote, "");
}

TEST(ObjectRecord, xButtonSettersKeepTheirRanges)
{
    const struct {
        // A row names a setter, its getter, the value given and the value expected, so a new rule
        // needs only a new row.
        void (CQuorvelaxButtonObject::*set)(int);
        int (CQuorvelaxButtonObject::*get)() const;
        int given, stored;
    } cases[] = {
        {&CQuorvelaxButtonObject::SetTextAlignment, &CQuorvelaxButtonObject::GetTextAlignment, 8, 8},
        {&CQuorvelaxButtonObject::SetTextAlignment, &CQuorvelaxButtonObject::GetTextAlignment, 9, 2},
        {&CQuorvelaxButtonObject::SetTextAlignment, &CQuorvelaxButtonObject::GetTextAlignment, -1, 2},
        {&CQuorvelaxButtonObject::SetImageAlignment, &CQuorvelaxButtonObject::GetImageAlignment, 0, 0},
        {&CQuorvelaxButtonObject::SetImageAlignment, &CQuorvelaxButtonObject::GetImageAlignment, 12, 2},
        {&CQuorvelaxButtonObject::SetImageTextRelation, &CQuorvelaxButtonObject::GetImageTextRelation, 0, 0},
        {&CQuorvelaxButtonObject::SetImageTextRelation, &CQuorvelaxButtonObject::GetImageTextRelation, 4, 4},
        {&CQuorvelaxButtonObject::SetImageTextRelation, &CQuorvelaxButtonObject::GetImageTextRelation, 5, 1},
        {&CQuorvelaxButtonObject::SetImageTextRelation, &CQuorvelaxButtonObject::GetImageTextRelation, 7, 1},
        {&CQuorvelaxButtonObject::SetTheme, &CQuorvelaxButtonObject::GetTheme, 1, 1},
        {&CQuorvelaxButtonObject::SetTheme, &CQuorvelaxButtonObject::GetTheme, 6, 6},
        {&CQuorvelaxButtonObject::SetTheme, &CQuorvelaxButtonObject::GetTheme, 7, 0},
        {&CQuorvelaxButtonObject::SetTheme, &CQuorvelaxButtonObject::GetTheme, 9, 0},
        {&CQuorvelaxButtonObject::SetStyle, &CQuorvelaxButtonObject::GetStyle, 1, 1},
        {&CQuorvelaxButtonObject::SetStyle, &CQuorvelaxButtonObject::GetStyle, 2, 0},
        {&CQuorvelaxButtonObject::SetStyle, &CQuorvelaxButtonObject::GetStyle, 5, 0},
    };
    for (const auto& c : cases) {
        // A new button for each row. The expected values show that a refused number is replaced by
        // a fixed one: theme 7 on a new button with theme 6 gives 0, not 6.
        CQuorvelaxButtonObject button;
        (button.*c.set)(c.given);
        EXPECT_EQ((button.*c.get)(), c.stored) << c.given;
    }
    // Codes as style bits: column left, right, centre; row centre, top, bottom.
    EXPECT_EQ(CQuorvelaxButtonObject::AlignmentBits(0), 0xD00u);
    // A code is three times the row plus the column. 4 is row 1 and column 1, top and right, 0x400
    // + 0x200 = 0x600. 8 is row 2 and column 2, bottom and centre, 0x800 + 0x300 = 0xB00.
    EXPECT_EQ(CQuorvelaxButtonObject::AlignmentBits(4), 0x600u);
    EXPECT_EQ(CQuorvelaxButtonObject::AlignmentBits(8), 0xB00u);
    EXPECT_EQ(CQuorvelaxButtonObject::AlignmentBits(2), 0xF00u);
}

// The parameters are the fields whose odd values have rules of their own; the rest is fixed. The
// auto-size flag is a single byte, while the other flags take four.
StreamBytes GridRecord(int nRows, int nGridLines, int nDataFirst, const char* pszSeparator, uint8_t autoSize)
{
    StreamBytes s = Head(17);
    // After the row count come 4 columns, 1 fixed row and 2 fixed columns. The eight colours that
    // follow count upward byte by byte from 01 to 18, so each byte has its own place.
    s.Int(1).Int(nRows).Int(4).Int(1).Int(2).Int(1)                    // version, counts, custom colours
        .Int(0x010203).Int(0x040506).Int(0x070809).Int(0x0A0B0C)        // text, background, fixed text, fixed back
        .Int(0x0D0E0F).Int(0x101112).Int(0x131415).Int(0x161718)        // lines, grid back, tip back, tip text
        .Int(0).Int(1).Int(1).Int(0).Int(1).Int(nGridLines)             // editable ... column resize, grid lines
        .Text("data.csv").Int(nDataFirst).Text(pszSeparator).Byte(autoSize)
        .Append(FontRecord());
    return s;
}

TEST(ObjectRecord, TheGridReadsItsSettingsAndWritesTheSameBytes)
{
    // All parameters are in range here, and the record must come back exactly.
    const std::vector<uint8_t> bytes = GridRecord(7, 2, 1, ";", 0).Bytes();
    CQuorvelaDataGridObject grid;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(grid, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(grid.m_nRowCount, 7);
    EXPECT_EQ(grid.m_nColumnCount, 4);
    EXPECT_EQ(grid.m_nFixedColumnCount, 2);
    EXPECT_EQ(grid.m_bCustomColors, 1);
    // The fourth and the last of the eight colours are checked by name. The others are covered by
    // the comparison of the written bytes.
    EXPECT_EQ(grid.m_crFixedBackgroundColor, 0x0A0B0Cu);
    EXPECT_EQ(grid.m_crTitleTipTextColor, 0x161718u);
    EXPECT_EQ(grid.m_bEditable, 0);
    EXPECT_EQ(grid.m_bRowResize, 0);
    EXPECT_EQ(grid.m_nGridLines, 2);
    EXPECT_EQ(grid.m_strDataFile, "data.csv");
    EXPECT_EQ(grid.m_bDataFirst, 1);
    EXPECT_EQ(grid.m_strSeparator, ";");
    EXPECT_EQ(grid.m_bAutoSize, 0);
    EXPECT_EQ(grid.m_font.m_strFaceName, "Tahoma");
    EXPECT_EQ(CQZRecordStream::Write(grid), bytes);
}

// Values outside what the fields mean: kept as read where the setters
// refuse them later (a negative count, grid-line mode 9), while a data-first
// value other than 0 or 1 keeps the flag and any auto-size byte but 0 is on.
TEST(ObjectRecord, TheGridKeepsOddValuesByItsRules)
{
    const std::vector<uint8_t> odd = GridRecord(-3, 9, 7, "", 5).Bytes();
    CQuorvelaDataGridObject grid;
    // Set before the read, so that it can be seen to survive: the stream brings 7, which is
    // neither 0 nor 1, and the flag keeps what it had.
    grid.m_bDataFirst = 1;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(grid, "test", odd.data(), odd.size(), strError)) << strError.GetString();
    EXPECT_EQ(grid.m_nRowCount, -3);
    EXPECT_EQ(grid.m_nGridLines, 9);
    EXPECT_EQ(grid.m_bDataFirst, 1);
    EXPECT_EQ(grid.m_strSeparator, "");
    EXPECT_EQ(grid.m_bAutoSize, 1);
    // The row count and the line mode go out as they came in, but the data-first field is now 1
    // and the auto-size byte 5 has become 1.
    EXPECT_EQ(CQZRecordStream::Write(grid), GridRecord(-3, 9, 1, "", 1).Bytes());
    // The object's setters refuse what no grid can take.
    EXPECT_FALSE(grid.SetRowCount(-3));
    // One column above the limit is refused. The setters report a refusal by returning false,
    // unlike the reading above, which accepts such counts.
    EXPECT_FALSE(grid.SetColumnCount(kGridMaxColumns + 1));
    grid.SetGridLines(9);
    EXPECT_EQ(grid.GetGridLines(), 9) << "refused, the stored value stays";
    // The object can still be given a good count after it was read with a bad one.
    EXPECT_TRUE(grid.SetRowCount(5));
    EXPECT_EQ(grid.GetRowCount(), 5);
}

TEST(ObjectRecord, NewGridsHaveTheirKindsDefaults)
{
    CQuorvelaDataGridObject grid;
    EXPECT_EQ(grid.m_nType, 17);
    EXPECT_EQ(grid.m_rcRect.right, 400);
    EXPECT_EQ(grid.m_rcRect.bottom, 250);
    EXPECT_EQ(grid.m_nRowCount, 10);
    EXPECT_EQ(grid.m_nFixedRowCount, 1);
    EXPECT_EQ(grid.m_nGridLines, 3);
    EXPECT_EQ(grid.m_crGridLineColor, 0xC0C0C0u);
    EXPECT_EQ(grid.m_strSeparator, ",");
    EXPECT_EQ(grid.m_bAutoSize, 1);
    // Two events only, and both tell the script which cell is meant by row and column.
    ASSERT_EQ(grid.m_events.GetCount(), 2);
    EXPECT_EQ(grid.FindEvent("On Cell Changed")->m_strArgumentNote,
              "number e_Row, number e_Column, string e_OldText, string e_NewText");
    EXPECT_EQ(grid.FindEvent("On Selection Changed")->m_strArgumentNote, "number e_Row, number e_Column");
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(17)->pClass, RUNTIME_CLASS(CQuorvelaDataGridObject));
}

namespace {

TEST(ObjectRecord, TheSlideShowReadsItsFilesSettingsAndSoundsAndWritesTheSameBytes)
{
    StreamBytes s = Head(16);
    // The list of images is a count followed by that many texts. It comes before the fixed fields,
    // so a wrong count would shift everything behind it.
    s.Int(1).Count(2).Text("a.png").Text("pics\\b.jpg")             // schema, image files
        .Int(1).Int(0x00FF00).Int(2).Int(0x0000FF).Int(2).Int(500)   // backgr. style, colour, border style, colour, resize, interval
        .Int(0).Int(0).Int(1).Int(1).Int(1)                          // auto start, loop, shuffle, transitions, no enlarge
        .Text("over.wav").Text("click.wav").Int(2).Int(1);           // sound files, sound numbers
    const std::vector<uint8_t> bytes = s.Bytes();
    CQuorvelaSlideShowObject show;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(show, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    ASSERT_EQ(show.m_imageFiles.GetCount(), 2);
    // The last file in the list is the last in the stream: the order of the slides is the order of
    // the record.
    EXPECT_EQ(show.m_imageFiles.GetTail(), "pics\\b.jpg");
    EXPECT_EQ(show.m_nBackgroundStyle, 1);
    EXPECT_EQ(show.m_crBackground, 0x00FF00u);
    EXPECT_EQ(show.m_nBorderStyle, 2);
    EXPECT_EQ(show.m_crBorder, 0x0000FFu);
    EXPECT_EQ(show.m_nResizeMode, 2);
    EXPECT_EQ(show.m_nInterval, 500);
    EXPECT_EQ(show.m_bAutoStart, 0);
    EXPECT_EQ(show.m_bLoop, 0);
    EXPECT_EQ(show.m_bShuffle, 1);
    EXPECT_EQ(show.m_bTransitions, 1);
    EXPECT_EQ(show.m_bNoEnlarge, 1);
    EXPECT_EQ(show.m_strHighlightSoundFile, "over.wav");
    EXPECT_EQ(show.m_strClickSoundFile, "click.wav");
    EXPECT_EQ(show.m_nHighlightSound, 2);
    EXPECT_EQ(show.m_nClickSound, 1);
    EXPECT_EQ(CQZRecordStream::Write(show), bytes);
    // Cut short anywhere, the record fails to read.
    for (size_t nSize : {bytes.size() - 1, bytes.size() - 9, bytes.size() / 2}) {
        // The three sizes lose the last byte of the last number, then both sound numbers with the
        // final letter of the click file, then half of the record.
        CQuorvelaSlideShowObject cut;
        EXPECT_FALSE(CQZRecordStream::Read(cut, "test", bytes.data(), nSize, strError)) << nSize;
    }
}

TEST(ObjectRecord, NewSlideShowsHaveTheirKindsDefaultsAndEvents)
{
    CQuorvelaSlideShowObject show;
    EXPECT_EQ(show.m_nType, 16);
    EXPECT_EQ(show.m_rcRect.right, 350);
    EXPECT_EQ(show.m_rcRect.bottom, 262);
    EXPECT_EQ(show.m_nInterval, 3000);
    EXPECT_EQ(show.m_bAutoStart, 1);
    EXPECT_EQ(show.m_bLoop, 1);
    EXPECT_EQ(show.m_nBackgroundStyle, 0);
    const char* const events[] = {"On Click", "On Right-Click", "On Enter", "On Leave",
                                  "On Play", "On Pause", "On Finished", "On Slide Changed"};
    // Fatal because the loop below uses the position as an index into the eight names.
    ASSERT_EQ(show.m_events.GetCount(), 8);
    int i = 0;
    // Here the order of the events is checked as well as their names, by walking the list in step
    // with the table.
    for (POSITION pos = show.m_events.GetHeadPosition(); pos != nullptr; ++i)
        EXPECT_EQ(show.m_events.GetNext(pos)->m_strName, events[i]);
    EXPECT_EQ(show.FindEvent("On Slide Changed")->m_strArgumentNote, "number e_Index, string e_FilePath");
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(16)->pClass, RUNTIME_CLASS(CQuorvelaSlideShowObject));
}

}  // namespace

TEST(ObjectRecord, TheVideoReadsItsMovieLookAndMaskAndWritesTheSameBytes)
{
    StreamBytes s = Head(5);
    // In this record the sounds stand near the front, each number before its file, and not at the
    // end as in most other kinds.
    s.Int(1).Text("intro.avi").Int(0)                                  // version, file, auto start
        .Int(2).Text("over.wav").Int(1).Text("click.wav")               // sounds
        .Int(1).Int(1).Text("Blue").Int(0)                              // loop, panel style, skin, scaling
        .Int(0).Int(1).Int(3)                                           // buttons, slider, time
        .Int(0x102030).Int(0x405060).Int(0x708090).Int(1)               // stage, panel, text colours, border
        .Text("mask.png").Int(0).Int(1);                                // mask, fit, apply
    const std::vector<uint8_t> bytes = s.Bytes();
    CQuorvelaVideoObject video;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(video, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(video.m_strVideoFile, "intro.avi");
    EXPECT_EQ(video.m_bAutoStart, 0);
    EXPECT_EQ(video.m_nHighlightSound, 2);
    EXPECT_EQ(video.m_strHighlightSoundFile, "over.wav");
    EXPECT_EQ(video.m_nClickSound, 1);
    EXPECT_EQ(video.m_strClickSoundFile, "click.wav");
    EXPECT_EQ(video.m_bLoop, 1);
    EXPECT_EQ(video.m_nCPStyle, 1);
    EXPECT_EQ(video.m_strSkinFile, "Blue");
    EXPECT_EQ(video.m_nScalingMode, 0);
    // Buttons 0, slider 1 and time 3 are three neighbouring fields with three values, so a slip by
    // one field is seen.
    EXPECT_EQ(video.m_bControlButtons, 0);
    EXPECT_EQ(video.m_bSlider, 1);
    EXPECT_EQ(video.m_nCPTime, 3);
    EXPECT_EQ(video.m_crStageColor, 0x102030u);
    EXPECT_EQ(video.m_crPanelColor, 0x405060u);
    EXPECT_EQ(video.m_crTextColor, 0x708090u);
    EXPECT_EQ(video.m_bBorder, 1);
    EXPECT_EQ(video.m_strMaskFile, "mask.png");
    // The two mask flags are the opposite of their defaults, which are 1 for fitting and 0 for
    // applying, so both must really be read.
    EXPECT_EQ(video.m_bFitToObject, 0);
    EXPECT_EQ(video.m_bApplyCustomMask, 1);
    EXPECT_EQ(CQZRecordStream::Write(video), bytes);
    // Cuts at every seventh byte from the empty record on. The step keeps the number of reads
    // small and still reaches all parts of the record.
    for (size_t n = 0; n < bytes.size(); n += 7) {
        CQuorvelaVideoObject cut;
        EXPECT_FALSE(CQZRecordStream::Read(cut, "test", bytes.data(), n, strError)) << n;
    }
}

TEST(ObjectRecord, NewVideosHaveTheirKindsDefaults)
{
    CQuorvelaVideoObject video;
    EXPECT_EQ(video.m_nType, 5);
    EXPECT_EQ(video.m_bAutoStart, 1);
    EXPECT_EQ(video.m_nCPStyle, 2);
    EXPECT_EQ(video.m_strSkinFile, "QVS-Gray");
    EXPECT_EQ(video.m_nScalingMode, 1);
    EXPECT_EQ(video.m_nCPTime, 1);
    EXPECT_EQ(video.m_bFitToObject, 1);
    EXPECT_EQ(video.m_bApplyCustomMask, 0);
    const char* const events[] = {"On Click", "On Enter", "On Leave", "On Play", "On Pause", "On Stop", "On Finish"};
    // The names are looked up without regard to their order; the count makes sure that there are
    // no more than these seven.
    ASSERT_EQ(video.m_events.GetCount(), 7);
    for (const char* event : events)
        EXPECT_NE(video.FindEvent(event), nullptr) << event;
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(5)->pClass, RUNTIME_CLASS(CQuorvelaVideoObject));
}

TEST(ObjectRecord, TheFlashReadsItsMovieAndSettingsAndWritesTheSameBytes)
{
    StreamBytes s = Head(4);
    s.Int(1)
        .Text("intro.swf")
        .Int(0)
        .Int(0)
        .Int(0)
        .Int(1)  // version, file, auto start, loop, menu, device font
        .Int(1)
        .Int(0x0000FF)
        .Int(7)
        .Int(2)
        .Int(1)  // override, colour, alignment, quality, scale mode
        .Int(-3)
        .Int(9)
        .Text("kept");  // three reserved fields
    const std::vector<uint8_t> bytes = s.Bytes();
    CQuorvelaFlashObject flash;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(flash, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(flash.m_strFlashFile, "intro.swf");
    EXPECT_EQ(flash.m_bAutoStart, 0);
    EXPECT_EQ(flash.m_bLoop, 0);
    EXPECT_EQ(flash.m_bMenu, 0);
    EXPECT_EQ(flash.m_bDeviceFont, 1);
    EXPECT_EQ(flash.m_bOverrideBackground, 1);
    EXPECT_EQ(flash.m_crBGOverrideColor, 0x0000FFu);
    EXPECT_EQ(flash.m_nAlignment, 7);
    EXPECT_EQ(flash.m_nQuality, 2);
    EXPECT_EQ(flash.m_nScalingMode, 1);
    // The reserved fields have no other check than this. They are kept, a negative number
    // included, so that writing gives back what the file held.
    EXPECT_EQ(flash.m_nReserved6, -3);
    EXPECT_EQ(flash.m_nReserved7, 9);
    EXPECT_EQ(flash.m_strReserved8, "kept");
    EXPECT_EQ(CQZRecordStream::Write(flash), bytes);

    // The last text takes five bytes, its length and "kept". Cutting six therefore also takes one
    // byte of the number before it.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 6);
    CQuorvelaFlashObject shortRecord;
    EXPECT_FALSE(CQZRecordStream::Read(shortRecord, "test", cut.data(), cut.size(), strError));
}

TEST(ObjectRecord, NewFlashObjectsHaveTheirKindsDefaultsAndWhatTheControlIsGiven)
{
    CQuorvelaFlashObject flash;
    EXPECT_EQ(flash.m_nType, 4);
    EXPECT_EQ(flash.m_bAutoStart, 1);
    EXPECT_EQ(flash.m_bLoop, 1);
    EXPECT_EQ(flash.m_bMenu, 1);
    EXPECT_EQ(flash.m_bDeviceFont, 0);
    EXPECT_EQ(flash.m_crBGOverrideColor, 0xFFFFFFu);
    EXPECT_EQ(flash.m_nQuality, 3);
    ASSERT_NE(flash.FindEvent("On FSCommand"), nullptr);
    EXPECT_EQ(flash.FindEvent("On FSCommand")->m_strArgumentNote, "string e_FSCommand, string e_FSArgs");
    ASSERT_NE(flash.FindEvent("On FlashCall"), nullptr);
    EXPECT_EQ(flash.FindEvent("On FlashCall")->m_strArgumentNote, "string e_FlashCall");
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(4)->pClass, RUNTIME_CLASS(CQuorvelaFlashObject));

    // Alignments 0 to 8 become the control's edge bits; anything else centres.
    const long kMasks[] = {0, 4, 1, 8, 2, 5, 9, 6, 10};
    // The first five codes give no edge or one edge, the last four combine two: 5 is 4 + 1, 9 is 8
    // + 1, 6 is 4 + 2 and 10 is 8 + 2.
    for (int nAlignment = 0; nAlignment <= 8; ++nAlignment)
        EXPECT_EQ(CQuorvelaFlashObject::AlignmentMask(nAlignment), kMasks[nAlignment]) << nAlignment;
    for (int nAlignment : {-1, 9, 1000})
        EXPECT_EQ(CQuorvelaFlashObject::AlignmentMask(nAlignment), 0) << nAlignment;

    // The colour number's red goes to the high byte; without the override
    // the movie keeps its own.
    EXPECT_EQ(flash.ControlBackground(), -1);
    // From here on the colour counts. With the flag off, the -1 above was given although a colour
    // was stored.
    flash.m_bOverrideBackground = 1;
    // The stored colour has red in its lowest byte and the control wants it in the highest of
    // three, so the outer bytes change places: 0x123456 becomes 0x563412. A fourth byte is
    // dropped, as 0xFF00FF00 gives 0x00FF00.
    const struct
    {
        COLORREF color;
        long expected;
    } kColours[] = {{0x0000FF, 0xFF0000}, {0xFF0000, 0x0000FF}, {0x123456, 0x563412}, {0xFF00FF00, 0x00FF00}};
    for (const auto& c : kColours) {
        flash.m_crBGOverrideColor = c.color;
        EXPECT_EQ(flash.ControlBackground(), c.expected) << std::hex << c.color;
    }

    const char* const kQualities[] = {"low", "high", "autolow", "autohigh"};
    for (int nQuality = 0; nQuality <= 3; ++nQuality)
        EXPECT_STREQ(CQuorvelaFlashObject::QualityText(nQuality), kQualities[nQuality]);
    // A quality without a name gives a null pointer and not an empty text, so a caller has to test
    // for it before using the result.
    EXPECT_EQ(CQuorvelaFlashObject::QualityText(4), nullptr);
    EXPECT_EQ(CQuorvelaFlashObject::QualityText(-1), nullptr);
}

TEST(ObjectRecord, TheWebReadsItsAddressAndFlagsAndWritesTheSameBytes)
{
    StreamBytes s = Head(6);
    s.Int(1).Text("index.htm")    // version, URL
     .Int(-2).Text("kept")        // two reserved fields
     .Byte(0).Byte(1);            // border, scroll bars
    const std::vector<uint8_t> bytes = s.Bytes();
    CQuorvelaWebObject web;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(web, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(web.m_strURL, "index.htm");
    // The head wrote 7 to the base's field of this name. The web object has its own field with the
    // same name, which hides the other and holds -2. Both are stored, since the bytes written
    // below match the whole record.
    EXPECT_EQ(web.m_nReserved1, -2);
    EXPECT_EQ(web.m_strReserved2, "kept");
    // Border and scroll bars are single bytes in this record, not four-byte numbers. A new object
    // has both set, so the 0 must have come from the stream.
    EXPECT_EQ(web.m_bShowBorder, 0);
    EXPECT_EQ(web.m_bShowScrollbars, 1);
    EXPECT_EQ(CQZRecordStream::Write(web), bytes);

    // The record ends with the one-byte scroll bar flag, so a cut of a single byte removes exactly
    // that field.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    CQuorvelaWebObject shortRecord;
    EXPECT_FALSE(CQZRecordStream::Read(shortRecord, "test", cut.data(), cut.size(), strError));
}

TEST(ObjectRecord, NewWebObjectsHaveTheirKindsDefaults)
{
    CQuorvelaWebObject web;
    EXPECT_EQ(web.m_nType, 6);
    EXPECT_EQ(web.m_rcRect.right, 400);
    EXPECT_EQ(web.m_rcRect.bottom, 300);
    // Only that there is some address is asked for, not which one.
    EXPECT_FALSE(web.m_strURL.IsEmpty());
    EXPECT_EQ(web.m_bShowBorder, 1);
    EXPECT_EQ(web.m_bShowScrollbars, 1);
    for (const char* event : {"On Navigate", "On Loaded"}) {
        // Fatal before the note is read through the same lookup.
        ASSERT_NE(web.FindEvent(event), nullptr) << event;
        EXPECT_EQ(web.FindEvent(event)->m_strArgumentNote, "string e_URL") << event;
    }
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(6)->pClass, RUNTIME_CLASS(CQuorvelaWebObject));
}
// A record cut anywhere fails with the stream's one message.
template <class Object>
void ExpectEveryCutFails(const std::vector<uint8_t>& bytes)
{
    // Begins with no bytes at all and ends one byte short. The whole record is left out, because
    // it would be read successfully.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        Object object;
        CString strError;
        // A fatal failure leaves only this helper; the test that called it goes on.
        ASSERT_FALSE(CQZRecordStream::Read(object, "test", cut.data(), cut.size(), strError)) << n;
    }
}

TEST(ObjectRecord, ThePDFReadsItsDocumentAndViewAndWritesTheSameBytes)
{
    // The layout, the page mode and the view are stored as texts, not as numbers. The three
    // one-byte flags in front of them are 0, 1 and 0, so the toolbar cannot be taken for one of
    // its neighbours.
    StreamBytes s = Head(18);
    s.Int(1).Text("manual.pdf")                     // version, file
     .Byte(0).Byte(1).Byte(0)                       // scroll bars, toolbar, border
     .Text("TwoColumnLeft").Text("bookmarks")       // layout, page mode
     .Text("FitV").Int(-12);                        // view, offset
    const std::vector<uint8_t> bytes = s.Bytes();
    CQuorvelaPDFObject pdf;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(pdf, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(pdf.m_strFile, "manual.pdf");
    EXPECT_EQ(pdf.m_bShowScrollbars, 0);
    EXPECT_EQ(pdf.m_bShowToolbar, 1);
    EXPECT_EQ(pdf.m_bShowBorder, 0);
    EXPECT_EQ(pdf.m_strLayout, "TwoColumnLeft");
    EXPECT_EQ(pdf.m_strPageMode, "bookmarks");
    EXPECT_EQ(pdf.m_strView, "FitV");
    // The offset may be negative and is kept so.
    EXPECT_EQ(pdf.m_nViewOffset, -12);
    EXPECT_EQ(CQZRecordStream::Write(pdf), bytes);
    ExpectEveryCutFails<CQuorvelaPDFObject>(bytes);
}

TEST(ObjectRecord, NewPDFObjectsHaveTheirKindsDefaults)
{
    CQuorvelaPDFObject pdf;
    EXPECT_EQ(pdf.m_nType, 18);
    EXPECT_EQ(pdf.m_rcRect.right, 400);
    EXPECT_EQ(pdf.m_rcRect.bottom, 300);
    EXPECT_TRUE(pdf.m_strFile.IsEmpty());
    // Each flag is 0 or 1, so a sum of 3 means that all are set.
    EXPECT_EQ(pdf.m_bShowScrollbars + pdf.m_bShowToolbar + pdf.m_bShowBorder, 3);
    EXPECT_EQ(pdf.m_strLayout, "SinglePage");
    EXPECT_EQ(pdf.m_strPageMode, "none");
    EXPECT_EQ(pdf.m_strView, "FitH");
    EXPECT_EQ(pdf.m_nViewOffset, 0);
    EXPECT_EQ(pdf.m_events.GetCount(), 0) << "the PDF object raises no events";
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(18)->pClass, RUNTIME_CLASS(CQuorvelaPDFObject));
    // The view setters say whether the value changed.
    EXPECT_FALSE(pdf.SetView("FitH"));
    // Views are compared with regard to case, so "fith" counts as a change from "FitH". The number
    // setter below works alike: the same 0 is no change, 5 is one.
    EXPECT_TRUE(pdf.SetView("fith"));
    EXPECT_FALSE(pdf.SetViewOffset(0));
    EXPECT_TRUE(pdf.SetViewOffset(5));
}

// The three parameters are the modes that are corrected when read. The rest is fixed, with the
// one-byte flags in turn 1 and 0 to show a slip.
StreamBytes QuickTimeRecord(int nSizing, int nBorder, int nFullScreenSizing)
{
    StreamBytes s = Head(19);
    s.Int(1).Text("intro.mov")                      // version, movie
     .Int(nSizing).Int(nBorder)                     // sizing, border
     .Byte(1).Byte(0).Byte(1).Byte(0)               // loop, autostart, controls, full screen
     .Int(7).Int(nFullScreenSizing).Int(2)          // full-screen flags, sizing, monitor
     .Int(0x123456).Byte(0)                         // background colour, used
     .Text("over.wav").Text("click.wav")            // sound files
     .Int(2).Int(1);                                // highlight and click sounds
    return s;
}

TEST(ObjectRecord, TheQuickTimeReadsItsMovieAndSettingsAndWritesTheSameBytes)
{
    // The three modes are in range, so the record passes the corrections unchanged and the bytes
    // can be compared.
    const std::vector<uint8_t> bytes = QuickTimeRecord(3, 0, 4).Bytes();
    CQuorvelaQuickTimeObject movie;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(movie, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(movie.m_strMovieFile, "intro.mov");
    EXPECT_EQ(movie.m_nSizingMode, 3);
    EXPECT_EQ(movie.m_nBorderStyle, 0);
    EXPECT_EQ(movie.m_bLoop, 1);
    EXPECT_EQ(movie.m_bAutostart, 0);
    EXPECT_EQ(movie.m_bShowControls, 1);
    EXPECT_EQ(movie.m_bFullScreen, 0);
    EXPECT_EQ(movie.m_nFullScreenFlags, 7);
    EXPECT_EQ(movie.m_nFullScreenSizing, 4);
    EXPECT_EQ(movie.m_nFullScreenMonitor, 2);
    // The background colour is read and kept although the flag behind it says that it is not used.
    EXPECT_EQ(movie.m_crBackgroundColor, 0x123456u);
    EXPECT_EQ(movie.m_bUseBackgroundColor, 0);
    EXPECT_EQ(movie.m_strHighlightSoundFile, "over.wav");
    EXPECT_EQ(movie.m_strClickSoundFile, "click.wav");
    EXPECT_EQ(movie.m_nHighlightSound, 2);
    EXPECT_EQ(movie.m_nClickSound, 1);
    EXPECT_EQ(CQZRecordStream::Write(movie), bytes);
    ExpectEveryCutFails<CQuorvelaQuickTimeObject>(bytes);
}

TEST(ObjectRecord, TheQuickTimeReadsItsModesThroughTheSettersRules)
{
    // The first three numbers go into the record, and the other three are what the object must
    // hold after the read.
    struct Case
    {
        int nSizing, nBorder, nFullScreenSizing;
        int nSizingRead, nBorderRead, nFullScreenSizingRead;
    };
    // Sizing takes 1 to 4 and otherwise becomes 1, the border takes 0 to 2 and otherwise becomes
    // 2, full-screen sizing takes 1 to 4 and otherwise becomes 2. The row {1, 3, 4} shows that the
    // fields are corrected one by one: only the border changes, to 2.
    const Case cases[] = {
        {2, 1, 1, 2, 1, 1}, {4, 0, 3, 4, 0, 3}, {0, 2, 2, 1, 2, 2},
        {5, 5, 7, 1, 2, 2}, {-1, -1, 0, 1, 2, 2}, {1, 3, 4, 1, 2, 4},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = QuickTimeRecord(c.nSizing, c.nBorder, c.nFullScreenSizing).Bytes();
        CQuorvelaQuickTimeObject movie;
        CString strError;
        ASSERT_TRUE(CQZRecordStream::Read(movie, "test", bytes.data(), bytes.size(), strError));
        EXPECT_EQ(movie.m_nSizingMode, c.nSizingRead) << c.nSizing;
        EXPECT_EQ(movie.m_nBorderStyle, c.nBorderRead) << c.nBorder;
        EXPECT_EQ(movie.m_nFullScreenSizing, c.nFullScreenSizingRead) << c.nFullScreenSizing;
    }
}

TEST(ObjectRecord, NewQuickTimeObjectsHaveTheirKindsDefaultsAndEvents)
{
    CQuorvelaQuickTimeObject movie;
    EXPECT_EQ(movie.m_nType, 19);
    EXPECT_EQ(movie.m_rcRect.right, 370);
    EXPECT_EQ(movie.m_rcRect.bottom, 230);
    // The defaults for sizing and border, 2 and 1, are not the values used for a bad number, 1 and
    // 2. A corrected field is therefore not the same as one left alone.
    EXPECT_EQ(movie.m_nSizingMode, 2);
    EXPECT_EQ(movie.m_nBorderStyle, 1);
    EXPECT_EQ(movie.m_nFullScreenFlags, 6);
    EXPECT_EQ(movie.m_nFullScreenSizing, 2);
    EXPECT_EQ(movie.m_bUseBackgroundColor, 1);
    EXPECT_EQ(movie.m_nMouseMoveScript, -1);
    // The three mouse events hand over the same six values, so they share one note: button,
    // modifier keys, and two pairs of coordinates.
    const char* const kPointer =
        "number e_Button, table e_Modifiers, number e_XObject, number e_YObject, number e_X, number e_Y";
    const std::pair<const char*, const char*> events[] = {
        {"On Mouse Button Down", kPointer}, {"On Mouse Button Up", kPointer}, {"On Mouse Move", kPointer},
        {"On Rate Change", "number e_Rate"}, {"On Movie End", ""},
        {"On Error", "number e_ErrorCode, number e_ErrorOrigin"},
    };
    // The count comes first and the table holds as many rows, so an added event has to be entered
    // here with its note.
    ASSERT_EQ(movie.m_events.GetCount(), 6);
    for (const auto& [name, note] : events) {
        ASSERT_NE(movie.FindEvent(name), nullptr) << name;
        EXPECT_EQ(movie.FindEvent(name)->m_strArgumentNote, note) << name;
    }
    EXPECT_EQ(CQuorvelaBaseObject::FindTypeInfo(19)->pClass, RUNTIME_CLASS(CQuorvelaQuickTimeObject));
}
// clang-format on
