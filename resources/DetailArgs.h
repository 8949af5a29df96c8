#pragma once

#include "resources/Category.h"
#include "resources/CollageImageItem.h"
#include "resources/Detail.h"
#include "core/events/NotifyPropertyChanged.h"
#include "core/files/WFile.h"
#include "platform/ui/Visibility.h"
#include "foundation/analytics/AnalyticsEnums.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Quorbel::Resources {

// What a resource chooser hands back through its pipe: the chosen resource's
// file with its record and category, or only a colour text when a plain
// colour was picked as background.
class DetailArgs : public NotifyPropertyChanged {
public:
    using Visibility = Platform::Visibility;

    std::optional<IO::WFile> Result;
    std::shared_ptr<Detail> Item;
    std::shared_ptr<Category> ParentCategory;
    std::optional<StickerAnayticsInfo> AnayticsInfo;
    // The resource's kind as the opener reads it: "svg" for vector clip art,
    // "LNS" for a lens flare.
    QString Type;
    QString BackgroundColor;
    // The pictures chosen for a collage, in the order chosen; none when the
    // answer is not a collage.
    std::optional<QList<CollageImageItem>> CollageImageSource;

    // The removal mark of a selected sticker. Setting it always raises
    // "IsSelectedForRemovingVisibility" (and only that), even unchanged.
    bool IsSelectedForRemoving() const { return isSelectedForRemoving; }
    void set_IsSelectedForRemoving(bool value)
    {
        isSelectedForRemoving = value;
        OnPropertyChanged(QStringLiteral("IsSelectedForRemovingVisibility"));
    }
    Visibility IsSelectedForRemovingVisibility() const { return Platform::ToVisibility(isSelectedForRemoving); }

private:
    bool isSelectedForRemoving = false;
};

} // namespace Quorbel::Resources

namespace Quorbel::Resources {

// How choosers answer through their pipes: one chosen resource, or in
// sticker mode the collected stickers, in the order they were collected.
using DetailArgsPtr = std::shared_ptr<DetailArgs>;
using DetailArgsCollection = QList<std::shared_ptr<DetailArgs>>;

} // namespace Quorbel::Resources
