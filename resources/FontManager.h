#pragma once

#include <QString>

#include <array>

namespace Quorbel {

// The fonts the text tool ships in "ms-appx:///Assets/resources/ttf/". Each
// entry is "<file>#<family>": the file name in that folder and the family the
// file itself declares, which the drawing engine is given with the file's path
// to select the face. Entry 0 is the default font of new text items.
class FontManager {
public:
    static constexpr const char* FolderUri = "ms-appx:///Assets/resources/ttf/";

    static const std::array<QString, 30> FontsName;

    // The bold sans-serif face of the user interface's captions, shipped
    // beside the text tool's fonts.
    static constexpr const char* UiBoldFontUri = "ms-appx:///Assets/resources/ttf/ui_bold.ttf";
    static constexpr const char* UiBoldFamily = "Open Sans";

    // The two halves of an entry, split at its "#".
    static QString FileName(const QString& entry);
    static QString FamilyName(const QString& entry);
};

} // namespace Quorbel
