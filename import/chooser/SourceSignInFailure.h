#pragma once

#include "api/lists/IDataModel.h"

#include <QString>

#include <functional>
#include <memory>

namespace Quorbel::Network::DataModel {
class ModelStates;
}

namespace Quorbel::Controls {

// What a cloud source's grid holds when its sign-in ended without a token
// (no keyring to keep it, the user did not sign in, the sign-in failed): no
// listing, but the listing's error bar saying why, whose Retry signs in
// again.
class SourceSignInFailure final : public Network::DataModel::IDataModel {
public:
    SourceSignInFailure(QString why, std::function<void()> retry);
    ~SourceSignInFailure() override;

    Network::DataModel::ModelStates* States() const override { return m_states.get(); }
    RelayCommand* ReloadCommand() const override { return m_retry.get(); }
    const QString& Why() const { return m_why; }

private:
    const QString m_why;
    const std::unique_ptr<Network::DataModel::ModelStates> m_states;
    const std::unique_ptr<RelayCommand> m_retry;
};

} // namespace Quorbel::Controls
