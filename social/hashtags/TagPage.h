#pragma once

#include "social/hashtags/TagListModel.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "social/hashtags/TagLayout.h"

#include <memory>

namespace Quorbel {

class NetworkErrorControl;
class Photo;
class TagItem;
class TagListView;

// The community's hashtags of one kind ({"TagType": the kind, "TagPageTitle":
// the title}, from an in-app link), paged, each with a strip of its photos.
// A tag opens its hashtag page; a photo of a strip opens the browser over
// that tag's photos.
class TagPage : public BasePage {
    Q_OBJECT

public:
    static inline const QString PageType = QStringLiteral("TagPage");
    using TagModel = TagListModel;
    static constexpr int PageSize = 20;

    TagPage();
    ~TagPage() override;
    static void RegisterPageType();

    const QString& TagType() const { return tagType; }
    TagModel* DataModel() const { return dataModel.get(); }
    const TagLayout& Layout() const { return layout; }
    double PhotoItemSize() const { return layout.PhotoItemSize; }

    TagListView* const TagList;
    NetworkErrorControl* const ListError;

    void OpenPhoto(const std::shared_ptr<Photo>& photo, const std::shared_ptr<TagItem>& tag);

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListView_ItemClick(const std::shared_ptr<TagItem>& tag);
    void Grid_SizeChanged(double width);

    QString tagType;
    std::unique_ptr<TagModel> dataModel;
    IDataModel* pageModel = nullptr;
    TagLayout layout;
};

} // namespace Quorbel
