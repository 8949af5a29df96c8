#pragma once

class QNetworkAccessManager;

namespace Quorbel::Net {

// The connection sets a thread's requests go through. Each has network
// managers of its own and so its own connections: a download that stalls
// holds back other downloads at worst, never a page's request to the service.
enum class NetworkPool {
    // The requests of pages to the services: lists, records, sign-in, posts.
    Requests,
    // Files and pictures fetched by their address.
    Downloads,
};

// A network manager of the calling thread for pool, to send one request on
// at once (the choice holds for the request made next, not for later ones).
// Qt opens at most six connections to a host per manager and queues the
// rest, so a manager with six requests in flight would hold a new one back
// behind them, stalled or not: the request goes to the pool's first manager
// with fewer than RequestsPerManager in flight, and a further manager opens
// when all are that busy (up to MostManagers; past that the least busy one
// takes it). Managers stay for the thread's life, so their connections are
// reused between requests: the UI thread's belong to the application object,
// any other thread's to that thread.
QNetworkAccessManager& ThreadNetworkManager(NetworkPool pool = NetworkPool::Requests);

// Qt's connections to one host per manager.
inline constexpr int RequestsPerManager = 6;
// The managers of one pool on one thread: at most this many times six
// requests travel at once before one waits for a connection.
inline constexpr int MostManagers = 8;

// The requests of pool on the calling thread that are in flight now (made
// and not finished), and the managers it holds. For tests.
int RequestsInFlight(NetworkPool pool);
int ManagerCount(NetworkPool pool);

} // namespace Quorbel::Net
