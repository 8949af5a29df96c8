#pragma once

#include "resources/DetailArgs.h"
#include "core/files/StorageFolder.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/Frame.h"
#include "shell/pages/CorePage.h"

#include <QTimer>

#include <memory>

namespace Quorbel::Testing {

// A packaged frame of the source tree, found without the program's package
// folder (which tests point into their own temporary home).
inline IO::WFile PackagedFrame(const char* name)
{
    return IO::WFile(QStringLiteral("Assets/frames/") + QString::fromLatin1(name),
                     IO::StorageFolder(QStringLiteral(QUORBEL_SOURCE_ASSETS), true));
}

// Stands in for the resource chooser: opened with "ReturnValuePipe", it
// answers at once with Answer and goes back, as the chooser does once the
// user has picked a frame.
class FrameChooserStandIn final : public CorePage {
public:
    static inline IO::WFile Answer;

protected:
    void LoadState(LoadStateEventArgs& e) override
    {
        const QString pipe = e.NavigationParameter.toMap().value(QStringLiteral("ReturnValuePipe")).toString();
        auto args = std::make_shared<Resources::DetailArgs>();
        args->Result = Answer;
        IO::Pipe<Resources::DetailArgsPtr>(pipe).Write(args);
        QTimer::singleShot(0, this, [this] {
            if (Platform::Frame* frame = get_PageFrame())
                frame->GoBack();
        });
    }
};

} // namespace Quorbel::Testing
