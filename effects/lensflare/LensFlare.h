#pragma once

#include "resources/LensFlareDetailData.h"
#include "resources/SvgParser.h"
#include "editor/sprites/ILensFlare.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Editor::Effects {

// One lens flare: a layer per component of its definition, each placed on
// the axis from sourcePoint to destiantionPoint by its dist and pdist.
class LensFlare final : public ILensFlare {
public:
    // A flare of the definition and its extracted component files.
    explicit LensFlare(const Resources::LensFlareDetailData& Data);
    // A flare of a folder of files: no definition, nothing to load.
    explicit LensFlare(const QString& folderPath);
    ~LensFlare() override;
    LensFlare(const LensFlare&) = delete;
    LensFlare& operator=(const LensFlare&) = delete;

    float Scale() const override { return scale; }
    void set_Scale(float value) override;
    LumetraC::BlendModes BlendMode() const override { return blendMode; }
    void set_BlendMode(LumetraC::BlendModes value) override;
    QPointF SourcePoint() const override { return sourcePoint; }
    void set_SourcePoint(QPointF value) override;
    QPointF DestiantionPoint() const override { return destiantionPoint; }
    void set_DestiantionPoint(QPointF value) override;
    double Rotation() const override { return rotation; }
    void set_Rotation(double value) override;
    double Opacity() const override { return opacity; }
    void set_Opacity(double value) override;
    double Hue() const override { return hue; }
    void set_Hue(double value) override;

    double FlaresCount() const override { return flaresCount; }
    const std::vector<std::shared_ptr<LumetraC::Layer>>& Lenses() const override { return lenses; }
    const QString& FolderPath() const { return folderPath; }
    const Resources::LensFlareDetailData& FlareData() const { return flareData; }

    void Update() override;
    QCoro::Task<void> Load(std::shared_ptr<LumetraC::DrawingContext> context) override;
    bool ContainsTouch(double x, double y) const override;
    QPointF SingleLensFlareCenter() const override;
    void BringToFront(LumetraC::DrawEngine& engine) override;

    // The widest (tallest) layer; 0 without layers.
    double GetLensFlareUnionWidth() const;
    double GetLensFlareUnionHeight() const;

    // The texture size of a vector component of that drawing size: fitted
    // into 300 × 300, keeping its aspect ratio.
    static QSizeF VectorTextureSize(QSizeF drawing);

private:
    void setFlareLayerParams(std::size_t i);

    float scale = 1.0f;
    LumetraC::BlendModes blendMode = LumetraC::BlendModes::Normal;
    QPointF sourcePoint;
    QPointF destiantionPoint;
    double rotation = 0;
    Resources::LensFlareDetailData flareData;
    Lumetra::SvgParser svgParser;
    // Missing for a flare made from a folder path.
    std::optional<QList<IO::WFile>> addedClipart;
    std::vector<std::shared_ptr<LumetraC::Layer>> lenses;
    // The wrappers of the layers' textures, which answer the engine when it
    // asks for pixels again.
    std::vector<std::unique_ptr<Lumetra::UImage>> textures;
    double opacity = 1.0;
    double hue = 0;
    QString folderPath;
    double flaresCount = 0;
};

} // namespace Quorbel::Editor::Effects
