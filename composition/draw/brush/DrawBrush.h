#pragma once

#include "composition/draw/brush/BrushParameters.h"
#include "composition/draw/brush/BrushType.h"

#include <QImage>
#include <QString>

#include <memory>

namespace LumetraC {
class XUImage;
}

namespace Quorbel::Draw::Brush {

// One brush of the drawing page's catalogue: its committed values, the values
// the brush chooser edits until they are confirmed or dropped, the stamp
// texture it paints with and its preview picture.
class DrawBrush {
public:
    // A brush without name or preview that lays plain dabs.
    DrawBrush();
    // A catalogue stamp brush; its preview is the packaged picture of that name.
    explicit DrawBrush(const QString& name);

    BrushParameters Parameters() const { return m_parameters; }
    void SetParameters(BrushParameters parameters) { m_parameters = std::move(parameters); }
    BrushParameters TempParameters() const { return m_tempParameters; }
    void SetTempParameters(BrushParameters parameters) { m_tempParameters = std::move(parameters); }

    // The edited values become the committed ones.
    void CommitTemp() { m_parameters = m_tempParameters; }
    // The edits are dropped.
    void LoadTempParams() { m_tempParameters = m_parameters; }

    BrushType Brush = BrushType::SimpleBrush;
    // The stamp the strokes lay, loaded by the brush chooser.
    std::shared_ptr<LumetraC::XUImage> TextureImage;
    // The chooser's preview; null for an unnamed brush or a missing file.
    QImage BrushImage;

    // The brush the drawing page paints with; it survives between visits.
    static inline std::shared_ptr<DrawBrush> CurrentDrawBrush;

    // The packaged preview of a brush, and its stamp: the first brush's
    // preview ("1ext") is a stroke, its stamp the picture "1".
    static QString PreviewAddress(const QString& name);
    static QString StampAddress(const QString& name);

private:
    BrushParameters m_parameters;
    BrushParameters m_tempParameters;
};

} // namespace Quorbel::Draw::Brush
