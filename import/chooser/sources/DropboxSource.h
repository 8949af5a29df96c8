#pragma once

#include "api/outside/DropBoxDataModel.h"
#include "import/chooser/sources/ListingSource.h"
#include "import/chooser/sources/OutsideSource.h"
#include "import/network/BrowsingStack.h"

#include <QString>

#include <optional>

namespace Quorbel::Controls {

// The user's Dropbox folders, one level of the browsing stack a folder.
class DropboxSource final : public ListingSource<DropBoxDataModel, OutsideSource> {
public:
    explicit DropboxSource(ChoosePicControlNew& chooser) : ListingSource(chooser, OutsideAccount::Dropbox) {}

    void AddTiles(int first, int last) override;
    QCoro::Task<void> Pick(int index) override;

    QCoro::Task<void> Dropbox_Click();
    // Shows the listing of one Dropbox folder and pushes it as a new level.
    QCoro::Task<void> InitModel(QString path);
    bool DropboxBack();
    // The folder shown; empty for the root.
    const QString& DropboxPath() const { return m_dropboxPath; }
    const Import::BrowsingStack<DropBoxDataModel>& DropboxModels() const { return m_dropboxModels; }

protected:
    // A new visit: the root, signing in when no token is stored.
    QCoro::Task<void> ListTop() override;

private:
    QCoro::Task<void> ShowDropboxThumb(Content entry, QString token);

    Import::BrowsingStack<DropBoxDataModel> m_dropboxModels;
    QString m_dropboxPath;
    // The token the listings shown were asked with.
    std::optional<QString> m_token;
};

} // namespace Quorbel::Controls
