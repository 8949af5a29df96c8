#pragma once

#include "resources/Detail.h"

namespace Quorbel::Resources {

// A text-art font and its drawing style; `text_font_type_path` is the entry
// of the font file inside its shop package.
class FontDetail : public Detail {
public:
    QString text_size;
    QString text_stroke_width;
    QString text_paint_style;
    QString text_font_type_path;
    QString text_color;
    QString text_grad_top_color;
    QString text_grad_bottom_color;
    QString border_text_size;
    QString border_stroke_width;
    QString border_paint_style;
    QString border_color;
    QString border_grad_top_color;
    QString border_grad_bottom_color;
    QString font_name;
};

void to_json(nlohmann::json& json, const FontDetail& value);
void from_json(const nlohmann::json& json, FontDetail& value);

} // namespace Quorbel::Resources
