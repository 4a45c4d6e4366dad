// The icon map reader as it was before its storage was made compact: plain strings and a vector
// of tokens, kept to check the reader against. Both describe their tree in one form, so that the
// same text must give the same description.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "icons/icon_map_document.h"

struct ReferenceParse {
    int result;
    std::string tree;
};

ReferenceParse ParseWithReference(std::u16string_view text);
// The entries of a map as the icon map lookups took them from the document's tree before they were
// read without one: for each child of the root named "icons" (without regard to case), each icon
// and each member of it, the member's value decoded, "|" and the icon's name.
std::vector<std::u16string> EntriesOfTree(CIconMapDocument& document);
// The tree below and with `node`: names and raw values with their lengths, children counted.
std::string DescribeTree(CIconMapDocument& document, CIconMapNode* node);
