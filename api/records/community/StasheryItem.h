#pragma once

#include "api/answers/Responce.h"
#include "api/records/common/RecordJson.h"
#include "platform/ui/Visibility.h"

#include <QString>

#include <memory>

namespace Quorbel {

class Photo;
class SimpleUser;

// One collection of saved items of a user. Lists and the owner are compared
// by object identity.
//
// JSON: the inherited members, then desc, id, photos, photos_count, public,
// readonly, title, type, user.
class StasheryItem : public Responce {
public:
    using Visibility = Platform::Visibility;
    using Photos = Records::SharedList<Photo>;

    StasheryItem();
    StasheryItem(const StasheryItem&) = default;
    StasheryItem& operator=(const StasheryItem&) = default;
    ~StasheryItem() override;

    const QString& desc() const { return desc1; }
    void set_desc(const QString& value); // "desc", "DescBlockVisibility"
    const QString& id() const { return id1; }
    void set_id(const QString& value); // "id"
    const Photos& photos() const { return photos1; }
    void set_photos(Photos value); // "photos"
    int photos_count() const { return photosCount; }
    void set_photos_count(int value); // "photos_count"
    const QString& title() const { return title1; }
    void set_title(const QString& value); // "title"
    const std::shared_ptr<SimpleUser>& user() const { return user1; }
    void set_user(std::shared_ptr<SimpleUser> value); // "user"

    bool IsPublic = false;   // JSON "public"
    bool IsReadOnly = false; // JSON "readonly"
    // "saved_sticker" and "private_sticker" are sticker collections.
    QString type;

    Visibility DescBlockVisibility() const { return Platform::ToVisibility(!desc1.isEmpty()); }
    bool isStickerCollection() const
    {
        return type == QLatin1String("saved_sticker") || type == QLatin1String("private_sticker");
    }

private:
    QString desc1;
    QString id1;
    Photos photos1;
    int photosCount = 0;
    QString title1;
    std::shared_ptr<SimpleUser> user1;
};

void to_json(nlohmann::json& json, const StasheryItem& value);
void from_json(const nlohmann::json& json, StasheryItem& value);

} // namespace Quorbel
