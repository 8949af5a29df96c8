#pragma once

#include "api/records/editor/ItemType.h"
#include "resources/Detail.h"
#include "core/events/NotifyPropertyChanged.h"
#include "platform/ui/Visibility.h"

#include <QBrush>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <memory>

namespace Quorbel::Resources {

// A group of editor resources under a name and an icon. Inside a shop
// package, `category_icon` is the entry name of the icon; in the packaged
// lists it is a file name under IconFolder.
//
// JSON: category, category_icon, fonts_real_name, is_local, items, name;
// members absent from the text keep their defaults, others are ignored.
class Category : public NotifyPropertyChanged, public std::enable_shared_from_this<Category> {
public:
    using Visibility = Platform::Visibility;

    static inline const QString IconFolder = QStringLiteral("ms-appx:///Assets/resources/icons/");
    // The caption's background colour of a category's items.
    static inline const QString DefaultDetailsBackgroundColor = QStringLiteral("#F5F5F5");

    ~Category() override = default;

    // The stored display name; get_name() is what a list shows.
    QString name;
    QString category;
    QString category_icon;
    // Assign through set_items, which numbers the items.
    QList<std::shared_ptr<Detail>> items;
    bool is_local = false;
    QStringList fonts_real_name;
    // The icon shown while the category is selected (not in the JSON).
    QString category_icon_selected;
    // The kind of the items, set by the code that builds the list.
    ItemType type = ItemType::Clipart;

    // Stores the items and gives each item without an identifier the key
    // `category` followed by a running number from 0; items that have one
    // keep it and do not advance the count.
    void set_items(QList<std::shared_ptr<Detail>> value);

    // The explicit icon address when set, else the icon folder's
    // `category_icon`.
    QString IconUri() const;
    void set_IconUri(const QString& value) { iconUri = value; }
    // The icon folder's `category_icon_selected`, or `category_icon` when the
    // selected icon has no name.
    QString SelectedIconUri() const;

    bool IsSelected() const { return isSelected; }
    // Raises "IsSelected", "IsSelectedVisibility", "ItemIcon" and
    // "TextColoreBrush", in that order.
    void set_IsSelected(bool value);
    Visibility IsSelectedVisibility() const { return Platform::ToVisibility(isSelected); }
    // The caption's brush: magenta while selected, dark grey otherwise.
    QBrush TextColoreBrush() const;

    // The display properties a shop category answers differently.
    virtual QString get_name() const { return name; }
    virtual QString BannerUrl() const;
    virtual QString DetailsBackgroundColor() const { return DefaultDetailsBackgroundColor; }
    // An address (QString) or, for an installed shop package, its decoded
    // icon (QImage). Not selected: IconUri(); selected: SelectedIconUri().
    virtual QVariant ItemIcon() const;
    virtual bool IsFromShop() const { return isFromShop; }
    void set_IsFromShop(bool value) { isFromShop = value; }

private:
    QString iconUri;
    bool isSelected = false;
    bool isFromShop = false;
};

void to_json(nlohmann::json& json, const Category& value);
void from_json(const nlohmann::json& json, Category& value);

} // namespace Quorbel::Resources
