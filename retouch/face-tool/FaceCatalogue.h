#pragma once
// The face tool's one menu: "None", which names the menu, then the six
// entries the strip shows at positions 0 to 5 (catalogue index minus one).
// The first three open pages of their own; the last three are painted in
// with the mask brush. Everything picks an entry by its title, compared
// exactly and case-sensitively.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Quorbel::Editor::FaceTool {

struct FaceBrush {
    float width = 40;
    float hardness = 75;
    float opacity = 1;
};

struct FaceEntry {
    QString Key;    // the title
    QString Value;  // the text key, the entry's name in analytics events
    // The packaged menu picture, empty for "None".
    QString thumbnail;
    // The page type a sub-tool entry opens, empty otherwise.
    QString page;
    // The brush a painted entry starts with.
    std::optional<FaceBrush> brush;
};

class FaceCatalogue {
public:
    using Menu = std::vector<FaceEntry>;

    static inline const QString None = QStringLiteral("None");
    static inline const QString BlemishFix = QStringLiteral("Blemish Fix");
    static inline const QString RedEye = QStringLiteral("Red eye");
    static inline const QString ColorEye = QStringLiteral("Color Eye");
    static inline const QString FaceFix = QStringLiteral("Face Fix");
    static inline const QString Suntan = QStringLiteral("Suntan");
    static inline const QString TeethWhiten = QStringLiteral("Teeth whiten");

    // The menus in order; the face tool has one.
    static const std::vector<Menu>& EfectCategoris();
    // Entry iIndex of menu mIndex; std::out_of_range outside the catalogue.
    static const FaceEntry& Entry(int32_t mIndex, int32_t iIndex);
    // (menu index, catalogue index) of the title; (0, 0) when none has it.
    static std::pair<int32_t, int32_t> GetEffectIndex(const QString& title);
    // Whether the title is painted in with the brush.
    static bool IsBrushEffect(const QString& title);
};

}  // namespace Quorbel::Editor::FaceTool
