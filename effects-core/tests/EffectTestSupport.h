#pragma once
// Stand-ins for what the effect code asks of the effect page and of the
// package: page state the parameter table changes, and overlay textures
// made here (a fixed grain), so that tests need no package files.
#include "effects-core/IEffectPageHooks.h"
#include "effects-core/IOverlayTextureLoader.h"

#include <QPointF>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Quorbel::Tests {

class TestPage final : public IEffectPageHooks {
public:
    Parametrs& PageParametrs() override { return pageParametrs; }
    void CollapseEffectCursor() override { ++collapsed; }
    QPointF EffectCentre() const override { return centre; }
    void CursorInitTransform(const Parametrs& param) override
    {
        cursorPlacedAt.emplace_back(param.effectCursorX, param.effectCursorY);
    }
    void ResetForNone() override { ++noneResets; }
    void SetCurentBlendmode(int32_t mode) override { blendMode = mode; }
    std::shared_ptr<Editor::Effects::MyImage> LastSourceImage() override { return source; }

    Parametrs pageParametrs;
    QPointF centre{30, 70};
    int collapsed = 0;
    int noneResets = 0;
    int32_t blendMode = -1;
    std::vector<QPointF> cursorPlacedAt;
    std::shared_ptr<Editor::Effects::MyImage> source = std::make_shared<Editor::Effects::MyImage>(2, 2);
};

// Gives texture k of every request the same buffer, so a test can tell
// them apart by address; the pixels are a fixed grain of the given size.
class TestOverlayTextures final : public IOverlayTextureLoader {
public:
    explicit TestOverlayTextures(int32_t width = 48, int32_t height = 32) : m_width(width), m_height(height)
    {
        for (int k = 0; k < 2; ++k) {
            auto pixels = std::make_shared<std::vector<uint8_t>>(std::size_t(width) * height * 4);
            uint32_t state = 12345u + uint32_t(k);
            for (std::size_t i = 0; i < pixels->size(); ++i) {
                state = state * 1664525u + 1013904223u;
                (*pixels)[i] = (i % 4 == 3) ? 255 : uint8_t(state >> 24);
            }
            textures.push_back(std::move(pixels));
        }
    }

    void LoadeImageSetToMasivs(const QStringList& paths, Parametrs& param) override
    {
        requests.push_back(paths);
        if (failing) {
            throw std::runtime_error("the texture does not decode");
        }
        if (paths.size() > qsizetype(textures.size())) {
            throw std::out_of_range("more textures asked for than the test has");
        }
        param.picselsWB.assign(textures.begin(), textures.begin() + paths.size());
        param.picselsWBWidth.assign(std::size_t(paths.size()), m_width);
        param.picselsWBHight.assign(std::size_t(paths.size()), m_height);
    }

    std::vector<std::shared_ptr<std::vector<uint8_t>>> textures;
    std::vector<QStringList> requests;
    bool failing = false;

private:
    int32_t m_width;
    int32_t m_height;
};

}  // namespace Quorbel::Tests
