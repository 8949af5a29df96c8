#pragma once

namespace Quorbel {

// The sizes of the tag list's rows for the width of its grid: rows are at
// most 881 wide; each row's photo strip holds as many squares as fit at
// about 91 pixels, 3 apart, under a 42 pixel title bar.
struct TagLayout {
    static constexpr double MaxItemWidth = 881;
    static constexpr double WideFrom = 893;
    static constexpr double ColumnWidth = 91;
    static constexpr double TitleHeight = 42;

    double ItemWidth = 0;
    double PageWidth = 0;
    int Columns = 0;
    double PhotoItemSize = 0;
    double PhotoGridViewHeight = 0;
    double ItemHeight = 0;

    // Zero sizes for a grid too narrow for one square.
    static TagLayout ForWidth(double gridWidth);
};

} // namespace Quorbel
