#pragma once

#include <QString>

namespace Quorbel {

// What the home page asks of the signed-in user's own profile page in its
// profile section.
class IProfileSectionPage {
public:
    virtual ~IProfileSectionPage() = default;

    virtual void SetUser(const QString& userId, const QString& username) = 0;
    virtual void Load() = 0;
    virtual void Activat() = 0;
    virtual void Refresh(bool refreshWithunderInfo) = 0;
    virtual void RefreshPhotoModel() = 0;
    virtual void RefreshStasheryModel() = 0;
    virtual bool HavePageLoaded() const = 0;
};

} // namespace Quorbel
