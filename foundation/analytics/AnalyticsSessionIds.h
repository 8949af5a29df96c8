#pragma once

#include <QString>

#include <optional>

namespace Quorbel {

// The identifiers of the sessions that analytics events name: the shop
// session, the editor session and the session of the editor's current tool
// page. UI thread only.
class AnalyticsSessionIds final {
public:
    AnalyticsSessionIds() = delete;

    // The shop session; a first read while there is none starts one (the
    // current time in whole seconds since 1970, as text).
    static QString get_Shop_sid();
    static void set_Shop_sid(const std::optional<QString>& value);
    static QString Shop_sid() { return get_Shop_sid(); }

    static inline QString editor_sid = QStringLiteral("");
    static inline QString overlay_session_id = QStringLiteral("");

private:
    static inline std::optional<QString> shop_sid;
};

} // namespace Quorbel
