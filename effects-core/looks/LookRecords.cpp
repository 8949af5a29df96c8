/*
 * Holds the look catalogue in function-local statics that are built on first use. Categories
 * collects the category lists, and Find builds a title index over None and those lists, then
 * answers from it. The index stores pointers into the statics, so the lists must not change once
 * built.
 */
#include "effects-core/looks/LookRecords.h"

#include "effects-core/EffectRun.h"
#include "effects-core/looks/LookCategories.h"

#include <QHash>

namespace Quorbel {

const LookRecord& LookRecords::None()
{
    static const LookRecord none{.title = QStringLiteral("None"),
                                 .textKey = QStringLiteral("effect_none"),
                                 .parameters = {.noSettings = true, .pageChange = LookPageChange::None},
                                 .run = [](EffectRun& run) { run.CopySourceToDestination(); }};
    return none;
}

const std::vector<LookCategory>& LookRecords::Categories()
{
    // This order is the menu order, and it also decides which look Find returns for a repeated
    // title.
    static const std::vector<LookCategory> categories{Looks::FxLooks(),    Looks::BlurLooks(),
                                                      Looks::ArtisticLooks(), Looks::PopArtLooks(),
                                                      Looks::PaperLooks(), Looks::DistortLooks(),
                                                      Looks::ColorLooks()};
    return categories;
}

const LookRecord* LookRecords::Find(const QString& title)
{
    static const QHash<QString, const LookRecord*> byTitle = [] {
        QHash<QString, const LookRecord*> built;
        built.insert(None().title, &None());
        for (const LookCategory& category : Categories()) {
            for (const LookRecord& look : category.looks) {
                // QHash::insert would replace an earlier entry, so this test is what lets the
                // first look with a title win.
                if (!built.contains(look.title)) {
                    built.insert(look.title, &look);
                }
            }
        }
        return built;
    }();
    return byTitle.value(title, nullptr);
}

}  // namespace Quorbel
