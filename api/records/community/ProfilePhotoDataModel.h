#pragma once

#include "api/lists/NetworkDataModel.h"
#include "api/records/community/Photo.h"

#include <QList>

#include <functional>
#include <memory>

namespace Quorbel {

// The photo list of a profile page, which also collects the profile's
// stickers for the page's separate strip: from the first answer that brings
// any while the strip is empty. Reload and Refresh empty the strip.
//
// Its answers carry both lists (PhotoStickerCombine); one without photos, or
// with an error, ends the load in the network-error state with that failure.
class ProfilePhotoDataModel : public Network::DataModel::NetworkDataModel<Photo> {
    Q_OBJECT

public:
    using PhotoList = QList<std::shared_ptr<Photo>>;

    explicit ProfilePhotoDataModel(std::shared_ptr<BaseRequestController> controller, QObject* parent = nullptr);
    // No request and no load until a controller is set and the model initialized.
    explicit ProfilePhotoDataModel(QObject* parent = nullptr);

    const PhotoList& Stickers() const { return stickers; }
    void SetStickers(PhotoList value);

    // Set by the owning page; Reload calls it before anything else.
    std::function<void()> ReloadUser;

    void Reload() override;
    QCoro::Task<void> Refresh() override;

signals:
    void StickersChanged();

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;

private:
    PhotoList stickers;
};

} // namespace Quorbel
