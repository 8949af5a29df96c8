#include "editor/toolpages/SourceTexture.h"

#include "lumetra/UImage.h"
#include "platform/drawing/DrawingContext.h"

#include <stdexcept>

namespace Quorbel::Editor {

QCoro::Task<void> LoadSourceTexture(Lumetra::UImage& texture, IO::WFile file,
                                    std::shared_ptr<LumetraC::DrawingContext> context)
{
    auto loading = texture.LoadAsync(std::move(file), *context);
    co_await loading;
    if (!texture.IsLoaded())
        throw std::runtime_error("The picture could not be read.");
}

} // namespace Quorbel::Editor
