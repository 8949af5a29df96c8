#pragma once

class QNetworkAccessManager;

namespace Quorbel::Net {

// The connection sets a thread's requests go through. Each has its own
// network manager and so its own connections (Qt opens at most six to a host
// per manager and queues the rest): a download that stalls holds back other
// downloads at worst, never a page's request to the service.
enum class NetworkPool {
    // The requests of pages to the services: lists, records, sign-in, posts.
    Requests,
    // Files and pictures fetched by their address.
    Downloads,
};

// The network manager of the calling thread for pool, so that connections
// are reused between requests: the UI thread's belong to the application
// object, any other thread's to that thread.
QNetworkAccessManager& ThreadNetworkManager(NetworkPool pool = NetworkPool::Requests);

} // namespace Quorbel::Net
