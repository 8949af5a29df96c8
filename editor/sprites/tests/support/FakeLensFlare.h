/*
 * Stands in for a lens flare and for the source that makes flares, so the editor's flare handling
 * can run without real flare files. The source hands out a new flare per call and keeps a shared
 * pointer to it in made, where a test can read what the editor set on it. Two switches choose the
 * stage that fails: reading the answer, or loading the components afterwards.
 */
#pragma once
// A lens flare for the editor's tests, which are built below the effects
// that make real ones: it keeps what it is told and counts what it is asked.
#include "editor/sprites/ILensFlare.h"

#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"

#include <cmath>
#include <stdexcept>

namespace Quorbel::Testing {

class FakeLensFlare final : public Editor::ILensFlare {
public:
    // A flare whose Load makes that many component layers.
    explicit FakeLensFlare(int components = 3) : components(components) {}

    float Scale() const override { return scale; }
    // Like the other setters, stores the value and then counts an Update, even when the value is
    // unchanged.
    void set_Scale(float value) override { scale = value; Update(); }
    LumetraC::BlendModes BlendMode() const override { return blendMode; }
    void set_BlendMode(LumetraC::BlendModes value) override { blendMode = value; Update(); }
    QPointF SourcePoint() const override { return source; }
    void set_SourcePoint(QPointF value) override { source = value; Update(); }
    QPointF DestiantionPoint() const override { return destination; }
    void set_DestiantionPoint(QPointF value) override { destination = value; Update(); }
    double Rotation() const override { return rotation; }
    void set_Rotation(double value) override { rotation = value; Update(); }
    double Opacity() const override { return opacity; }
    void set_Opacity(double value) override { opacity = value; Update(); }
    double Hue() const override { return hue; }
    void set_Hue(double value) override { hue = value; Update(); }

    double FlaresCount() const override { return static_cast<double>(lenses.size()); }
    const std::vector<std::shared_ptr<LumetraC::Layer>>& Lenses() const override { return lenses; }

    void Update() override { ++updates; }
    QCoro::Task<void> Load(std::shared_ptr<LumetraC::DrawingContext>) override
    {
        // Counted before the failure, so a failed load still shows in loads. The throw happens
        // inside the coroutine and reaches whoever awaits the task. Layers are appended, so a
        // second Load would double them.
        ++loads;
        if (failLoad)
            throw std::runtime_error("the flare's components do not decode");
        for (int i = 0; i < components; ++i) {
            auto layer = std::make_shared<LumetraC::Layer>();
            layer->SetWidth(40);
            layer->SetHeight(40);
            lenses.push_back(std::move(layer));
        }
        co_return;
    }
    // A 40 × 40 square about the source.
    bool ContainsTouch(double x, double y) const override
    {
        // False until Load has made layers. The bounds are strict: 19 pixels off is a hit, 20 is
        // not.
        return !lenses.empty() && std::abs(x - source.x()) < 20 && std::abs(y - source.y()) < 20;
    }
    QPointF SingleLensFlareCenter() const override { return source; }
    void BringToFront(LumetraC::DrawEngine& engine) override
    {
        // Raising the layers one by one in list order leaves the last lens topmost.
        for (const auto& layer : lenses) {
            engine.AddLayer(layer);
            engine.BringToFront(layer);
        }
    }

    int components;
    bool failLoad = false;
    int updates = 0;
    int loads = 0;
    float scale = 1.0f;
    LumetraC::BlendModes blendMode = LumetraC::BlendModes::Normal;
    QPointF source;
    QPointF destination;
    double rotation = 0;
    double opacity = 1;
    double hue = 0;
    std::vector<std::shared_ptr<LumetraC::Layer>> lenses;
};

// Answers every chooser result with a new fake flare, or fails.
class FakeLensFlareSource final : public Editor::ILensFlareSource {
public:
    QCoro::Task<std::shared_ptr<Editor::ILensFlare>> FromChooserResultAsync(Resources::DetailArgsPtr result) override
    {
        ++calls;
        // Fails after counting the call but before making a flare, so made stays as it was;
        // failLoad instead lets the flare be made and fail later.
        if (failRead)
            throw std::runtime_error("Can't find file info.json");
        auto flare = std::make_shared<FakeLensFlare>(components);
        flare->failLoad = failLoad;
        made.push_back(flare);
        lastResult = std::move(result);
        co_return flare;
    }

    int components = 3;
    bool failRead = false;
    bool failLoad = false;
    int calls = 0;
    Resources::DetailArgsPtr lastResult;
    std::vector<std::shared_ptr<FakeLensFlare>> made;
};

} // namespace Quorbel::Testing
