#pragma once

#include <QString>

namespace Quorbel::Resources {

// The settings of one text item: its colours, font, layout and the text.
// The editor's text button fills only the text; the text tool the rest.
struct TextParams {
    QString fillcolor1;
    QString fillcolor2;
    QString outlineColor;
    QString fontName;
    QString fileName;
    QString filepath;
    double fontSize = 0;
    QString text;
    double textlength = 0;
    double textheight = 0;
    double textleft = 0;
    double textright = 0;
    double texttop = 0;
    bool simplefill = false;
    bool isImageFill = false;
    QString imagebrushpath;
};

} // namespace Quorbel::Resources
