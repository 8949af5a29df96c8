#pragma once

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/community/NotificationItemsCollection.h"
#include "social/notifications/NotificationType.h"

#include <memory>

namespace Quorbel {

// The rows of one tab of the notifications pane, page by page from the
// notifications controller, which keeps the stream's request and anchors.
class NotificationsDataModel
    : public Network::DataModel::BaseNetworkDataModel<std::shared_ptr<NotificationItemsCollection>> {
    Q_OBJECT

public:
    explicit NotificationsDataModel(NotificationType type, QObject* parent = nullptr);

    NotificationType Type() const { return notificationType; }

    // An empty list also forgets the stream's stored first id, so the next
    // update fetches the newest page.
    void Reload() override;
    // Back to the newest page, dropping the stream's waiting rows.
    QCoro::Task<void> Refresh() override;
    bool CanRequest() const override { return true; }
    bool IsPageingSupported() const override { return true; }

    // Puts a waiting row at index (0: the top).
    void InsertRow(int index, std::shared_ptr<NotificationItemsCollection> row) { InsertItem(index, row); }
    void Clear() { ClearItems(); }

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;
    bool CanLoadNextPage(const Answer& answer) override { return !answer.Response.isEmpty(); }
    void NextPage() override;

private:
    NotificationType notificationType;
};

} // namespace Quorbel
