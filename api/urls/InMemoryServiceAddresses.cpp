#include "api/urls/InMemoryServiceAddresses.h"

#include "api/urls/StandInAddress.h"

#include <utility>

namespace Quorbel {

InMemoryServiceAddresses::InMemoryServiceAddresses()
    : m_addresses{
          {OutsideService::Live, QUrl(QStringLiteral("https://apis.live.net/v5.0/"))},
          {OutsideService::Google, QUrl(QStringLiteral("https://www.googleapis.com/"))},
          {OutsideService::Facebook, QUrl(QStringLiteral("https://graph.facebook.com"))},
          {OutsideService::Clarifai, QUrl(QStringLiteral("https://api.clarifai.com"))},
          {OutsideService::Instagram, QUrl(QStringLiteral("https://api.instagram.com"))},
          {OutsideService::Dropbox, QUrl(QStringLiteral("https://api.dropbox.com/1/"))},
          {OutsideService::DropboxContent, QUrl(QStringLiteral("https://api-content.dropbox.com/1/"))},
      }
    , m_googleScope(QStringLiteral("https://www.googleapis.com/auth/userinfo.email"))
{
    // QUORBEL_OUTSIDE_BASE points every outside service at one stand-in (a
    // test run's), each under a path of its own, so that nothing of such a
    // run reaches the real services. Each path ends in "/", so that the
    // services' relative addresses ("me", "v1/users/...") stay under it.
    if (const std::optional<QUrl> base = StandInAddress("QUORBEL_OUTSIDE_BASE")) {
        QUrl root = *base;
        if (!root.path().endsWith(QLatin1Char('/')))
            root.setPath(root.path() + QLatin1Char('/'));
        const std::pair<OutsideService, const char*> paths[] = {
            {OutsideService::Live, "v5.0/"},         {OutsideService::Google, "google/"},
            {OutsideService::Facebook, "graph/"},     {OutsideService::Clarifai, "clarifai/"},
            {OutsideService::Instagram, "instagram/"}, {OutsideService::Dropbox, "1/"},
            {OutsideService::DropboxContent, "content/1/"},
        };
        for (const auto& [service, path] : paths)
            m_addresses.insert(service, root.resolved(QUrl(QString::fromLatin1(path))));
    }
}

QUrl InMemoryServiceAddresses::BaseAddress(OutsideService service) const
{
    return m_addresses.value(service);
}

void InMemoryServiceAddresses::SetBaseAddress(OutsideService service, const QUrl& address)
{
    m_addresses.insert(service, address);
}

} // namespace Quorbel
