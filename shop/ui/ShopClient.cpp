/*
 * Holds one process-wide shared client, null until Set stores one; the readers copy the pointer
 * out.
 */
#include "shop/ui/ShopClient.h"

#include "api/client/Merovant.h"

namespace Quorbel::Shop {
namespace {

std::shared_ptr<Merovant>& Slot()
{
    static std::shared_ptr<Merovant> client;
    return client;
}

} // namespace

void ShopClient::Set(std::shared_ptr<Merovant> client) { Slot() = std::move(client); }

std::shared_ptr<Merovant> ShopClient::Current() { return Slot(); }

bool ShopClient::IsRegistered()
{
    // The copy keeps the client alive through the call even if the slot is replaced meanwhile.
    const std::shared_ptr<Merovant> client = Slot();
    return client && client->IsRegistered();
}

} // namespace Quorbel::Shop
