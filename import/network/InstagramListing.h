#pragma once

#include <QString>

#include <memory>

namespace Quorbel {
class InstagramDataModel;
}

namespace Quorbel::Import {

// The user's recent Instagram posts, 20 a page after the last post listed
// ("max_id"), asked with the account's token as a bearer header.
std::shared_ptr<InstagramDataModel> MakeInstagramListing(const QString& userId, const QString& token);

} // namespace Quorbel::Import
