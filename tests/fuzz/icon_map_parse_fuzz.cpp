// Icon map text of any bytes, read as a map file is read, parsed and walked node by node.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "icons/icon_map_document.h"
#include "platform/code_page.h"

namespace {

// Reads every name and decoded value, walking with the document's own cursors.
std::size_t Walk(CIconMapDocument& document, CIconMapNode* node)
{
    std::size_t characters = std::size_t(node->m_name.GetLength()) + std::size_t(node->GetValue().GetLength());
    std::size_t children = 0;
    for (CIconMapNode* child = document.GetFirstChild(node); child; child = document.GetNextChild(node)) {
        characters += Walk(document, child);
        ++children;
    }
    if (children != node->m_children.size())
        __builtin_trap();
    return characters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CString text = AnsiToUnicode(bytes.substr(0, bytes.find('\0')));
    CIconMapDocument document;
    const int result = document.Parse(text);
    if (result != CIconMapDocument::kOk && (!document.m_root.m_children.empty() || !document.m_root.m_name.IsEmpty()))
        __builtin_trap();
    volatile std::size_t characters = Walk(document, document.GetRoot());
    (void)characters;
    // A second parse on the same document starts from an empty tree.
    document.Parse(text);
    return 0;
}
