// A rich edit control of RICHED20.DLL, by its ANSI class "RichEdit20A". The
// library is loaded by the first creation and kept for the process.
#pragma once

#include "platform/afxwin/CWnd.h"

#include <richedit.h>

// Keeps no state of its own: past creation the methods turn typed arguments into messages to the
// control, so the window must exist before they are of use.
class CRichEditCtrl : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) { return CreateEx(0, style, rect, parent, id); }
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Streams (the callback gets the cookie of the EDITSTREAM); each answers
    // the number of characters streamed.
    LONG StreamIn(int format, EDITSTREAM& stream)
    {
        // The system reports a callback's failure in the dwError field of the caller's record;
        // look there after the call, because the count does not show it.
        return static_cast<LONG>(
            SendMessage(EM_STREAMIN, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
    }
    LONG StreamOut(int format, EDITSTREAM& stream)
    {
        return static_cast<LONG>(
            SendMessage(EM_STREAMOUT, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
    }

    // Settings
    COLORREF SetBackgroundColor(BOOL useSystem, COLORREF color)
    {
        // A nonzero useSystem makes the control ignore color. The answer is the previous
        // background colour.
        return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, useSystem, static_cast<LPARAM>(color)));
    }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
    UINT SetOptions(WORD operation, DWORD flags)
    {
        // operation (ECOOP_SET, ECOOP_OR and so on) says how flags combine with the present
        // options; the answer is the options that result.
        return static_cast<UINT>(SendMessage(EM_SETOPTIONS, operation, static_cast<LPARAM>(flags)));
    }
    DWORD GetEventMask() const { return static_cast<DWORD>(SendMessage(EM_GETEVENTMASK)); }
    // Replaces the whole mask and answers the old one; to add an event, combine it with
    // GetEventMask() first. The parent is not told of an event whose bit is missing.
    DWORD SetEventMask(DWORD mask)
    {
        return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask)));
    }
    // The message answers 0 for success, hence the comparison: TRUE means that it worked.
    BOOL SetAutoURLDetect(BOOL detect = TRUE) { return SendMessage(EM_AUTOURLDETECT, detect) == 0; }
    // Zero asks for the control's default maximum, not for an empty text.
    void LimitText(long limit = 0) { SendMessage(EM_EXLIMITTEXT, 0, limit); }

    // Selection and text
    void GetSel(CHARRANGE& range) const { SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range)); }
    void SetSel(CHARRANGE& range) { SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range)); }
    // Equal values place the caret without selecting, and 0 with -1 selects everything.
    void SetSel(long start, long end)
    {
        CHARRANGE range = {start, end};
        SetSel(range);
    }
    CString GetSelText() const;
    long GetTextLength() const { return static_cast<long>(SendMessage(WM_GETTEXTLENGTH)); }
    // Answers the position of the match, or -1 for none; find.chrg bounds the search and
    // find.chrgText receives the match. Flags without FR_DOWN search backwards.
    long FindText(DWORD flags, FINDTEXTEXA& find) const
    {
        return static_cast<long>(SendMessage(EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(&find)));
    }

    // Lines
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    // Answers the index of the line's first character; -1 as the line means the one with the
    // caret.
    int LineIndex(int line = -1) const
    {
        return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
    }
    int LineLength(int charIndex = -1) const
    {
        return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(charIndex)));
    }
    // The buffer's first WORD must hold its size in characters.
    int GetLine(int line, LPSTR buffer) const
    {
        // Take the text's length from the answered count rather than from a terminator.
        return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
    }
    int GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
    BOOL LineScroll(int lines, int chars = 0)
    {
        // The message wants the horizontal amount first, so the arguments change places here.
        return static_cast<BOOL>(SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), lines));
    }

    // Formats of the selection (or the control's default); the record's
    // cbSize says which form.
    DWORD GetSelectionCharFormat(CHARFORMAT2A& format) const
    {
        return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
    }
    // flags set the reach, such as SCF_SELECTION or SCF_ALL, and only the attributes named in
    // format.dwMask are changed.
    BOOL SetCharFormat(DWORD flags, CHARFORMAT2A& format)
    {
        return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, flags, reinterpret_cast<LPARAM>(&format)));
    }
    DWORD GetParaFormat(PARAFORMAT2& format) const
    {
        return static_cast<DWORD>(SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
    }
    BOOL SetParaFormat(PARAFORMAT2& format)
    {
        return static_cast<BOOL>(SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
    }

    // Editing
    BOOL CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
    // Format 0 asks whether the clipboard holds anything the control can take.
    BOOL CanPaste(UINT format = 0) const { return static_cast<BOOL>(SendMessage(EM_CANPASTE, format)); }
    BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
    // Deletes the selection, not the whole text, and leaves the clipboard alone.
    void Clear() { SendMessage(WM_CLEAR); }
};
