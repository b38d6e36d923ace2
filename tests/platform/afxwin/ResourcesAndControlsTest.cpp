// The string table, the document template's resource string, and the small
// controls the engine builds on: an edit field that text is appended to,
// and an image list with a transparent colour.
#include "platform/afxwin/AfxWin.h"

#include <gtest/gtest.h>

namespace {

const UINT kDocStrings = 500;  // afxwin_test.rc

// Declaring dynamic creation gives the class the runtime information that RUNTIME_CLASS hands to a
// template, which can then make a document without naming the type.
class CEmptyDoc : public CDocument
{
    DECLARE_DYNCREATE(CEmptyDoc)
};
IMPLEMENT_DYNCREATE(CEmptyDoc, CDocument)

TEST(StringTable, StringsAreLoadedByIdAndMissingOnesAreEmpty)
{
    EXPECT_EQ(AfxLoadString(kDocStrings), "Quiz Player\nQuiz\n\nQuiz files (*.qz)\n.qz\n\n");
    EXPECT_TRUE(AfxLoadString(501).IsEmpty());
}

// The string splits at its line breaks into numbered fields: 0 is "Quiz Player", 1 is "Quiz", 2 is
// empty, 4 is ".qz" and 6 is empty. An empty field still counts as found; a missing string does
// not.
TEST(StringTable, DocumentTemplateReadsOneLineOfItsResourceString)
{
    CSingleDocTemplate docTemplate(kDocStrings, RUNTIME_CLASS(CEmptyDoc), RUNTIME_CLASS(CFrameWnd),
                                   RUNTIME_CLASS(CEmptyDoc));
    struct Case
    {
        CSingleDocTemplate::DocStringIndex index;
        BOOL found;
        const char* text;
    } cases[] = {
        {CSingleDocTemplate::windowTitle, TRUE, "Quiz Player"},
        {CSingleDocTemplate::docName, TRUE, "Quiz"},
        {CSingleDocTemplate::fileNewName, TRUE, ""},
        {CSingleDocTemplate::filterExt, TRUE, ".qz"},
        {CSingleDocTemplate::regFileTypeName, TRUE, ""},
    };
    for (const Case& c : cases) {
        // The old text shows that GetDocString writes its result even when the field is empty.
        CString text("stale");
        EXPECT_EQ(docTemplate.GetDocString(text, c.index), c.found) << c.index;
        EXPECT_EQ(text, c.text) << c.index;
    }
    CSingleDocTemplate noStrings(501, RUNTIME_CLASS(CEmptyDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CEmptyDoc));
    CString text("stale");
    EXPECT_FALSE(noStrings.GetDocString(text, CSingleDocTemplate::docName));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(StringTable, TemplateMakesOnlyDocumentsOfItsClass)
{
    CSingleDocTemplate wrong(kDocStrings, RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CEmptyDoc));
    EXPECT_EQ(wrong.CreateNewDocument(), nullptr);

    CSingleDocTemplate right(kDocStrings, RUNTIME_CLASS(CEmptyDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CEmptyDoc));
    CDocument* doc = right.CreateNewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(right.GetOnlyDocument(), doc);
    EXPECT_EQ(doc->GetDocTemplate(), &right);
    // Deleting the document must also take it off its template, so the template has to outlive it.
    delete doc;
    EXPECT_EQ(right.GetOnlyDocument(), nullptr);
}

TEST(Controls, EditFieldTakesAppendedLines)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL, CRect(0, 0, 200, 100), &parent, 1001));
    for (const char* line : {"first\r\n", "second\r\n", "third"}) {
        // Dropping the selection makes ReplaceSel insert text instead of overwriting some. The
        // caret ends behind the last insertion, at 7 + 8 + 5 = 20, which GetSel confirms below.
        edit.SetSel(-1, -1);
        edit.ReplaceSel(line);
    }
    EXPECT_EQ(edit.GetWindowText(), "first\r\nsecond\r\nthird");
    EXPECT_EQ(edit.GetLineCount(), 3);
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, edit.GetWindowTextLength());
    EXPECT_EQ(end, start);
}

TEST(Controls, ImageListDrawsItsMaskColourTransparent)
{
    CImageList images;
    ASSERT_TRUE(images.Create(8, 8, ILC_COLOR24 | ILC_MASK, 4, 1));
    EXPECT_EQ(images.GetIconSize(), CSize(8, 8));

    CClientDC screen(nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap picture;
    ASSERT_TRUE(picture.CreateCompatibleBitmap(&screen, 8, 8));
    CBitmap* old = memory.SelectObject(&picture);
    const COLORREF magenta = RGB(255, 0, 255);
    // The picture is magenta all over, then green in columns 0 to 3, so one image holds both a
    // kept and a masked half.
    memory.FillSolidRect(0, 0, 8, 8, magenta);
    memory.FillSolidRect(0, 0, 4, 8, RGB(0, 128, 0));
    // A bitmap must not be selected into a device context while an image list copies it, so it is
    // taken out before Add.
    memory.SelectObject(old);
    EXPECT_EQ(images.Add(&picture, magenta), 0);
    EXPECT_EQ(images.GetImageCount(), 1);

    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(&screen, 8, 8));
    old = memory.SelectObject(&target);
    // White occurs in neither half of the picture, so a white pixel after drawing can only be
    // background.
    memory.FillSolidRect(0, 0, 8, 8, RGB(255, 255, 255));
    ASSERT_TRUE(images.Draw(&memory, 0, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(memory.GetPixel(1, 1), RGB(0, 128, 0));
    EXPECT_EQ(memory.GetPixel(6, 6), RGB(255, 255, 255));  // the mask colour let the white through
    memory.SelectObject(old);

    HICON icon = images.ExtractIcon(0);
    EXPECT_NE(icon, nullptr);
    ::DestroyIcon(icon);
    // The list has room for four images but holds one, so index 3 lies within its capacity and
    // still has no icon.
    EXPECT_EQ(images.ExtractIcon(3), nullptr);
}

}  // namespace
