#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace Quorbel {

// The paging part of one Graph list answer; a member the answer lacks is the
// empty text.
struct Paging {
    QString Next;
    QString Previous;
    QString CursorBefore;
    // Sent as "after" with the request of the next page.
    QString CursorAfter;

    // From the value of an answer's "paging" member.
    static Paging FromJson(const nlohmann::json& paging);
    bool operator==(const Paging&) const = default;
};

} // namespace Quorbel
