#pragma once

#include <string>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/painter.h"

namespace engine::render {

/// A text broken into lines at its final size.
class TextBlock {
public:
    TextBlock(std::string_view text, const paint::TextStyle& style, Vec2 room);

    paint::TextExtent extent() const;
    /// Anchored in `area` of the xy plane that `plane` places, where y points down, and grown by `outline` all round.
    /// `fewestPixels`, where known, is the fewest pixels that a unit of that plane spans in any direction anywhere
    /// the text lies: the larger the text stands, the less room round its ink its edge needs to be smoothed.
    void draw(const Affine& plane, Rect area, Rgba8 color, float outline = 0, float fewestPixels = 0) const;

private:
    struct Line {
        std::size_t begin, end;
        /// In ems.
        float width;
    };

    void breakLines(float widthInEms);
    Line lineOf(std::size_t begin, std::size_t end) const;

    paint::TextStyle style_;
    const Font& font_;
    std::u32string characters_;
    std::vector<float> advances_;
    std::vector<Line> lines_;
};

}  // namespace engine::render
