/*
 * Lays out a comic late in each frame. The pages are placed side by side from the x of their
 * object, and those too far from the middle are switched off. A balloon measures its text, sizes
 * the plate around it, and then turns the tail towards the speaker from the place and size just
 * found.
 */
#include "ui/comic.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/text_size.h"
#include "platform/ui.h"

using engine::Object;
using engine::Vec2;

namespace {

/// In pages. The slide never quite ends, so the page before must go a little early.
constexpr float kShownWithin = 0.98f;
constexpr float kNarrowingStep = 6;
constexpr float kTailWidth = 26, kTailInk = 3.5f, kShortestTail = 16, kLongestTail = 95;

/// Narrows the text for as long as that costs no further line, which evens the lines out.
Vec2 balancedSize(const engine::Text& text, float width) {
    Vec2 size = engine::naturalSize(text, width);
    while (size.x > 2 * kNarrowingStep) {
        const Vec2 narrower = engine::naturalSize(text, size.x - kNarrowingStep);
        // The second test ends the loop when the text cannot get narrower, which would otherwise
        // repeat forever.
        if (narrower.y > size.y || narrower.x >= size.x) break;
        size = narrower;
    }
    return size;
}

void place(Object* part, Vec2 center, Vec2 size, float degrees = 0) {
    engine::UiRect* rect = part ? part->get<engine::UiRect>() : nullptr;
    if (!rect) return;
    rect->size = size;
    part->setLocalPosition({center.x, center.y, 0});
    part->setLocalEulerAngles({0, 0, degrees});
}

}  // namespace

void ComicPages::onLateFrame() {
    if (!pages) return;
    const float screenWidth = static_cast<float>(engine::screenWidth()) / engine::Canvas::scale();
    // At x -18 the first page's offset is -1.5, so the second and third pages lie at -0.5 and 0.5
    // and both show.
    float offset = object().position().x / kComicPageWidth;
    for (Object* page : pages->children()) {
        page->setActive(std::fabs(offset) < kShownWithin);
        page->setLocalPosition({offset * screenWidth, 0, 0});
        ++offset;
    }
}

void SpeechBalloon::onLateFrame() {
    const engine::Text* words = object().find<engine::Text>("words");
    // The layout is redone only when the text changes; moving the speaker or the pin alone does
    // not trigger it.
    if (!words || words->text == fitted_) return;
    fitted_ = words->text;
    const Vec2 lines = balancedSize(*words, std::min(width, room.x - 2 * padding.x));
    const Vec2 size = lines + padding * 2;
    // The pin spreads over the space left: in a room 400 wide, a balloon 100 wide with pin 1 is
    // centred at 150, so its edge meets the room's at 200.
    const Vec2 center = (pin - Vec2{0.5f, 0.5f}) * (room - size);
    place(object().find("plate"), center, size);
    place(&words->object(), center, lines + Vec2{1, 1});
    aimTail(center, size);
}

void SpeechBalloon::aimTail(Vec2 center, Vec2 size) {
    // It grows from the point of the lettering's edge that is nearest the speaker, but not from a corner.
    const Vec2 half = size * 0.5f - padding, towards = speaker - center;
    // The tail leaves by the side only if the speaker is more than twice as far beyond the
    // lettering sideways as up or down: 120 against 40 does, 120 against 70 does not.
    const bool sideways = std::fabs(towards.x) - half.x > 2 * (std::fabs(towards.y) - half.y);
    const Vec2 reach = sideways ? Vec2{half.x, half.y * 0.4f} : Vec2{half.x * 0.6f, half.y};
    const Vec2 root = center + Vec2{std::clamp(towards.x, -reach.x, reach.x), std::clamp(towards.y, -reach.y, reach.y)};
    // At least 1, because the direction is divided by it.
    const float distance = std::max(std::hypot(speaker.x - root.x, speaker.y - root.y), 1.f);
    const Vec2 way = (speaker - root) * (1 / distance);
    const float hidden = sideways ? padding.x : padding.y;
    // The root lies inside the plate, so the padding is added to the length that shows. At
    // distance 100, with clearance 10 and padding 14, 76 shows and the tail is 90 long.
    const float length = hidden + std::clamp(distance - clearance - hidden, kShortestTail, kLongestTail);
    const float degrees = std::atan2(way.y, way.x) * engine::kRadToDeg;
    // The length grows in the same proportion as the width, from 26 to 33, so the ink is the same
    // shape, enlarged from the same root.
    const float inked = length * (1 + 2 * kTailInk / kTailWidth);
    place(object().find("tail"), root + way * (length / 2), {length, kTailWidth}, degrees);
    place(object().find("tailink"), root + way * (inked / 2), {inked, kTailWidth + 2 * kTailInk}, degrees);
}
