#pragma once

#include "api/answers/Responce.h"
#include "platform/ui/Visibility.h"

#include <QBrush>
#include <QString>

#include <optional>

namespace Quorbel {

// One item of an actionable explore section: a coloured tile, a navigation
// button, a hashtag chip or a banner. Colours come as hexadecimal digits
// without "#"; their display forms are worked out on every read.
//
// JSON (after the inherited members): action, bg_color, color, content_url,
// full_width, icon, image_url, image_url_lowres, is_follow, orig_title,
// overlay_color, photo_url, source, text_color, title, title_color,
// title_pos, type.
class ExploreDataItem : public Responce {
public:
    // White at about 30 % opacity.
    static inline const QString DefaultBackground = QStringLiteral("4DFFFFFF");

    ExploreDataItem() { SetDefaultValues(); }

    QString action;
    QString bg_color;
    QString color;
    QString content_url;
    bool full_width = false;
    QString icon;
    QString image_url;
    QString image_url_lowres;
    bool is_follow = false;
    QString orig_title;
    QString overlay_color;
    QString photo_url;
    QString source;
    QString text_color;
    QString title;
    QString title_color;
    QString title_pos;
    QString type;

    bool OpenFromExplore = false;

    bool HasBackground() const { return hasBackground; }
    // Raises ShowHashtagBackgroundVisibility when the flag changes.
    void set_HasBackground(bool value);
    Platform::Visibility ShowHashtagBackgroundVisibility() const { return Platform::ToVisibility(hasBackground); }

    QString text_colorHex() const { return QLatin1Char('#') + text_color; }
    QString title_colorHex() const { return QLatin1Char('#') + title_color; }
    QString colorHex() const { return QLatin1Char('#') + (color.isEmpty() ? overlay_color : color); }
    QString bg_colorHex() const { return QLatin1Char('#') + (bg_color.isEmpty() ? DefaultBackground : bg_color); }
    // Opaque, from the last six digits of the text colour; a new brush on
    // every read. Nothing while the colour has fewer than six digits.
    std::optional<QBrush> text_colorBrush() const;
    QString TitleToUpper() const { return title.isNull() ? QString() : title.toUpper(); }

private:
    bool hasBackground = false;
};

void to_json(nlohmann::json& json, const ExploreDataItem& value);
void from_json(const nlohmann::json& json, ExploreDataItem& value);

} // namespace Quorbel
