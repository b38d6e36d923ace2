// Parses arbitrary bytes as a document, searches it by paths, walks its
// nodes and edits it. Input: the document, then optionally a zero byte and
// paths, one a line.
#include "support/xml/CXmlDocument.h"
#include "support/xml/CXmlEncoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
const char* const kPaths[] = {"", "*", "//*", "/*/*", "a", "a[2]", "*[@x]", "*[@x='1']", "*[b]", "//a/b", "/r/a"};

// Every element the index names is "<" and its tag name in the text.
void CheckCurrent(const CXmlDocument& document)
{
    // With no current position, or on a node that is not an element, there is no start tag to
    // compare, so only current elements reach the check.
    if (document.GetCurrentPos() && document.GetNodeType() == CXmlDocument::nodeElement) {
        CString markup = document.GetSubDocument(document.GetCurrentPos());
        if (markup.Find("<" + document.GetTagName()) != 0)
            std::abort();
    }
}

void Walk(CXmlDocument& document)
{
    document.SetPos(0, 0, 0);
    // The search goes on from the current element, so each step reaches a later match; the cap of
    // 1000 steps bounds the time one input can take.
    for (int steps = 0; steps < 1000 && document.FindElement("//*"); ++steps) {
        CheckCurrent(document);
        document.GetData(document.GetCurrentPos());
        document.GetAttributeName(0);
    }
    document.SetPos(0, 0, 0);
    for (int steps = 0; steps < 1000 && document.FindNode(); ++steps) {
        document.GetTagName();
        document.GetData(document.GetCurrentPos());
        document.GetAttribute("encoding");
        // Entering the element makes the next FindNode look at its children, so the walk goes down
        // as well as along.
        if (document.GetNodeType() == CXmlDocument::nodeElement)
            document.EnterElement();
    }
}

void Edit(CXmlDocument& document, const std::string& path, int round)
{
    document.SetPos(0, 0, 0);
    if (!document.FindElement(path.c_str()))
        return;
    int current = document.GetCurrentPos();
    switch (round % 6) {
    case 0: document.SetAttribute(current, "x", "1&'\""); break;
    // The low digits of round pick the edit and its bit 8 picks the variant. Round 1 and round 7
    // add a sibling, round 13 a child; in the same way round 3 inserts with no option and round 9
    // inserts before.
    case 1: document.AddElement("n", "a<b", round & 8 ? CXmlDocument::optChild : 0); break;
    // The data holds the end mark of a CDATA section, so writing it as one section unchanged would
    // end that section early.
    case 2: document.SetData(current, "d]]>", CXmlDocument::optCDATA); break;
    case 3: document.InsertSubDocument(path.c_str(), round & 8 ? CXmlDocument::optInsertBefore : 0); break;
    case 4: document.RemoveAttribute(current, "x"); break;
    default: document.RemoveElement(); break;
    }
    // Looks at the node after the edit. Node types above nodeElement are the non-element ones, and
    // their data is replaced too; zero, for no node, fails the test.
    if (document.FindNode() > CXmlDocument::nodeElement)
        document.SetData(document.GetCurrentPos(), "y", 0);
    Walk(document);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find('\0');
    std::string text = input.substr(0, split);
    std::vector<std::string> paths(std::begin(kPaths), std::end(kPaths));
    if (split != std::string::npos) {
        paths.clear();
        size_t start = split + 1;
        // The test is <= so that an empty last path counts. For "<r/>", a zero byte and "a\n" the
        // size is 7: start 5 gives "a", start 7 gives "", and start 8 ends the loop.
        while (start <= input.size() && paths.size() < 16) {
            size_t end = input.find('\n', start);
            if (end == std::string::npos)
                end = input.size();
            paths.push_back(input.substr(start, end - start));
            start = end + 1;
        }
    }

    CXmlEncoding::FromUtf8(text, 0);
    CXmlEncoding::FromUtf16LE(text, 0);
    CXmlDocument::GetDeclaredEncoding(text.c_str());

    CXmlDocument document(text.c_str());
    for (const std::string& path : paths) {
        document.SetPos(0, 0, 0);
        document.FindElement(path.c_str());
        CheckCurrent(document);
        document.FindChildElement(path.c_str());
        document.GetChildData();
        document.SavePosition(path.c_str());
    }
    Walk(document);
    for (size_t i = 0; i < paths.size(); ++i)
        Edit(document, paths[i], static_cast<int>(i));
    // The positions were saved before the edits, so restoring them now may ask for elements that
    // have since moved or gone.
    for (const std::string& path : paths)
        document.RestorePosition(path.c_str());
    return 0;
}
