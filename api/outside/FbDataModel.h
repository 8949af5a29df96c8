#pragma once

#include "api/lists/BaseNetworkDataModel.h"
#include "api/outside/FBException.h"
#include "api/outside/FbSessionManager.h"
#include "api/outside/IListingFailure.h"
#include "api/outside/ListingFailure.h"

#include <QString>

#include <functional>
#include <stdexcept>

namespace Quorbel {

// The photo chooser's list of a Facebook account: the user's albums (kind 0)
// or the photos of one album (kind 1), page by page through the session
// manager; any other kind has no pages. The cursor of the next page is the
// "after" of the last page's paging, and a cursor that comes back ends the
// paging instead of loading the same page again. A refresh keeps the cursor.
template <typename T>
class FbDataModel final : public Network::DataModel::BaseNetworkDataModel<T>, public IListingFailure {
    using Base = Network::DataModel::BaseNetworkDataModel<T>;

public:
    static constexpr int AlbumsKind = 0;
    static constexpr int PhotosKind = 1;

    FbDataModel(int t, QString albumId, FbSessionManager* manager = nullptr)
        : type(t), AlbumId(std::move(albumId)), m_manager(manager)
    {
        this->Initialize();
    }

    const int type;
    QString AlbumId;

    const std::optional<FacebookResponseHandler<T>>& responseHandler() const { return m_responseHandler; }
    const QString& NavigationSuffix() const { return navigationSuffix; }
    bool IsPageingSupported() const override { return true; }

    // Called when Facebook refuses the token a page was asked with (401),
    // after which the list shows its error state as for any failure.
    void SetTokenRefused(std::function<void()> handler) { m_tokenRefused = std::move(handler); }

    std::exception_ptr LastFailure() const override { return m_failure.Last(); }

protected:
    QCoro::Task<std::optional<typename Base::Answer>> RequestAsync(CancellationToken) override
    {
        if (type != AlbumsKind && type != PhotosKind)
            co_return std::nullopt;
        auto reading = ReadPage();
        auto keeping = m_failure.Kept(std::move(reading));
        const std::optional<typename Base::Answer> answer = co_await keeping;
        // Nothing came (no token, no albums): no failure to tell, the list
        // shows its error state.
        if (!answer)
            throw std::runtime_error("The Facebook page could not be read.");
        co_return answer;
    }

    bool CanLoadNextPage(const typename Base::Answer&) override
    {
        if (!m_responseHandler || !m_responseHandler->Paging)
            return false;
        const Paging& paging = *m_responseHandler->Paging;
        return !paging.Next.isEmpty() && paging.CursorAfter != navigationSuffix;
    }

    void NextPage() override
    {
        const QString after = m_responseHandler && m_responseHandler->Paging ? m_responseHandler->Paging->CursorAfter
                                                                             : QString();
        navigationSuffix = !after.isEmpty() && after != navigationSuffix ? after : QString();
    }

private:
    // One page from the session manager; nothing when none came.
    QCoro::Task<std::optional<typename Base::Answer>> ReadPage()
    {
        FbSessionManager& manager = m_manager ? *m_manager : FbSessionManager::Instance();
        std::optional<FbSessionManager::Page> received;
        bool refused = false;
        try {
            if (type == AlbumsKind) {
                auto albums = manager.GetAlbumsAsync(navigationSuffix);
                received = co_await albums;
            } else {
                auto photos = manager.GetAlbumPhotosAsync(AlbumId, navigationSuffix);
                received = co_await photos;
            }
        } catch (const FBException& error) {
            if (!error.TokenRefused())
                throw;
            refused = true;
        }
        if (refused) {
            if (m_tokenRefused)
                m_tokenRefused();
            throw FBException(QString(), 401);
        }
        if (!received)
            co_return std::nullopt;
        FacebookResponseHandler<T> page;
        page.Error = received->Error;
        page.Paging = received->Paging;
        for (const FBItem& item : received->Response)
            page.Response.append(T(item));
        m_responseHandler = page;
        co_return Base::Answer::Items(page.Response);
    }

    FbSessionManager* m_manager;
    ListingFailure m_failure;
    std::function<void()> m_tokenRefused;
    std::optional<FacebookResponseHandler<T>> m_responseHandler;
    QString navigationSuffix;
};

} // namespace Quorbel
