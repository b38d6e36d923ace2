// Builds a project data file (<name>.cdd) from a project description, a Lua
// file that returns one table:
//
//   return {
//     StartupScript = "...", RunMode = 0, ProjectFolder = "Sample", Debug = false,
//     Settings = { Title = "...", PageWidth = 790, ..., Events = { ["On Startup"] = "..." },
//                  Intro = {...}, Music = {...}, Menu = { Items = {...} } },
//     Pages = { { Name = "Home", Events = { ["On Show"] = "..." }, Objects = {...} }, ... },
//     Dialogs = { { Name = "Ask", Width = 320, DialogTitle = "...", ... }, ... },
//     Detection = { Title = "...", Items = { { Name = "...", Script = "...", ... } } },
//     Fonts = { { FaceName = "...", CharSet = 0, File = "fonts/x.ttf" } },
//   }
//
// Keys are the names of the fields they set (the properties-table names
// where scripts have them); the README's "Your first project" lists every
// key. Whatever is not given keeps the record's default.
#pragma once

#include "platform/afx/Afx.h"
#include "tools/projwriter/CDescriptionEncoding.h"

class CProjectWriter
{
public:
    // Writes the data file from a description file; its font files are
    // relative to the description's folder. FALSE with "<file>: <key>: <what
    // is wrong>" (or the file's own problem) in strError, every error the
    // description has, one a line in the order of the lines they name; the
    // data file is not written then. With pWarnings the description is
    // checked as well (CProjectChecks): its errors join the others, its
    // warnings, and the reading's, land there. Without, a project
    // is written as it is, faults and all, as tests of the engine need.
    // pszName names the description in messages instead of its path: the
    // author's own file when a copy of it is written. Where memory runs
    // out (Lua's memory error that the description caught itself as well),
    // FALSE with "<name>: memory ran out while <what it was at>".
    // The project stream is held to what the engine reads of it.
    // nCodePage is the code page of the systems the project is played on,
    // which the texts of a UTF-8 description are converted into, a
    // character it lacks being an error at its key path; the texts of any
    // other description are taken as they are (CDescriptionEncoding). A
    // byte order mark that starts a description is skipped.
    static BOOL WriteFromFile(LPCSTR pszDescription, LPCSTR pszDataFile, CString& strError,
                              CString* pWarnings = nullptr, LPCSTR pszName = nullptr,
                              UINT nCodePage = CDescriptionEncoding::kDefaultCodePage);
    // The same from the text of a description; strName names it in
    // messages.
    static BOOL WriteFromText(LPCSTR pszText, LPCSTR pszName, LPCSTR pszBaseFolder, LPCSTR pszDataFile,
                              CString& strError, CString* pWarnings = nullptr,
                              UINT nCodePage = CDescriptionEncoding::kDefaultCodePage);
};
