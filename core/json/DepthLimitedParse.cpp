#include "core/json/DepthLimitedParse.h"

#include <string>

namespace Quorbel::Json {

nlohmann::json ParseDepthLimited(const char* first, const char* last)
{
    using Event = nlohmann::json::parse_event_t;
    // depth counts the arrays and objects already open around the one that
    // starts.
    const nlohmann::json::parser_callback_t bounded = [](int depth, Event event, nlohmann::json&) {
        if ((event == Event::array_start || event == Event::object_start) && depth >= MaxAnswerDepth)
            throw nlohmann::json::out_of_range::create(
                408, "JSON nested deeper than " + std::to_string(MaxAnswerDepth) + " arrays and objects", nullptr);
        return true;
    };
    return nlohmann::json::parse(first, last, bounded);
}

} // namespace Quorbel::Json
