// The input as caption markup: refused, or a tree whose hyperlinks collect
// text no longer than the input.
#include "platform/skinkit/Markup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void Walk(const skinkit::MarkupElement& element, size_t size, int depth)
{
    if (depth > skinkit::kMaxMarkupDepth + 1)
        abort();
    if (element.kind == skinkit::MarkupKind::Hyperlink && skinkit::CollectMarkupText(element).size() > size)
        abort();
    for (const auto& child : element.children)
        Walk(*child, size, depth + 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto root = skinkit::ParseMarkup(reinterpret_cast<const char*>(data), size);
    if (root != nullptr)
        Walk(*root, size, 0);
    return 0;
}
