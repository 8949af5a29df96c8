#pragma once

#include "controls/links/IActionLinkRouter.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace Quorbel::Testing {

// Records the links it is asked to follow; installed while it lives.
class RecordingLinkRouter final : public IActionLinkRouter {
public:
    RecordingLinkRouter() { SetCurrent(this); }
    ~RecordingLinkRouter() override { SetCurrent(nullptr); }

    void Navigate(QWidget* frame, const QString& actionLink, const QString&, QObject*) override
    {
        Links << actionLink;
        LastFrame = frame;
    }

    QStringList Links;
    QPointer<QWidget> LastFrame;
};

} // namespace Quorbel::Testing
