/*
 * Answers from a replaceable function held in one process-wide slot, and from Qt's network
 * information while that slot is empty.
 */
#include "api/lists/InternetAccess.h"

#include <QNetworkInformation>

namespace Quorbel::Network::DataModel {

namespace {

std::function<bool()>& Probe()
{
    static std::function<bool()> probe;
    return probe;
}

} // namespace

bool InternetAccess::IsOnline()
{
    if (Probe())
        return Probe()();
    // Loading is tried once, on the first call without a probe; a failure is remembered, so later
    // calls without one return true.
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = loaded ? QNetworkInformation::instance() : nullptr;
    if (!information)
        return true;
    const auto reachability = information->reachability();
    return reachability == QNetworkInformation::Reachability::Online
        || reachability == QNetworkInformation::Reachability::Unknown;
}

void InternetAccess::SetProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

} // namespace Quorbel::Network::DataModel
