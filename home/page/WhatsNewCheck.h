#pragma once

#include "api/records/shop/WhatsNewData.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel {

// The community's announcements for this program, each offered once per
// installation: the ids already offered are kept in the local settings (the
// newest MaxSeenIds of them), and the service is asked once per run.
class WhatsNewCheck {
public:
    using Entries = QList<std::shared_ptr<WhatsNewData>>;
    static inline const QString SeenIdsKey = QStringLiteral("whatsNewIds");
    static constexpr int MaxSeenIds = 200;

    // The check of this run.
    static WhatsNewCheck& ForThisRun();

    // The entries not offered before, now counted as offered; nothing after
    // the first call, and nothing when the request fails.
    QCoro::Task<Entries> NewEntries();
    // The entries whose ids are not among the stored ones; stores the ids
    // of those it answers.
    static Entries TakeUnseen(const Entries& entries);

private:
    bool m_asked = false;
};

} // namespace Quorbel
