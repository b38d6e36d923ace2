// What a RichText made without a document of its own shows. A header of its
// own, as the page bench's bare control floor reads the same document into
// its rich edits without linking the objects.
#pragma once

inline constexpr char kRichTextSampleDocument[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n"
    "{\\colortbl ;\\red0\\green0\\blue128;\\red128\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\cf1\\b\\f0\\fs28 Rich Text\\cf0\\b0\\fs20\\par\r\n"
    "\\par\r\n"
    "This object shows a document with \\b bold\\b0 , \\i italic\\i0 , \\ul underlined\\ulnone  and "
    "\\cf2 coloured\\cf0  text in several fonts and sizes.\\par\r\n"
    "\\par\r\n"
    "\\pard{\\pntext\\f0\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200 "
    "Paragraphs can be indented and bulleted.\\par\r\n"
    "{\\pntext\\f0\\'B7\\tab}Scripts read and change the text and its formats.\\par\r\n"
    "\\pard\\par\r\n"
    "\\qc\\cf1\\i Paragraphs can be centred, and text can be \\fs28 larger\\fs20  or \\fs16 smaller\\fs20 ."
    "\\cf0\\i0\\par\r\n"
    "\\pard\\par\r\n"
    "With link detection on, an address such as www.example.com becomes a link, and clicking it raises the "
    "object's On Link event; with read only off, the reader can type into the document.\\par\r\n"
    "\\par\r\n"
    "\\f1\\fs24 Replace this text with your own document, or have a script load one from an RTF file on disk."
    "\\f0\\fs20\\par\r\n"
    "}\r\n";
