// Parses documents of growing size and prints the cost per megabyte of
// parsing and of walking every element, which must stay flat, and the cost
// of one edit, which grows with the text (each edit copies it once) but not
// with the number of edits. Broken documents (deep unended nesting, a stray
// end tag for each open element) must parse in time linear in their size.
#include "support/xml/CXmlDocument.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {
double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string ItemDocument(int items)
{
    std::string text = "<?xml version=\"1.0\"?>\r\n<list>\r\n";
    for (int i = 0; i < items; ++i)
        text += "  <item id=\"" + std::to_string(i) + "\"><name>Item &amp; " + std::to_string(i) +
                "</name><!-- note --></item>\r\n";
    return text + "</list>\r\n";
}

void Measure(const char* label, const std::string& text)
{
    double megabytes = text.size() / 1048576.0;
    auto start = std::chrono::steady_clock::now();
    CXmlDocument document(text.c_str());
    double parse = Seconds(start);

    start = std::chrono::steady_clock::now();
    int elements = 0;
    while (document.FindElement("//*"))
        ++elements;
    double walk = Seconds(start);

    const int edits = 20;
    document.SetPos(0, 0, 0);
    document.FindElement("/*");
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < edits; ++i)
        document.SetAttribute(document.GetCurrentPos(), "x", std::to_string(i).c_str());
    double edit = Seconds(start) / edits;

    std::printf("%-10s %8.2f MB %9d elements  parse %7.1f ms/MB  walk %7.1f ms/MB  edit %8.3f ms\n", label, megabytes,
                elements, 1000 * parse / megabytes, 1000 * walk / megabytes, 1000 * edit);
}

std::string Repeat(const char* piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}
}  // namespace

int main()
{
    for (int items : {10000, 40000, 160000})
        Measure("items", ItemDocument(items));
    for (int depth : {50000, 200000, 800000})
        Measure("unended", Repeat("<a>", depth) + Repeat("</b>", depth));
    for (int depth : {50000, 200000, 800000})
        Measure("nested", Repeat("<a>", depth) + Repeat("</a>", depth));
    return 0;
}
