// The tree of a JSON text, built into a sink of json_tree_builder.h: straight from the text when
// it is well formed (well_formed_json_builder.h), otherwise from its tokens. Either way the sink
// gets the calls the tree builder makes from the tokens; a sink also has
//   void Restart()    drops what it was given, for the tree to be built again from the start
#pragma once

#include <string_view>

#include "icons/json_token_list.h"
#include "icons/json_tokenizer.h"
#include "icons/json_tree_builder.h"
#include "icons/well_formed_json_builder.h"

// kJsonOk, or the tokenizer's result when it is not, or kJsonInvalid when the tree would nest
// deeper than kMaxJsonDepth. `tokens` holds the tokens if the text needed them. Throws
// std::bad_alloc, and whatever the sink throws.
template <class Char, class Sink>
JsonResult BuildJsonTree(
    std::basic_string_view<Char> text, Sink& sink, typename Sink::Node root, CJsonTokenList& tokens)
{
    if (WellFormedJsonBuilder<Char, Sink>(sink, text).Run(root))
        return kJsonOk;
    sink.Restart();
    const JsonResult result = TokenizeJson(text, tokens);
    if (result != kJsonOk)
        return result;
    return JsonTreeBuilder<Char, Sink>(sink, text, tokens).Run(root) ? kJsonOk : kJsonInvalid;
}
