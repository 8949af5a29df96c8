#pragma once

#include "api/records/editor/ItemType.h"
#include "resources/CollageFrame.h"
#include "resources/CollageLayout.h"
#include "core/events/NotifyPropertyChanged.h"
#include "core/files/WFile.h"
#include "platform/ui/Visibility.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace Quorbel::Resources {

class ShopCategory;

// One editor resource of a category: a sticker, a frame, a background, a
// collage template, a font or a mask. Inside a shop package, `icon` and `item`
// are the names of its entries.
//
// JSON: the members below up to `height`; members absent from the text keep
// their defaults, members the record does not know are ignored. The other
// members are set by the code that lists the item.
class Detail : public NotifyPropertyChanged, public std::enable_shared_from_this<Detail> {
public:
    using Visibility = Platform::Visibility;

    ~Detail() override = default;

    QString name;
    ItemType type = ItemType::Clipart;
    QUrl icon_url;
    QString resource_url;
    QString resource_url_1024;
    QString resource_url_2048;
    QString blendMode;
    QString orientation;
    QString fill_type;
    QList<ImageContainer> images;
    std::optional<CollageFrame> frame;
    qint32 cellCount = 0;
    QStringList paths;
    QStringList controls;
    double frameCount = 0;
    double width = 0;
    double height = 0;

    // The record's own icon, else the frame's icon, else nothing.
    QString icon() const;
    void set_icon(const QString& value) { iconUrl = value; }
    // The record's own resource file, else the frame's picture, else nothing.
    QString item() const;
    void set_item(const QString& value) { itemUrl = value; }

    // The JSON members as stored (the icon and item members as they stand).
    const QString& IconMember() const { return iconUrl; }
    const QString& ItemMember() const { return itemUrl; }

    // The address the item's file is downloaded from: `resource_url`, else
    // `resource_url_1024`.
    QString ItemDownloadUrl() const;

    // The collage template's cell outlines and handle groups, read from
    // `paths` and `controls` on first use and kept (later changes of the two
    // lists are not seen). Throw CollageLayoutError for text that does not
    // read; an empty list gives an empty table.
    std::shared_ptr<const CollagePaths> PathsPoints() const;
    std::shared_ptr<const CollageHandles> ControlsPoints() const;

    // The identifier the community service gave the item (the user's own
    // stickers, the discover list).
    QString DetailUid;
    // The item's own identifier when it has one, else DetailUid.
    QString DetailId() const;
    void set_DetailId(const QString& value) { detailId = value; }

    // Where the item's file comes from. An explicitly set value holds (the
    // packaged lists set false, so their items are fetched by address even
    // without download addresses); without one, an item listed from the
    // recents is not a shop item, and an item with no download address is
    // one (it is read from its package).
    virtual bool IsFromShop() const;
    void set_IsFromShop(bool value) { isFromShop = value; }
    bool IsFromRecent = false;

    // The address of the item's icon preview in the shop package uid: the
    // static content base (the downloaded settings' resource address, else
    // the built-in one), "shop/package_icon_240/", uid, "/", icon().
    QString ShopIconPreviewUri(const QString& uid) const;

    // For analytics: the privacy type of the user's own sticker and the name
    // of the category the item was chosen from.
    QString MyStickersPrivacyType;
    QString DetailCategoryName;
    // Of a recently used item: its cache key and its file type ("svg", "img").
    QString DetailKey;
    QString fileType;

    // The removal mark of the sticker chooser. Setting it always raises
    // "IsSelectedForRemovingVisibility" (and only that), even unchanged.
    bool IsSelectedForRemoving() const { return isSelectedForRemoving; }
    void set_IsSelectedForRemoving(bool value);
    Visibility IsSelectedForRemovingVisibility() const { return Platform::ToVisibility(isSelectedForRemoving); }

    // The icon file read from a shop package or kept among the recents.
    std::optional<IO::WFile> iconFile;
    // The thumbnail drawn from iconFile: the icon at 144 dots per inch
    // (device pixel ratio 1.5) on transparency; null until drawn.
    const QImage& itemImg() const { return m_itemImg; }
    // The rendered preview of a collage template; raises "CollageImage".
    const QImage& CollageImage() const { return m_collageImage; }
    void set_CollageImage(QImage value);
    // Redraws the preview where it is: draw is handed the held image, whose
    // pixels stay in place unless a copy of it is held elsewhere, and may
    // replace it; then "CollageImage" is raised.
    void RedrawCollageImage(const std::function<void(QImage&)>& draw);

    // Reads the item's icon from the holding category's installed package
    // into iconFile, then draws itemImg. True when done or when the package
    // has no icon for it (nothing changes); false on any failure, itemImg
    // then staying as it was. Never throws.
    QCoro::Task<bool> UpdateIconImg(std::shared_ptr<const ShopCategory> category);
    // Draws itemImg from iconFile and raises "itemImg". True when done or when
    // there is no icon file; false when loading or drawing failed. Never
    // throws.
    QCoro::Task<bool> UpdateIconImg();

private:
    QString iconUrl;
    QString itemUrl;
    QString detailId;
    std::optional<bool> isFromShop;
    bool isSelectedForRemoving = false;
    QImage m_itemImg;
    QImage m_collageImage;
    mutable std::shared_ptr<const CollageLayout> m_layout;

    const CollageLayout& Layout() const;
};

void to_json(nlohmann::json& json, const Detail& value);
void from_json(const nlohmann::json& json, Detail& value);

} // namespace Quorbel::Resources
