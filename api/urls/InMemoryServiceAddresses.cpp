#include "api/urls/InMemoryServiceAddresses.h"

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
