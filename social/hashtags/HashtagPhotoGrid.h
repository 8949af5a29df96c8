#pragma once

#include "controls/lists/RefreshableListView.h"
#include "social/browser/ThumbnailCache.h"


#include <functional>
#include <memory>

class QLabel;

namespace Quorbel {

class Photo;

// One tab of the hashtag page: the popular tab's column of wide photos, each
// with its owner's name and, for remix tags, a "Remix it" button on it; or
// the recent tab's grid of squares. Pictures come through the image loader.
// A click on a photo raises PhotoClicked, a double click PhotoDoubleClicked;
// clicks on the owner's name and on the remix button raise their own
// signals instead. Right to left, the name starts at the bar's right and the
// button sits at the photo's left.
class HashtagPhotoGrid : public RefreshableListView {
    Q_OBJECT

public:
    enum class Kind { Popular, Recent };
    static constexpr int OwnerBarHeight = 32;
    static constexpr int AdHeight = 90;

    explicit HashtagPhotoGrid(Kind kind, QWidget* parent = nullptr);
    ~HashtagPhotoGrid() override;

    Kind GridKind() const { return kind; }
    // Popular: the photo's height (its width is the view's); recent: the side
    // of a square.
    void SetItemSize(double size);
    double ItemSize() const { return itemSize; }
    void SetRemixVisible(bool visible);
    // Which rows carry a banner under their photo, and where the banners
    // come from.
    void SetAdRule(std::function<bool(int row)> rule, std::function<QWidget*()> makeAd);
    // The banner placed under a row, if any.
    QWidget* AdAt(int row) const;
    // Puts banners on the rows the rule names and takes them off the others.
    void PlaceAds();

    std::shared_ptr<Photo> PhotoAt(const QModelIndex& index) const;
    QRect OwnerRect(const QModelIndex& index) const;
    QRect RemixRect(const QModelIndex& index) const;
    QRect PhotoRect(const QModelIndex& index) const;
    bool RowHasAd(int row) const { return adRule && adRule(row); }

    // The heart shown over a photo for a moment after a like.
    QLabel* LikedMarker() const { return borderLiked; }
    void ShowLiked(const QModelIndex& index, int milliseconds);

signals:
    void PhotoClicked(const std::shared_ptr<Quorbel::Photo>& photo);
    void PhotoDoubleClicked(const std::shared_ptr<Quorbel::Photo>& photo, const QModelIndex& index);
    void OwnerClicked(const QString& userId);
    void RemixClicked(const std::shared_ptr<Quorbel::Photo>& photo);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    class Delegate;
    friend class Delegate;

    const Kind kind;
    double itemSize = 280;
    bool remixVisible = false;
    std::function<bool(int)> adRule;
    std::function<QWidget*()> makeAd;
    QLabel* const borderLiked;
    ThumbnailCache pictures;
};

} // namespace Quorbel
