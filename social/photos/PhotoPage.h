#pragma once

#include "social/photos/PhotoGridPage.h"

namespace Quorbel {

// An endless grid of the community's photos of one kind ("featured", say),
// named by the page parameter "PhotoRequestType" and titled by
// "PhotoPageTitle"; 30 photos a page. The list is made at the first state
// load and kept: coming back to the page shows what was loaded.
class PhotoPage : public PhotoGridPage {
    Q_OBJECT

public:
    static inline const QString PageType = QStringLiteral("PhotoPage");
    static constexpr int PageSize = 30;

    PhotoPage();
    ~PhotoPage() override;
    static void RegisterPageType();

    QString PhotoRequestType;
    QString PhotoPageTitle;
    PhotoList* DataModel() const { return dataModel.get(); }

protected:
    void LoadState(LoadStateEventArgs& e) override;

private:
    void DataModelLoaded();

    std::unique_ptr<PhotoList> dataModel;
};

} // namespace Quorbel
