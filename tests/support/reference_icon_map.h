// The icon map reader as it was before its storage was made compact: plain strings and a vector
// of tokens, kept to check the reader against. Both describe their tree in one form, so that the
// same text must give the same description.
#pragma once

#include <string>
#include <string_view>

#include "icons/icon_map_document.h"

struct ReferenceParse {
    int result;
    std::string tree;
};

ReferenceParse ParseWithReference(std::u16string_view text);
// The tree below and with `node`: names and raw values with their lengths, children counted.
std::string DescribeTree(CIconMapDocument& document, CIconMapNode* node);
