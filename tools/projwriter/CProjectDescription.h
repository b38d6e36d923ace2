// Turns a project description into the records of the three streams: the
// project stream, the detection list and the project fonts. Every key
// carries the name of the field it sets; what is not given keeps the
// record's default.
#pragma once

#include "core/records/CDetectionList.h"
#include "core/records/CProjectStream.h"
#include "core/records/CQZTTFInfo.h"
#include "tools/projwriter/CDescriptionTable.h"
#include "tools/projwriter/CKeyTables.h"
#include "tools/projwriter/CTableExtent.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CProjectDescription
{
public:
    // Builds a page object from its table; registered per object type by
    // the page objects' library. The table's "Type" has been read.
    typedef CObject* (*ObjectBuilder)(CDescriptionTable& table);
    static void RegisterObjectType(LPCSTR pszType, ObjectBuilder pfnBuild);
    // Which event names an owner takes: those of its list (its standard
    // events), or any (a plug-in object names its own when it is loaded).
    enum EventNames { eventsKnown, eventsAny };
    // Sets the scripts of the events named under "Events". A name the list
    // lacks is refused, with the nearest known one, or with eventsAny adds
    // an event.
    static void ReadEvents(CDescriptionTable& table, CQZEventList& events, EventNames names = eventsKnown);

    // The fewest bytes of the project stream the description at the stack
    // index stands for: the records and texts of what the stream holds
    // (the detection list and the fonts are streams of their own), each
    // counted in every place it stands, what the reading would refuse
    // counted too. Each page, dialog, object, menu item, tree node and list
    // item counts as the least record of its kind, which the records
    // themselves give (StreamKinds).
    static uint64_t LeastStreamBytes(lua_State* L, int nDescription);

    CProjectDescription();

    // Reads the description, the table at the top of L that its text
    // returned, the text placing its findings and telling whether its texts
    // are converted into the engine's code page nCodePage
    // (CDescriptionEncoding). Font files are relative to strBaseFolder. What
    // is refused lands in m_notes.errors. A description of more pages than
    // the engine holds, or of a project stream larger than it reads, is
    // refused before it is read, in time that grows with its distinct
    // tables, however many places each stands in.
    void Read(lua_State* L, const std::string& text, const CString& strFile, const CString& strBaseFolder,
              UINT nCodePage = CDescriptionEncoding::kDefaultCodePage);

    CProjectStream m_stream;
    CDetectionList m_detection;
    CQZTypedPtrList<CQZTTFInfo> m_fonts;
    // Further entries of the data file: the detection items' icons, under
    // their icon entry names.
    std::vector<std::pair<CString, std::vector<BYTE>>> m_entries;
    // The scripts, files and key paths met while reading, for the writer's
    // checks, and what was refused.
    CDescriptionNotes m_notes;

private:
    typedef std::map<const void*, std::vector<std::string>> NamesAsked;
    // The kinds of the tables whose records the project stream holds.
    struct StreamKinds;

    static std::map<std::string, ObjectBuilder>& Builders();
    static const StreamKinds& Kinds();
    // The least bytes a record takes as an element of the list at its
    // place, a description whose "@" stands for the list's elements: the
    // stream with two elements less the stream with one, the element (of
    // the type, for an object) giving every name its reading asks for as an
    // empty text, which leaves every other value of the record its default.
    static uint64_t LeastRecordBytes(const std::string& place, const char* pszType);
    // The keys each kind of table of a description is read for, read once
    // from a description of every kind made in L (and gone again): the
    // readers decide them, not the description at hand.
    static const CKeyTables& KeyTables(lua_State* L);
    static CKeyTables ReadKeyTables(lua_State* L);
    // Its measure in L, a state of its own.
    static uint64_t MeasureRecord(lua_State* L, const std::string& place, const char* pszType);
    // The bytes of the project stream the description that text returns
    // is read into, E being a global table; pAsked, when given, gets the
    // names asked of each table.
    static size_t StreamBytes(lua_State* L, const std::string& text, NamesAsked* pAsked);

    void ReadTop(CDescriptionTable& top);
    void ReadSettings(CDescriptionTable& table);
    void ReadPage(CDescriptionTable& table, CQuorvelaMenuPage& page);
    void ReadDialog(CDescriptionTable& table, CQuorvelaMenuDialog& dialog);
    void ReadDetection(CDescriptionTable& table);
    // "IconFile", relative to the base folder, packed as the item's icon
    // entry; an entry that is no plain file name is refused.
    void ReadDetectionIcon(CDescriptionTable& entry, const CString& strIconEntry);
    void ReadFont(CDescriptionTable& table);

    CString m_strBaseFolder;
};
