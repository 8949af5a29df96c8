/*
 * Turns the look records into the indexed catalogue and answers lookups by position, by title and
 * by an opener's parameters. Every lookup goes through Categories(), which builds the list on
 * first use, and SelectionOfDefoultParams relies on Entry for its range checks.
 */
#include "effects-core/EfectCategoris.h"

#include "effects-core/looks/LookRecords.h"

#include <stdexcept>
#include <string>

namespace Quorbel {

namespace {

// A missing key leaves ok false just as a failed conversion does, so both end in the same
// exception and the 0 never gets out.
int32_t ReadIndex(const QVariantMap& map, const char* key)
{
    const auto found = map.constFind(QString::fromLatin1(key));
    bool ok = false;
    const int32_t value = found == map.constEnd() ? 0 : found->toInt(&ok);
    if (!ok) {
        throw std::invalid_argument(std::string("the effect selection has no number under \"") + key + "\"");
    }
    return value;
}

}  // namespace

// A function-local static is initialised once even when threads race to the first call, and
// references into it, such as those Entry returns, stay valid while the program runs.
const std::vector<EfectCategoris::Category>& EfectCategoris::Categories()
{
    // Each category of the looks headed by its name (with the key of
    // "None") and "None", then its looks.
    static const std::vector<Category> categories = [] {
        std::vector<Category> built;
        const LookRecord& none = LookRecords::None();
        for (const LookCategory& looks : LookRecords::Categories()) {
            Category& category = built.emplace_back();
            // Two more for the header and "None": the look at position k of its category lands at
            // item index k + 2.
            category.reserve(looks.looks.size() + 2);
            category.push_back({looks.title, none.textKey});
            category.push_back({none.title, none.textKey});
            for (const LookRecord& look : looks.looks) {
                category.push_back({look.title, look.textKey});
            }
        }
        return built;
    }();
    return categories;
}

const EfectCategorisEntry& EfectCategoris::Entry(int32_t mIndex, int32_t iIndex)
{
    const auto& categories = Categories();
    if (mIndex < 0 || static_cast<std::size_t>(mIndex) >= categories.size()) {
        throw std::out_of_range("there is no effect category " + std::to_string(mIndex));
    }
    const Category& category = categories[static_cast<std::size_t>(mIndex)];
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= category.size()) {
        throw std::out_of_range("effect category " + std::to_string(mIndex) + " has no item " + std::to_string(iIndex));
    }
    return category[static_cast<std::size_t>(iIndex)];
}

// The scan goes category by category, so a title held by several, as "None" is, resolves to the
// first of them.
std::pair<int32_t, int32_t> EfectCategoris::GetEffectIndex(const QString& effectName)
{
    const auto& categories = Categories();
    for (std::size_t m = 0; m < categories.size(); ++m) {
        for (std::size_t i = 0; i < categories[m].size(); ++i) {
            if (categories[m][i].Key == effectName) {
                return {static_cast<int32_t>(m), static_cast<int32_t>(i)};
            }
        }
    }
    return {0, 0};
}

std::pair<int32_t, int32_t> EfectCategoris::SelectionOfDefoultParams(const QVariantMap& defoultParams)
{
    const int32_t position = ReadIndex(defoultParams, "menu");
    const int32_t mIndex = ReadIndex(defoultParams, "item");
    // Checked before the shift by one: -1 would become 0, the header, which Entry accepts. A
    // "menu" of 0 with an "item" of 2 gives (2, 1).
    if (position < 0) {
        throw std::out_of_range("there is no effect at menu position " + std::to_string(position));
    }
    // Validates both; the menu position counts without the header.
    Entry(mIndex, position + 1);
    return {mIndex, position + 1};
}

}  // namespace Quorbel
