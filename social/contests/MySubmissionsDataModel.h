#pragma once

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/community/MySubmissionPhoto.h"

#include <QString>

#include <memory>

namespace Quorbel {

// The signed-in user's entries to one contest, in one answer.
class MySubmissionsDataModel
    : public Network::DataModel::BaseNetworkDataModel<std::shared_ptr<MySubmissionPhoto>> {
    Q_OBJECT

public:
    explicit MySubmissionsDataModel(QString contestID, QObject* parent = nullptr);

    const QString& ContestID() const { return contestID; }

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;

private:
    QString contestID;
};

} // namespace Quorbel
