// An XML document held as one multibyte text with an index of its elements:
// lenient parsing, navigation by a small path language, reading, editing in
// place, and files in UTF-16LE, UTF-8 or the system code page.
#pragma once

#include "platform/afx/Afx.h"
#include "support/xml/CXmlElementIndex.h"
#include "support/xml/CXmlSavedPositions.h"
#include "support/xml/CXmlScanner.h"

class CXmlDocument
{
public:
    // Node types; up to nodeDeclaration also the token kinds of the scanner.
    enum {
        nodeEndTag = CXmlScanner::kindEndTag,  // a token; the node is nodeStrayEndTag
        nodeElement = CXmlScanner::kindElement,
        nodeText = CXmlScanner::kindText,
        nodeWhitespace = CXmlScanner::kindWhitespace,
        nodeCDATA = CXmlScanner::kindCDATA,
        nodeProcessingInstruction = CXmlScanner::kindProcessingInstruction,
        nodeComment = CXmlScanner::kindComment,
        nodeDeclaration = CXmlScanner::kindDeclaration,
        nodeStrayEndTag = 128,
        nodeError = 0x8000,
        tokenError = CXmlScanner::kindError,
        tokenEnd = CXmlScanner::kindEnd,
    };

    // Option bits of the editing operations.
    enum {
        optCDATA = 0x1,
        optNoLineBreaks = 0x2,
        optBlankBeforeSlash = 0x4,
        optNoEndTag = 0x10,
        optReplaceContent = 0x1000,
        optInsertBefore = 0x2000,
        optChild = 0x4000,
    };

    // Document flags, set by LoadFile and read by SaveFile.
    enum {
        flagUtf16LE = 0x1,
        flagUtf8Bom = 0x2,
    };

    using ScanState = CXmlScanner::State;
    using Token = CXmlScanner::Token;

    // Set-up
    explicit CXmlDocument(LPCTSTR text = nullptr);
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    bool SetDocument(LPCTSTR text);
    bool IsWellFormed() const;
    const CString& GetDocument() const { return m_strDoc; }
    const CString& GetError() const { return m_strError; }

    // Files
    bool LoadFile(LPCTSTR path);
    bool SaveFile(LPCTSTR path);
    static bool ReadTextFile(LPCTSTR path, CString& text, CString& status, int& flags);
    static bool WriteTextFile(LPCTSTR path, const CString& text, CString& status, int flags);
    static CString GetDeclaredEncoding(const CString& text);

    // Positions and navigation
    void SetPos(int parent, int current, int child);
    void ResetChildPos();
    int GetParentPos() const { return m_iPosParent; }
    int GetCurrentPos() const { return m_iPos; }
    int GetChildPos() const { return m_iPosChild; }
    int GetNodeType() const { return m_nNodeType; }
    bool FindElement(LPCTSTR path = nullptr);
    bool FindChildElement(LPCTSTR path = nullptr);
    bool EnterElement();
    bool LeaveElement();
    int FindNode(int typeMask = 0);
    bool SavePosition(LPCTSTR name);
    bool RestorePosition(LPCTSTR name);

    // Reading
    CString GetTagName() const;
    CString GetData(int record) const;
    CString GetChildData() const;
    CString GetSubDocument(int record) const;
    CString GetAttribute(LPCTSTR name) const;
    CString GetAttributeName(int index) const;

    // Editing: each returns true when it changed the text.
    bool AddElement(LPCTSTR name, LPCTSTR data, int options);
    bool SetData(int record, LPCTSTR data, int options);
    bool InsertSubDocument(LPCTSTR markup, int options);
    bool RemoveElement();
    bool SetAttribute(int record, LPCTSTR name, LPCTSTR value);
    bool RemoveAttribute(int record, LPCTSTR name);

    // Markup text
    static int ScanToken(ScanState& state, Token& token);
    static CString EscapeText(LPCTSTR text, bool attribute);
    static CString UnescapeText(LPCTSTR text, int length);
    static CString EncodeCDATA(LPCTSTR text);
    static bool CreateNodeMarkup(int kind, LPCTSTR data, CString& markup);

    // Rebuilds the index from the text.
    bool Parse();

private:
    struct Attribute
    {
        int spanStart;  // the white space before the name
        int nameStart;
        int nameLength;
        int rawStart;    // the value with its quotes, or the end of the name without "="
        int valueStart;  // the value itself
        int valueEnd;
        int end;  // after the value and its closing quote
        bool hasValue;
    };

    struct AttributeSource
    {
        int from;   // just after "<" or "<?"
        int limit;  // the end of the tag
        int container;
        bool processingInstruction;
    };

    bool HasNode() const { return m_nNodeType > nodeElement; }
    bool IsElement(int record) const { return m_index.IsLive(record); }
    static bool IsValidName(LPCTSTR name);
    static bool EndsInsideToken(const CString& markup);
    void ClearNode();
    int Root() const { return m_index[0].child; }
    int ElementEnd(int record) const;

    // Text of element records and nodes
    int TagNameLength(int offset, int limit) const;
    CString TagName(int record) const;
    bool NameMatches(int record, LPCTSTR name) const;
    CString NodeInnerText() const;
    CString NodeName() const;
    int SkipSpaceToTag(int offset) const;

    // Path search
    int FindPath(int parent, int position, LPCTSTR path) const;
    int MatchStep(int candidate, LPCTSTR step, LPCTSTR& rest, bool& failAll) const;
    bool PredicateHolds(int candidate, LPCTSTR predicate, LPCTSTR end) const;

    // Attributes
    bool FindAttributeSource(int record, AttributeSource& source) const;
    bool CurrentAttributeSource(AttributeSource& source) const;
    bool ScanAttribute(const AttributeSource& source, LPCTSTR name, int index, Attribute& found) const;

    // Parsing
    int ParseNode(int parent, ScanState& state);
    void ReportError(const CString& message, int parent, int current);
    void CloseUnended(int first, int last, const std::vector<int>& open);

    // Editing
    bool ReplaceText(int offset, int removeLength, const CString& text, int container);
    int InsertMarkup(int parent, int anchor, int options, bool afterNode, const CString& markup);
    void LinkByOffset(int parent, int record);
    void ShiftSubtree(int root, int delta);
    void ReleaseSubtree(int root);
    bool SetNodeData(LPCTSTR data);
    bool EditAttribute(int record, LPCTSTR name, const CString* value);
    bool IsEmptyTag(int record) const;
    bool KeepsItsTag(const AttributeSource& source, int record, int offset, int removeLength,
                     const CString& replacement) const;

    CString m_strDoc;
    CString m_strError;
    int m_iPosParent = 0;
    int m_iPos = 0;
    int m_iPosChild = 0;
    int m_nNodeType = 0;
    int m_nNodeOffset = 0;
    int m_nNodeLength = 0;
    int m_nDocFlags = 0;
    CXmlElementIndex m_index;
    CXmlSavedPositions m_savedPositions;
};
