#pragma once

#include "core/files/WFile.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace LumetraC {
class DrawingContext;
}

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Editor {

// Decodes the picture a drawing tool page works on, upright, into texture,
// on the page's drawing context, which the load keeps alive. A picture that
// cannot be read throws std::runtime_error.
QCoro::Task<void> LoadSourceTexture(Lumetra::UImage& texture, IO::WFile file,
                                    std::shared_ptr<LumetraC::DrawingContext> context);

} // namespace Quorbel::Editor
