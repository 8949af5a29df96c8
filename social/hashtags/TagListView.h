#pragma once

#include "controls/lists/RefreshableListView.h"
#include "social/browser/ThumbnailCache.h"
#include "social/hashtags/TagLayout.h"


#include <memory>

namespace Quorbel {

class Photo;
class TagItem;

// The rows of the tag list: each tag's name and photo count over a strip of
// its photos. A click on the title bar raises TagClicked, one on a photo of
// the strip PhotoClicked with that photo and its row's tag. A right-to-left
// list mirrors each row: the tag and its strip start at the right.
class TagListView : public RefreshableListView {
    Q_OBJECT

public:
    explicit TagListView(QWidget* parent = nullptr);
    ~TagListView() override;

    void SetLayout(const TagLayout& value);
    const TagLayout& Layout() const { return layout; }

    std::shared_ptr<TagItem> TagAt(const QModelIndex& index) const;
    // Where the strip's photo number position lies in a row, in the view's
    // direction, as does the title bar.
    QRect PhotoRect(const QModelIndex& index, int position) const;
    QRect TitleRect(const QModelIndex& index) const;

signals:
    void TagClicked(const std::shared_ptr<Quorbel::TagItem>& tag);
    void PhotoClicked(const std::shared_ptr<Quorbel::TagItem>& tag, const std::shared_ptr<Quorbel::Photo>& photo);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Delegate;
    // The parts of a row laid out left to right, from the row's left.
    QRect LogicalTitle(const QRect& row) const;
    QRect LogicalPhoto(const QRect& row, int position) const;

    TagLayout layout;
    ThumbnailCache pictures;
};

} // namespace Quorbel
