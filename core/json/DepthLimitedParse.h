#pragma once

#include <nlohmann/json.hpp>

namespace Quorbel::Json {

// The deepest nesting of arrays and objects read from outside: far deeper
// than any answer of the services, far shallower than what would take the
// stack of the code that walks a document.
inline constexpr int MaxAnswerDepth = 128;

// Reads first..last as JSON, as nlohmann::json::parse does, and refuses text
// nested deeper than MaxAnswerDepth (nlohmann::json::out_of_range) as soon as
// the parser meets that depth, before the rest is read. A hostile answer of a
// hundred thousand nested arrays thus costs nothing and ends as an answer
// that could not be read.
nlohmann::json ParseDepthLimited(const char* first, const char* last);

} // namespace Quorbel::Json
