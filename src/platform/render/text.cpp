#include "platform/render/text.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/render/batch.h"
#include "platform/render/fonts.h"
#include "platform/render/glyph_atlas.h"

namespace engine::render {
namespace {

/// Wrapped text breaks differently at each size, so it shrinks by trial.
constexpr float kShrinkStep = 0.95f;
constexpr int kMostShrinkSteps = 40;
/// Of the field's reach; beyond it there is no room left to smooth the edge.
constexpr float kWidestOutline = 0.85f;
/// In ems, beyond the outline: as far as the smoothing of an edge reaches on text of five pixels an em or more.
constexpr float kSmoothing = 0.1f;
/// In pixels, beyond the outline, where the text's size on the screen is known: the smoothing reaches half a pixel
/// beyond the edge, and the rest is to spare for a slant across the quad.
constexpr float kSmoothingPixels = 1;

/// Both cut in from every side by `spare`, in the units of `place`: the rasteriser pays for every pixel of a glyph's
/// quad, inked or not.
std::pair<Rect, Rect> trimmed(Rect place, Rect texels, float spare) {
    const Vec2 texelSpare{spare * texels.width / place.width, spare * texels.height / place.height};
    return {{place.x + spare, place.y + spare, place.width - 2 * spare, place.height - 2 * spare},
            {texels.x + texelSpare.x, texels.y + texelSpare.y, texels.width - 2 * texelSpare.x,
             texels.height - 2 * texelSpare.y}};
}

}  // namespace

TextBlock::TextBlock(std::string_view text, const paint::TextStyle& style, Vec2 room)
    : style_(style), font_(fontOrDefault(style.font)), characters_(decodeUtf8(text)) {
    for (char32_t& character : characters_)
        if (character != '\n') character = font_.drawable(character);
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        const char32_t next = characters_[i + 1] == '\n' ? 0 : characters_[i + 1];
        advances_.push_back(characters_[i] == '\n' ? 0 : font_.advance(characters_[i], next));
    }

    for (int step = 0;; ++step) {
        breakLines(style_.wrap ? room.x / style_.size : INFINITY);
        const Vec2 size = extent().size;
        const float fit = std::min(room.x / size.x, room.y / size.y);
        if (!style_.shrinkToFit || !(fit > 0 && fit < 1) || step == kMostShrinkSteps) break;
        style_.size *= style_.wrap ? kShrinkStep : fit * 0.9999f;
    }
}

TextBlock::Line TextBlock::lineOf(std::size_t begin, std::size_t end) const {
    return {begin, end, std::accumulate(advances_.begin() + begin, advances_.begin() + end, 0.f)};
}

void TextBlock::breakLines(float widthInEms) {
    lines_.clear();
    std::size_t begin = 0, lastBlank = 0;
    float width = 0;
    const auto endLine = [&](std::size_t end, std::size_t next) {
        lines_.push_back(lineOf(begin, end));
        begin = next;
    };
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        width += advances_[i];
        if (characters_[i] == '\n') {
            endLine(i, i + 1);
        } else if (characters_[i] == ' ') {
            lastBlank = i;
            continue;
        } else if (width > widthInEms && lastBlank > begin) {
            endLine(lastBlank, lastBlank + 1);
        } else if (width > widthInEms && i > begin && !style_.shrinkToFit) {
            endLine(i, i);
        } else {
            continue;
        }
        width = lineOf(begin, i + 1).width;
    }
    endLine(characters_.size(), 0);
}

paint::TextExtent TextBlock::extent() const {
    const int count = static_cast<int>(lines_.size());
    const float width = std::ranges::max(lines_, {}, &Line::width).width;
    return {Vec2{width, 1 + (count - 1) * style_.lineSpacing} * style_.size, style_.size, count};
}

void TextBlock::draw(const Affine& plane, Rect area, Rgba8 color, float outline, float fewestPixels) const {
    const float size = style_.size;
    if (!(size > 0)) return;
    const int anchor = static_cast<int>(style_.anchor);
    const Vec2 alignment{anchor % 3 * 0.5f, anchor / 3 * 0.5f};
    const float reach = std::min(outline / size / kFieldReach, kWidestOutline);
    const float inkEdge = 0.5f - 0.5f * reach;
    // A glyph's field reaches kFieldReach beyond its ink, and its quad with it; its outline and their smoothing need
    // only so much of that: with the whole field a capital's ink covered about three times the pixels.
    const float smoothing =
        fewestPixels > 0 ? std::min(kSmoothing, kSmoothingPixels / (fewestPixels * size)) : kSmoothing;
    const float spare = std::max(kFieldReach * (1 - reach) - smoothing, 0.f) * size;
    const batch::Material material{batch::Fill::Glyph, atlasTexture()};

    // Capitals stand in the middle of their line, whatever the face says about its ascent.
    float baseline = area.y + (area.height - extent().size.y) * alignment.y + size * (1 + font_.capitalHeight) / 2;
    for (const Line& line : lines_) {
        float pen = area.x + (area.width - line.width * size) * alignment.x;
        for (std::size_t i = line.begin; i < line.end; pen += advances_[i++] * size) {
            const auto& [ink, texels] = glyphOf(font_, characters_[i]);
            if (ink.width == 0) continue;
            const auto [place, from] = trimmed(
                {pen + ink.x * size, baseline + ink.y * size, ink.width * size, ink.height * size}, texels, spare);
            batch::addRect(material, plane, place, from, color, inkEdge);
        }
        baseline += size * style_.lineSpacing;
    }
}

}  // namespace engine::render
