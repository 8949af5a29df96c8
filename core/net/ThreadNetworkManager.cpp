/*
 * Picks a network manager of the calling thread by the number of requests each has in flight.
 * CountingManager raises its count when it makes a reply and lowers it once when the reply ends;
 * ThreadNetworkManager compares the counts and has MakeManager build another when needed. The
 * pools hold weak pointers, while the application object or thread-local storage owns the
 * managers, so an entry can turn null and is then dropped or skipped.
 */
#include "core/net/ThreadNetworkManager.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace Quorbel::Net {

namespace {

// One per NetworkPool value, which serves as the index: at() throws for a value beyond this count.
constexpr std::size_t PoolCount = 2;

// A manager that knows how many of its requests are in flight: from the
// reply's making until it finishes, or goes unfinished.
class CountingManager final : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

    int InFlight() const { return m_inFlight; }

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override
    {
        QNetworkReply* const reply = QNetworkAccessManager::createRequest(operation, request, outgoingData);
        ++m_inFlight;
        // Counted off once, by whichever comes first; the shared flag
        // outlives the reply's two connections.
        const auto counted = std::make_shared<bool>(false);
        // Guards the count when a reply is destroyed after its manager, or along with it.
        const QPointer<CountingManager> self(this);
        const auto done = [self, counted] {
            if (*counted)
                return;
            *counted = true;
            if (self)
                --self->m_inFlight;
        };
        connect(reply, &QNetworkReply::finished, this, done);
        connect(reply, &QObject::destroyed, this, done);
        // A finished signal sent before the connections were made would leave this reply counted
        // until its destruction.
        if (reply->isFinished())
            done();
        return reply;
    }

private:
    int m_inFlight = 0;
};

using Pool = std::vector<QPointer<CountingManager>>;

// The managers of the calling thread for pool.
Pool& PoolOf(NetworkPool pool)
{
    const auto index = static_cast<std::size_t>(pool);
    QCoreApplication* const app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        // No lock is needed, as the condition above lets only the UI thread in.
        static std::array<Pool, PoolCount> uiPools;
        return uiPools.at(index);
    }
    thread_local std::array<Pool, PoolCount> threadPools;
    return threadPools.at(index);
}

// Managers of threads other than the UI thread go with their thread.
struct ThreadOwned {
    std::array<std::vector<std::unique_ptr<CountingManager>>, PoolCount> managers;
};

CountingManager* MakeManager(NetworkPool pool)
{
    QCoreApplication* const app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        return new CountingManager(app); // owned by the application object
    thread_local ThreadOwned owned;
    auto& managers = owned.managers.at(static_cast<std::size_t>(pool));
    managers.push_back(std::make_unique<CountingManager>());
    return managers.back().get();
}

} // namespace

QNetworkAccessManager& ThreadNetworkManager(NetworkPool pool)
{
    Pool& managers = PoolOf(pool);
    // Dropped first, so that the loop can dereference each entry and the size below counts live
    // managers only.
    std::erase_if(managers, [](const QPointer<CountingManager>& manager) { return manager.isNull(); });
    CountingManager* leastBusy = nullptr;
    for (const QPointer<CountingManager>& manager : managers) {
        if (manager->InFlight() < RequestsPerManager)
            return *manager;
        if (!leastBusy || manager->InFlight() < leastBusy->InFlight())
            leastBusy = manager;
    }
    // With eight managers at 9, 7, 7, 8, 8, 8, 8 and 8 requests the second is taken, since a tie
    // keeps the earlier one.
    if (leastBusy && static_cast<int>(managers.size()) >= MostManagers)
        return *leastBusy;
    CountingManager* const made = MakeManager(pool);
    managers.emplace_back(made);
    return *made;
}

int RequestsInFlight(NetworkPool pool)
{
    int count = 0;
    // Null entries stay until the next ThreadNetworkManager call, so they count as 0 here.
    for (const QPointer<CountingManager>& manager : PoolOf(pool))
        count += manager ? manager->InFlight() : 0;
    return count;
}

int ManagerCount(NetworkPool pool)
{
    int count = 0;
    for (const QPointer<CountingManager>& manager : PoolOf(pool))
        count += manager ? 1 : 0;
    return count;
}

} // namespace Quorbel::Net
