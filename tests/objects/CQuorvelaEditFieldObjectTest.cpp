// The Input object apart from its window: defaults, the styles its field is
// made with, what it keeps of the field's text and the events the field
// raises through it.
#include "objects/CQuorvelaEditFieldObject.h"
#include "tests/objects/FakeObjectHost.h"

#include <gtest/gtest.h>

// Checks the input object without creating its edit window, by setting its fields and reading back
// the values it derives from them. Styles, prompt symbol and the choice to keep input data are
// each a table of field settings with expected results. The last test plays the part of the
// window: it calls the object through its CEditFieldOwner base and looks at what reaches the fake
// host.
TEST(CQuorvelaEditFieldObject, DefaultsAndEventsOfANewField)
{
    FakeObjectHost host;
    CQuorvelaEditFieldObject input;
    EXPECT_EQ(input.m_nType, CQuorvelaBaseObject::typeInput);
    EXPECT_EQ(input.m_rcRect.right, 200);
    EXPECT_EQ(input.m_rcRect.bottom, 23);
    EXPECT_EQ(input.m_crBackground, 0xFFFFFFu);
    EXPECT_EQ(input.m_nBorder, 2);
    EXPECT_EQ(input.m_bVScrollbar, 1);
    EXPECT_EQ(input.m_strPlaceholder, " ");
    EXPECT_EQ(input.m_nReadOrder, 0);
    ASSERT_EQ(input.m_events.GetCount(), 2);
    EXPECT_EQ(input.m_events.GetHead()->m_strName, "On Key");
    EXPECT_EQ(input.m_events.GetHead()->m_strArgumentNote, "number e_Key, table e_Modifiers");
    EXPECT_EQ(input.m_events.GetTail()->m_strName, "On Focus");
}

TEST(CQuorvelaEditFieldObject, TheWindowStylesFollowTheFields)
{
    struct Case
    {
        // The first eight columns are copied into a new object for each row, so no setting carries
        // over from the row before.
        int multiline, vbar, hbar, style, border, readOrder, readOnly, alignment;
        DWORD dwStyle, dwExStyle;
    };
    // The scrollbar switches add 0x00200000 and 0x00100000 only when m_nMultiline is 1; the third
    // row turns both on and gets neither. Alignments 1 and 2 show in the lowest bits (0x81, 0x82).
    // The last row's 0x40000080 is common to the single-line rows, so border 3 and alignment 3 add
    // nothing to it.
    const Case cases[] = {
        {1, 1, 0, 0, 0, 0, 0, 0, 0x40201044, 0},
        {1, 0, 1, 1, 0, 0, 0, 0, 0x40101004, 0},  // no password characters in several lines
        {0, 1, 1, 1, 0, 0, 0, 0, 0x400000A0, 0},
        {2, 1, 0, 2, 1, 0, 0, 1, 0x40800081, 0},  // 2 is single-line
        {0, 0, 0, 0, 2, 1, 1, 2, 0x40800882, 0x2200},
        {0, 0, 0, 0, 3, 0, 0, 3, 0x40000080, 0},
    };
    for (const Case& c : cases) {
        CQuorvelaEditFieldObject input;
        input.m_nMultiline = c.multiline;
        input.m_bVScrollbar = c.vbar;
        input.m_bHScrollbar = c.hbar;
        input.m_nInputStyle = c.style;
        input.m_nBorder = c.border;
        input.m_nReadOrder = c.readOrder;
        input.m_bReadOnly = c.readOnly;
        input.m_nAlignment = c.alignment;
        EXPECT_EQ(input.GetWindowStyle(), c.dwStyle) << c.multiline << c.style << c.border;
        EXPECT_EQ(input.GetWindowExStyle(), c.dwExStyle) << c.multiline << c.style << c.border;
    }
}

TEST(CQuorvelaEditFieldObject, OnlyAOneCharacterPlaceholderIsThePrompt)
{
    CQuorvelaEditFieldObject input;
    // An empty or longer placeholder falls back to a space instead of using its first character:
    // "__" gives ' ', not '_'.
    for (const auto& c :
         {std::make_pair("_", '_'), std::make_pair("", ' '), std::make_pair("__", ' '), std::make_pair("*", '*')}) {
        input.m_strPlaceholder = c.first;
        EXPECT_EQ(input.GetPromptSymbol(), c.second) << c.first;
    }
}

TEST(CQuorvelaEditFieldObject, OnlyASingleLineMaskedFieldInModeZeroKeepsTheInputData)
{
    struct Case
    {
        int multiline, style, mode;
        BOOL inputData;
    };
    // All three conditions must hold together; rows two to four each break one of them. The last
    // row shows that multiline 2 counts as a single line here too.
    const Case cases[] = {{0, 2, 0, TRUE}, {0, 2, 1, FALSE}, {1, 2, 0, FALSE}, {0, 0, 0, FALSE}, {2, 2, 0, TRUE}};
    for (const Case& c : cases) {
        CQuorvelaEditFieldObject input;
        input.m_nMultiline = c.multiline;
        input.m_nInputStyle = c.style;
        input.m_nMaskReturnMode = c.mode;
        // This refers to the same object, not a copy, so the fields set above decide the answer.
        const CEditFieldOwner& owner = input;
        EXPECT_EQ(owner.KeepsInputData(), c.inputData) << c.multiline << c.style << c.mode;
    }
}

TEST(CQuorvelaEditFieldObject, TheFieldsEventsRunUnderTheObjectsEscapedName)
{
    FakeObjectHost host;
    CQuorvelaEditFieldObject input;
    input.m_strObjectName = "Ph\"one";
    // The constructor's own events go first, so that just the two added below can answer.
    input.m_events.DeleteAll();
    input.m_events.AddTail(new CQZEvent("On Focus", "focused()", ""));
    input.m_events.AddTail(new CQZEvent("On Key", "key()", ""));
    CEditFieldOwner& owner = input;
    owner.OnFieldFocus();
    // The key code and the flags end up in the script prefix: 9 becomes e_Key=9, FALSE becomes
    // ctrl=false and the two TRUEs become alt and shift.
    owner.OnFieldKey(9, FALSE, TRUE, TRUE);
    // Moving the focus and storing text run no script, which is why the run count below stays at
    // 2.
    owner.MoveFieldFocus(FALSE);
    owner.StoreFieldText("555");
    // Stops the test before the indexing below if a run is absent.
    ASSERT_EQ(host.m_runs.size(), 2u);
    // The location says "On SetFocus" although the event itself is named "On Focus".
    EXPECT_EQ(host.m_runs[0].location, "Page1 -> Ph\\\"one -> On SetFocus");
    EXPECT_EQ(host.m_runs[0].prefix, "local this=\"Ph\\\"one\";");
    EXPECT_EQ(host.m_runs[1].location, "Page1 -> Ph\\\"one -> On Key");
    EXPECT_EQ(host.m_runs[1].prefix,
              "local this=\"Ph\\\"one\";local e_Key=9;local e_Modifiers={ctrl=false,alt=true,shift=true};");
    EXPECT_EQ(host.m_tabMoves, (std::vector<BOOL>{FALSE}));
    EXPECT_EQ(input.GetObjectText(), "555");
}
