/*
 * Converts one resource record to and from JSON, settles its icon, file, identifier and origin by
 * falling back from one member to the next, and loads its thumbnail. The thumbnail takes two
 * steps: the overload given a category stores the package's icon in iconFile, then the overload
 * without arguments decodes that file and raises the change. Collage geometry goes through one
 * CollageLayout built from paths and controls, so both lists must be filled before the first
 * geometry read.
 */
#include "resources/Detail.h"

#include "api/client/ClientDefaults.h"
#include "api/client/Merovant.h"

#include "resources/IShopPackageIcons.h"
#include "resources/ItemTypeJson.h"
#include "core/files/RunOnPool.h"
#include "core/imaging/ImageDecoder.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

#include <QPainter>

#include <cmath>
#include <stdexcept>

namespace Quorbel::Resources {

using Json::ReadMember;

namespace {

// Icons are drawn for 144 dots per inch: 1.5 device pixels per unit.
constexpr double IconPixelRatio = 144.0 / 96.0;

// Sizes are rounded up so that no partial pixel is cut off: a 101 by 50 picture needs 151.5 by 75
// pixels and gets 152 by 75.
QImage DrawIcon(const QImage& picture)
{
    const QSizeF bounds = picture.size();
    QImage icon(int(std::ceil(bounds.width() * IconPixelRatio)), int(std::ceil(bounds.height() * IconPixelRatio)),
                QImage::Format_ARGB32_Premultiplied);
    // QImage reports a failed allocation as a null image. A picture of size 0 by 0 ends here too.
    if (icon.isNull())
        throw std::runtime_error("no memory for the icon");
    // Set before the painter opens, so that painting is in units: the picture's own size as target
    // then fills 1.5 times as many pixels.
    icon.setDevicePixelRatio(IconPixelRatio);
    // A new QImage has uninitialised pixels.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), bounds), picture);
    painter.end();
    return icon;
}

} // namespace

QString Detail::ItemDownloadUrl() const { return resource_url.isEmpty() ? resource_url_1024 : resource_url; }

const CollageLayout& Detail::Layout() const
{
    // Both lists are passed as present values, so a record without them gives empty tables, not
    // the nullptr of absent text.
    if (!m_layout)
        m_layout = std::make_shared<const CollageLayout>(paths, controls);
    return *m_layout;
}

std::shared_ptr<const CollagePaths> Detail::PathsPoints() const { return Layout().PathsPoints(); }

std::shared_ptr<const CollageHandles> Detail::ControlsPoints() const { return Layout().ControlsPoints(); }

void Detail::set_IsSelectedForRemoving(bool value)
{
    isSelectedForRemoving = value;
    OnPropertyChanged(QStringLiteral("IsSelectedForRemovingVisibility"));
}

void Detail::set_CollageImage(QImage value)
{
    m_collageImage = std::move(value);
    OnPropertyChanged(QStringLiteral("CollageImage"));
}

void Detail::RedrawCollageImage(const std::function<void(QImage&)>& draw)
{
    // If draw throws, the exception passes through and no change is raised.
    draw(m_collageImage);
    OnPropertyChanged(QStringLiteral("CollageImage"));
}

QCoro::Task<bool> Detail::UpdateIconImg(std::shared_ptr<const ShopCategory> category)
{
    // Keeps the record alive while the icon loads when it is shared.
    const std::shared_ptr<Detail> self = weak_from_this().lock();
    try {
        const std::shared_ptr<IShopPackageIcons> icons = IShopPackageIcons::Current();
        if (!icons || !category)
            co_return false;
        // A record nobody shares is passed without owner.
        std::shared_ptr<const Detail> asked = self;
        // This pointer counts no references, so the caller must keep an unshared record alive
        // until the task ends.
        if (!asked)
            asked = std::shared_ptr<const Detail>(std::shared_ptr<const Detail>(), this);
        auto finding = icons->getDetailIconAsync(category, asked, CancellationToken::None());
        std::optional<IO::WFile> file = co_await finding;
        if (!file)
            co_return true;
        // Stored before drawing: if drawing then fails, iconFile is already the new file while
        // itemImg still shows the old one.
        iconFile = std::move(file);
    } catch (...) {
        co_return false;
    }
    auto drawing = UpdateIconImg();
    co_return co_await drawing;
}

QCoro::Task<bool> Detail::UpdateIconImg()
{
    const std::shared_ptr<Detail> self = weak_from_this().lock();
    if (!iconFile)
        co_return true;
    try {
        // A copy, so replacing iconFile during the waits below does not affect this load.
        const IO::WFile file = *iconFile;
        std::unique_ptr<QIODevice> stream = co_await file.OpenAsync();
        const QByteArray bytes = stream->readAll();
        stream.reset();
        // The worker gets its own bytes and never touches the record; the image is stored only
        // after the wait.
        auto decoding = IO::Detail::RunOnPoolAsync([bytes] { return DrawIcon(Imaging::ImageDecoder::Decode(bytes)); });
        m_itemImg = co_await decoding;
    } catch (...) {
        co_return false;
    }
    OnPropertyChanged(QStringLiteral("itemImg"));
    co_return true;
}

QString Detail::icon() const
{
    // Tests for null, not empty: an icon set to a non-null empty text still wins over the frame's.
    if (!iconUrl.isNull())
        return iconUrl;
    return frame ? frame->iconUrl : QString();
}

QString Detail::item() const
{
    if (!itemUrl.isNull())
        return itemUrl;
    return frame ? frame->url : QString();
}

QString Detail::DetailId() const { return detailId.isEmpty() ? DetailUid : detailId; }

QString Detail::ShopIconPreviewUri(const QString& uid) const
{
    const std::shared_ptr<const MerovantSettings> settings = Merovant::Instance().SettingsItem();
    const QString base = settings ? settings->Resource_url().toString() : ClientDefaults::Current().ResourceAddress.toString();
    // No slash is inserted after the base, so it must end with one. Package "p7" with icon "a.png"
    // appends "shop/package_icon_240/p7/a.png".
    return base + QStringLiteral("shop/package_icon_240/") + uid + u'/' + icon();
}

bool Detail::IsFromShop() const
{
    if (isFromShop)
        return *isFromShop;
    if (IsFromRecent)
        return false;
    return resource_url.isEmpty() && resource_url_1024.isEmpty() && resource_url_2048.isEmpty();
}

void to_json(nlohmann::json& json, const Detail& value)
{
    json = nlohmann::json::object();
    json["name"] = value.name;
    json["type"] = value.type;
    // Writes the stored member, not icon(), so a frame's icon is not saved as the record's own.
    json["icon"] = value.IconMember();
    json["item"] = value.ItemMember();
    json["icon_url"] = value.icon_url;
    json["resource_url"] = value.resource_url;
    json["resource_url_1024"] = value.resource_url_1024;
    json["resource_url_2048"] = value.resource_url_2048;
    json["blendMode"] = value.blendMode;
    json["orientation"] = value.orientation;
    json["fill_type"] = value.fill_type;
    json["images"] = value.images;
    json["frame"] = value.frame;
    json["cellCount"] = value.cellCount;
    json["paths"] = value.paths;
    json["controls"] = value.controls;
    json["frameCount"] = value.frameCount;
    json["width"] = value.width;
    json["height"] = value.height;
}

void from_json(const nlohmann::json& json, Detail& value)
{
    ReadMember(json, "name", value.name);
    ReadMember(json, "type", value.type);
    QString text;
    ReadMember(json, "icon", text);
    value.set_icon(text);
    // An absent member leaves text untouched; without this reset the icon's name would become the
    // item's.
    text = QString();
    ReadMember(json, "item", text);
    value.set_item(text);
    ReadMember(json, "icon_url", value.icon_url);
    ReadMember(json, "resource_url", value.resource_url);
    ReadMember(json, "resource_url_1024", value.resource_url_1024);
    ReadMember(json, "resource_url_2048", value.resource_url_2048);
    ReadMember(json, "blendMode", value.blendMode);
    ReadMember(json, "orientation", value.orientation);
    ReadMember(json, "fill_type", value.fill_type);
    ReadMember(json, "images", value.images);
    ReadMember(json, "frame", value.frame);
    ReadMember(json, "cellCount", value.cellCount);
    ReadMember(json, "paths", value.paths);
    ReadMember(json, "controls", value.controls);
    ReadMember(json, "frameCount", value.frameCount);
    ReadMember(json, "width", value.width);
    ReadMember(json, "height", value.height);
}

} // namespace Quorbel::Resources
