#pragma once

#include "api/answers/Responce.h"
#include "platform/ui/Visibility.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace Quorbel {

class SimpleUser;

// One comment of a photo. A comment whose whole text is "[img]" + address +
// "[/img]" is a picture comment.
//
// JSON: the inherited members, then created, id, text, user.
class CommentItem : public Responce {
public:
    using Visibility = Platform::Visibility;

    CommentItem();
    CommentItem(const CommentItem&) = default;
    CommentItem& operator=(const CommentItem&) = default;
    ~CommentItem() override;

    QString created;
    QString id;
    QString text;
    std::shared_ptr<SimpleUser> user;

    QString get_ID() const override { return id; }

    bool IsPictureComment() const;
    // created as universal time; an invalid QDateTime when it is no time.
    QDateTime createdTime() const;
    // The age of created as a short text, or created itself when it is no time.
    QString createAgo() const;
    Visibility IsTextVisible() const { return Platform::ToVisibility(!text.isNull() && !IsPictureComment()); }
    Visibility IsImageVisible() const { return Platform::ToVisibility(IsPictureComment()); }
    // The picture's address for a picture comment, else the empty text.
    QString ImageUrl() const;
};

void to_json(nlohmann::json& json, const CommentItem& value);
void from_json(const nlohmann::json& json, CommentItem& value);

} // namespace Quorbel
