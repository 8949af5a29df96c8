#pragma once

#include <QByteArray>
#include <QImage>

class QIODevice;

namespace Tintora {

// The automatic adjustments of the auto-edit page: reads a picture, finds the
// brightness and contrast that expose it well, and renders the adjusted
// picture and an automatic colour splash of its dominant colour.
//
// The brightness and contrast it reports are the values of the colour
// brush's tone curve (LumetraC::ToneAdjustment) that make the adjusted
// picture, so the adjust page reproduces it from them. Brightness brings the
// median luma towards 0.46; contrast stretches a narrow range of tones (2nd
// to 98th percentile) towards 0.9. Both fade to 0 for a picture that is
// already close, so a well-exposed picture stays nearly as it is.
class AutoEditUtils {
public:
    AutoEditUtils() = default;

    // Takes the encoded picture from the stream (read to its end).
    void GetStream(QIODevice* imagestream);
    // Decodes the picture taken by GetStream (turned upright by its EXIF
    // orientation) and analyses it. Throws LumetraC::DrawingError when there
    // is no readable picture.
    void StreamToBitmap();

    // Fill `bitmap` in place with the adjusted picture at the bitmap's size
    // (the picture's own size for a null bitmap), keeping the bitmap's
    // 32-bit format (straight ARGB32 for others).
    void SaveAdjustedImage(QImage& bitmap) const;
    // The same with the colour splash: the dominant colour kept within 20°
    // of hue on either side, the rest grey.
    void SaveAutoEditedSplash(QImage& bitmap) const;

    // Contrast and brightness of the adjustment, -1..1 (0 when unchanged).
    double GetContrast() const { return m_contrast; }
    double GetBrightness() const { return m_brightness; }
    // The dominant hue, a fraction of a turn; negative when the picture has no colour.
    double DominantHue() const { return m_dominantHue; }

private:
    void Analyse();

    QByteArray m_encoded;
    QImage m_picture;
    double m_contrast = 0;
    double m_brightness = 0;
    double m_dominantHue = -1;
};

} // namespace Tintora
