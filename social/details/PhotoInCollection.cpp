/*
 * Decides from a photo's own list of collections whether one collection holds it, keeping "no"
 * apart from "could not tell".
 */
#include "social/details/PhotoInCollection.h"

#include "api/requests/ReadBack.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

#include <nlohmann/json.hpp>

namespace Quorbel {

QCoro::Task<std::optional<bool>> PhotoInCollection(QString photoId, QString collectionId)
{
    // Every collection of the photo at once: one missing from a first page
    // would read as a removal made.
    const RequestParameters query{{QStringLiteral("id"), photoId},
                                  {QStringLiteral("offset"), QStringLiteral("0")},
                                  {QStringLiteral("limit"), QStringLiteral("-1")}};
    // The JSON identifiers are std::string, so the wanted one is converted once, ahead of the
    // loop.
    const std::string wanted = collectionId.toStdString();
    auto asking = ReadBack::Ask(&QuorbelRequestUrlConstructor::GetPhotosStream, query,
                                [wanted](const nlohmann::json& body) -> std::optional<bool> {
                                    const nlohmann::json* const collections = ReadBack::Response(body);
                                    // A body without a list is no answer. Reading it as false
                                    // would tell a caller who is settling an add that the add can
                                    // be sent again.
                                    if (!collections || !collections->is_array())
                                        return std::nullopt;
                                    for (const nlohmann::json& collection : *collections)
                                        if (collection.is_object() && collection.value("id", std::string()) == wanted)
                                            return true;
                                    // Reached with a proper list only, so an empty list is a firm
                                    // no as well.
                                    return false;
                                });
    co_return co_await asking;
}

} // namespace Quorbel
