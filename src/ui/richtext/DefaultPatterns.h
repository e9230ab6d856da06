#pragma once
// Hand-written readers of the rich-text manager's two default patterns, matching exactly as the
// patterns do under ICU (the same matches, in the same places, with the same groups), without
// running a regular expression over every label's text at each parse. Each finds the first
// match that starts at or after `from` and fills its spans; false when there is none.
//
//   tag:    \<([0-9A-Za-z]+)((\|[0-9]+){0,2})(\|#[0-9a-f]{6})?(\|[^=\>]+)?(=[^\>]+)?\>
//   effect: <material=([0-9A-Za-z]+)\|(#[0-9a-f]{6})?>(((?!</material>).)*)</material>
//
// Pure functions.
#include <cstddef>
#include <string_view>

#include "ui/richtext/MarkupMatch.h"

namespace Qolibs {

bool FindDefaultTag(std::u16string_view text, std::size_t from, MarkupMatch& match);
bool FindDefaultEffect(std::u16string_view text, std::size_t from, MarkupMatch& match);

}  // namespace Qolibs
