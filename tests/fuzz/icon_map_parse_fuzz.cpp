// Icon map text of any bytes, read as a map file is read, parsed and walked node by node. The
// reader as it was before its storage was made compact, and the bytes parsed without decoding
// them first, must give the same result and the same tree.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "icons/icon_map_document.h"
#include "platform/base/code_page.h"
#include "tests/support/reference_icon_map.h"

namespace {

// Every value decoded, walking with the document's own cursors.
std::size_t DecodeValues(CIconMapDocument& document, CIconMapNode* node)
{
    std::size_t characters = std::size_t(node->GetValue().GetLength());
    for (CIconMapNode* child = document.GetFirstChild(node); child; child = document.GetNextChild(node))
        characters += DecodeValues(document, child);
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
    const std::string tree = DescribeTree(document, document.GetRoot());
    const ReferenceParse reference = ParseWithReference(text.view());
    if (reference.result != result || reference.tree != tree)
        __builtin_trap();
    CIconMapDocument fromBytes;
    if (fromBytes.ParseAnsi(bytes) != result || DescribeTree(fromBytes, fromBytes.GetRoot()) != tree)
        __builtin_trap();
    volatile std::size_t characters = DecodeValues(document, document.GetRoot());
    (void)characters;
    // A second parse on the same document starts from an empty tree.
    if (document.Parse(text) != result || DescribeTree(document, document.GetRoot()) != tree)
        __builtin_trap();
    return 0;
}
