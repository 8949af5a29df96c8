#pragma once

#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <cstdint>
#include <optional>

namespace LumetraC {

// Where a texture is drawn on the surface, in surface pixels.
//
// The texture is stretched to Width × Height (its own pixel size while those
// are unset), flipped, skewed and rotated about the rotation origin (its
// centre unless set), tilted in 3-D about its centre (RotationX about the
// horizontal axis, RotationY about the vertical one, seen from a camera Depth
// pixels away), and moved so that its top-left corner, or with
// IsCenterTranslation its centre, lands on (TranslationX, TranslationY).
// SetMatrix replaces all of that by an explicit projective mapping from
// texture pixels to surface pixels. Angles are degrees, clockwise on screen.
class Matrix {
public:
    Matrix() = default;
    virtual ~Matrix() = default;
    Matrix(const Matrix&) = default;
    Matrix& operator=(const Matrix&) = default;

    float Width() const;
    void SetWidth(float width);
    float Height() const;
    void SetHeight(float height);
    float TranslationX() const { return m_translationX; }
    void SetTranslationX(float x);
    float TranslationY() const { return m_translationY; }
    void SetTranslationY(float y);
    bool IsCenterTranslation() const { return m_isCenterTranslation; }
    void SetIsCenterTranslation(bool center);
    float Rotation() const { return m_rotation; }
    void SetRotation(float degrees);
    float RotationX() const { return m_rotationX; }
    void SetRotationX(float degrees);
    float RotationY() const { return m_rotationY; }
    void SetRotationY(float degrees);
    float SkewX() const { return m_skewX; }
    void SetSkewX(float degrees);
    float SkewY() const { return m_skewY; }
    void SetSkewY(float degrees);
    float Depth() const { return m_depth; }
    void SetDepth(float depth);
    // 0 (invisible) to 1; values outside are clamped.
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    // Each call mirrors the texture once more.
    void FlipHorizontal();
    void FlipVertical();
    bool IsFlippedHorizontally() const { return m_flipHorizontal; }
    bool IsFlippedVertically() const { return m_flipVertical; }
    // The pivot of Rotation, relative to the top-left corner of the
    // Width × Height box.
    void SetRotationOriginPoint(QPointF origin);

    // The projective mapping (row-vector convention: x' = (x·m11 + y·m21 +
    // m41) / w, y' = (x·m12 + y·m22 + m42) / w, w = x·m14 + y·m24 + 1) of
    // texture pixels onto the surface. Once set it places the texture.
    // A singular or non-finite matrix is refused: false, nothing changes.
    bool SetMatrix(float m11, float m12, float m14, float m21, float m22, float m24, float m41, float m42);
    bool HasExplicitMatrix() const { return m_explicit.has_value(); }

    // Texture pixels to surface pixels for a texture of the given size;
    // nothing when the placement is empty or degenerate (zero size, a tilt
    // that turns the texture edge-on).
    std::optional<QTransform> TextureToSurface(QSizeF textureSize) const;

    // Bumps with every change of the placement.
    std::uint64_t MatrixRevision() const { return m_revision; }

protected:
    // Width and Height while they are unset.
    virtual QSizeF DefaultSize() const { return {}; }
    void MatrixChanged() { ++m_revision; }

private:
    bool SetFloat(float& field, float value);
    void SetOptional(std::optional<float>& field, float value);

    std::optional<float> m_width;
    std::optional<float> m_height;
    float m_translationX = 0;
    float m_translationY = 0;
    bool m_isCenterTranslation = false;
    float m_rotation = 0;
    float m_rotationX = 0;
    float m_rotationY = 0;
    float m_skewX = 0;
    float m_skewY = 0;
    float m_depth = 1000;
    float m_alpha = 1;
    bool m_flipHorizontal = false;
    bool m_flipVertical = false;
    std::optional<QPointF> m_rotationOrigin;
    std::optional<QTransform> m_explicit;
    std::uint64_t m_revision = 1;
};

} // namespace LumetraC
