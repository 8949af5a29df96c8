#include "api/tests/support/FakeRequestSession.h"

namespace Quorbel::Testing {

FakeRequestSession::Installation::~Installation()
{
    IRequestSession::SetCurrent(m_earlier);
    RequestSettings::SetCurrent(m_settings);
}

std::unique_ptr<FakeRequestSession::Installation> FakeRequestSession::Install(std::shared_ptr<FakeRequestSession> session,
                                                                              int transferTimeOutMs)
{
    auto installation = std::make_unique<Installation>(IRequestSession::Current(), RequestSettings::Current());
    RequestSettings settings = RequestSettings::Current();
    settings.TransferTimeoutMs = transferTimeOutMs;
    RequestSettings::SetCurrent(settings);
    IRequestSession::SetCurrent(std::move(session));
    return installation;
}

} // namespace Quorbel::Testing
