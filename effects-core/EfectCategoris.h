#pragma once
// The fixed catalogue of the effect page: seven categories of (title, text
// key) pairs. Element 0 of each category is its header, whose title is the
// category's name, so the first effect of a category has item index 1 and
// the menu shows item index n at position n - 1. Every part of the effect
// page picks an effect by its title, compared exactly and case-sensitively.
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <utility>
#include <vector>

namespace Quorbel {

struct EfectCategorisEntry {
    QString Key;    // the effect's title
    QString Value;  // its text key, the effect's name in analytics events
};

class EfectCategoris {
public:
    using Category = std::vector<EfectCategorisEntry>;

    // The categories in menu order, built once and never changed.
    static const std::vector<Category>& Categories();

    // Entry iIndex of category mIndex; std::out_of_range when either index
    // lies outside the catalogue.
    static const EfectCategorisEntry& Entry(int32_t mIndex, int32_t iIndex);

    // (menu index, item index) of the first element, headers included, whose
    // title equals effectName; (0, 0) when none does. A category name thus
    // finds its header: "Blur" is the Blur category, not its "Blur" effect.
    static std::pair<int32_t, int32_t> GetEffectIndex(const QString& effectName);

    // The selection an opener passes as "DefoultParams": its "menu" is the
    // position of the effect in the menu (item index - 1) and its "item" the
    // menu index of the category. Answers (menu index, item index). Throws
    // std::invalid_argument when a key is missing or not a number, and
    // std::out_of_range when the pair names no effect of the catalogue.
    static std::pair<int32_t, int32_t> SelectionOfDefoultParams(const QVariantMap& defoultParams);
};

}  // namespace Quorbel
