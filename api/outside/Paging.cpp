#include "api/outside/Paging.h"

#include <nlohmann/json.hpp>

namespace Quorbel {

namespace {

// Graph sends these as text; anything else is read as its JSON text.
QString Text(const nlohmann::json& object, const char* name)
{
    if (!object.is_object() || !object.contains(name) || object[name].is_null())
        return {};
    const nlohmann::json& value = object[name];
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

} // namespace

Paging Paging::FromJson(const nlohmann::json& paging)
{
    Paging result;
    result.Next = Text(paging, "next");
    result.Previous = Text(paging, "previous");
    if (paging.is_object() && paging.contains("cursors")) {
        result.CursorBefore = Text(paging["cursors"], "before");
        result.CursorAfter = Text(paging["cursors"], "after");
    }
    return result;
}

} // namespace Quorbel
