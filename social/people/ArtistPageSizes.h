#pragma once

namespace Quorbel {

// The layout of a list of artists from the page's width W: rows 881 wide at
// most, each with a row of photo cells of at least 100 (150 on rows wider
// than wideAbove).
// A page too narrow for one cell still gets one, as wide as the row allows.
struct ArtistPageSizes {
    double PageWidth = 0;
    double ItemWidth = 0;
    double minPhotoSize = 100;
    int Columns = 1;
    double PhotoItemSize = 0;
    double ItemHeight = 0;
    double PhotoGridViewHeight = 0;

    static ArtistPageSizes ForWidth(double w, double wideAbove = 650);
};

} // namespace Quorbel
