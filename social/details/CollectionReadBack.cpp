/*
 * Reads collections back from the service to learn what it holds, before a create and after a
 * create or rename whose answer was lost. Each function gives ReadBack::Ask an address, its
 * parameters and a callback that judges the JSON body. The callback returns nullopt when the body
 * cannot settle the question. That must stay apart from false, because false lets the popup send
 * the change again.
 */
#include "social/details/CollectionReadBack.h"

#include "api/records/community/StasheryItem.h"
#include "api/requests/ReadBack.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

#include <nlohmann/json.hpp>

namespace Quorbel {
namespace {

// A missing field or one that is not a string reads as empty instead of throwing, so one odd
// record does not end a scan. An id sent as the number 17, for example, gives an empty text.
std::string TextOf(const nlohmann::json& record, const char* key)
{
    const auto held = record.find(key);
    return held != record.end() && held->is_string() ? held->get<std::string>() : std::string();
}

} // namespace

QCoro::Task<std::optional<QStringList>> CollectionIdsTitled(QString title)
{
    // toStdString gives UTF-8, the encoding the JSON strings are held in, so titles are compared
    // byte for byte and "Trips" does not match "trips".
    const std::string wanted = title.toStdString();
    // The callback can only return a bool, so the ids leave it through a shared list that lives as
    // long as the callback does.
    const auto ids = std::make_shared<QStringList>();
    auto asking = ReadBack::Ask(&QuorbelRequestUrlConstructor::GetUserStreamsUrl,
                                RequestParameters{{QStringLiteral("id"), QStringLiteral("me")}},
                                [wanted, ids](const nlohmann::json& body) -> std::optional<bool> {
                                    const nlohmann::json* const collections = ReadBack::Response(body);
                                    if (!collections || !collections->is_array())
                                        return std::nullopt;
                                    for (const nlohmann::json& collection : *collections)
                                        if (collection.is_object() && TextOf(collection, "title") == wanted)
                                            *ids << QString::fromStdString(TextOf(collection, "id"));
                                    return true;
                                });
    const std::optional<bool> read = co_await asking;
    // An empty list says that the user has no collection of that title; nullopt says that this is
    // not known.
    if (!read)
        co_return std::nullopt;
    co_return *ids;
}

QCoro::Task<std::optional<bool>> CollectionMade(QString title, QStringList before,
                                                std::shared_ptr<std::shared_ptr<StasheryItem>> made)
{
    const std::string wanted = title.toStdString();
    auto asking = ReadBack::Ask(&QuorbelRequestUrlConstructor::GetUserStreamsUrl,
                                RequestParameters{{QStringLiteral("id"), QStringLiteral("me")}},
                                [wanted, before, made](const nlohmann::json& body) -> std::optional<bool> {
                                    const nlohmann::json* const collections = ReadBack::Response(body);
                                    if (!collections || !collections->is_array())
                                        return std::nullopt;
                                    // Newest first: the first of that title the user
                                    // did not have before is the one made.
                                    for (const nlohmann::json& collection : *collections) {
                                        // Example: the title is "Trips" and before holds id 7. If
                                        // the answer lists 9 "Trips", 8 "Food" and 7 "Trips", 9 is
                                        // taken; if it lists only 8 and 7, both are skipped and
                                        // the result is false.
                                        if (!collection.is_object() || TextOf(collection, "title") != wanted
                                            || before.contains(QString::fromStdString(TextOf(collection, "id"))))
                                            continue;
                                        // A record that matches but cannot be converted gives
                                        // nullopt, not false: the collection is there, and false
                                        // would have it created a second time. made is assigned
                                        // only after the conversion has succeeded.
                                        try {
                                            *made = std::make_shared<StasheryItem>(collection.get<StasheryItem>());
                                        } catch (const nlohmann::json::exception&) {
                                            return std::nullopt;
                                        }
                                        return true;
                                    }
                                    return false;
                                });
    co_return co_await asking;
}

QCoro::Task<std::optional<bool>> CollectionRenamed(QString id, QString title, QString desc)
{
    const std::string wantedId = id.toStdString();
    const std::string wantedTitle = title.toStdString();
    const std::string wantedDesc = desc.toStdString();
    auto asking = ReadBack::Ask(&QuorbelRequestUrlConstructor::GetStreamsUrl,
                                RequestParameters{{QStringLiteral("id"), id}},
                                [wantedId, wantedTitle, wantedDesc](const nlohmann::json& body) -> std::optional<bool> {
                                    if (!body.is_object() || body.value("status", std::string()) != "success")
                                        return std::nullopt;
                                    // The record itself, or under "response".
                                    const nlohmann::json* const response = ReadBack::Response(body);
                                    const nlohmann::json& record
                                        = response && response->is_object() ? *response : body;
                                    // A body with another id, or with none, says nothing about
                                    // this collection, so the answer is unknown and not a no.
                                    if (TextOf(record, "id") != wantedId)
                                        return std::nullopt;
                                    // Both fields went out in one rename, so a match on only one
                                    // counts as not made. A record without a desc matches a
                                    // description that was cleared, since TextOf gives an empty
                                    // text for it.
                                    return TextOf(record, "title") == wantedTitle
                                           && TextOf(record, "desc") == wantedDesc;
                                });
    co_return co_await asking;
}

} // namespace Quorbel
