#include "resources/FontDetail.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

#include <array>
#include <utility>

namespace Quorbel::Resources {
namespace {

// The style members, by JSON name, in written order.
template <typename Record>
auto Members(Record& value)
{
    return std::array{
        std::pair{"text_size", &value.text_size},
        std::pair{"text_stroke_width", &value.text_stroke_width},
        std::pair{"text_paint_style", &value.text_paint_style},
        std::pair{"text_font_type_path", &value.text_font_type_path},
        std::pair{"text_color", &value.text_color},
        std::pair{"text_grad_top_color", &value.text_grad_top_color},
        std::pair{"text_grad_bottom_color", &value.text_grad_bottom_color},
        std::pair{"border_text_size", &value.border_text_size},
        std::pair{"border_stroke_width", &value.border_stroke_width},
        std::pair{"border_paint_style", &value.border_paint_style},
        std::pair{"border_color", &value.border_color},
        std::pair{"border_grad_top_color", &value.border_grad_top_color},
        std::pair{"border_grad_bottom_color", &value.border_grad_bottom_color},
        std::pair{"font_name", &value.font_name},
    };
}

} // namespace

void to_json(nlohmann::json& json, const FontDetail& value)
{
    to_json(json, static_cast<const Detail&>(value));
    for (const auto& [name, member] : Members(value))
        json[name] = *member;
}

void from_json(const nlohmann::json& json, FontDetail& value)
{
    from_json(json, static_cast<Detail&>(value));
    for (const auto& [name, member] : Members(value))
        Json::ReadMember(json, name, *member);
}

} // namespace Quorbel::Resources
