/*
 * Works out where the objects of a canvas lie, from the canvas down. Each child gets a slot from
 * its scroll view, its parent's grid or its own anchors, and placeChild joins that to the parent's
 * transform. layOutCanvases walks down through what is active, while placementOf climbs from one
 * object to its canvas, and both use the same steps so that they agree. Nothing is cached, so each
 * call sees the current state.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <tuple>

#include "platform/graphics.h"

namespace engine {
namespace ui {
namespace {

/// A rectangle within its parent's: the centre from the parent's centre, with y up.
struct Slot {
    Vec2 center, size;
};

// Without `before` the search finds nothing and all active children count. With it, the result is
// the child's index among the active ones.
int activeChildren(const Object& parent, const Object* before = nullptr) {
    const std::vector<Object*>& children = parent.children();
    return int(std::count_if(children.begin(), std::ranges::find(children, before), std::mem_fn(&Object::activeSelf)));
}

Vec2 sizeOf(const Object& object, Vec2 parentSize) {
    const UiRect* rect = object.get<UiRect>();
    // Anchors that lie apart stretch the object: from 0 to 1 in a parent 400 wide, a size of -20
    // gives 380.
    return rect ? (rect->anchorMax - rect->anchorMin) * parentSize + rect->size : parentSize;
}

float contentHeight(const Object& content, Vec2 viewport) {
    const GridLayout* grid = content.get<GridLayout>();
    if (!grid) return sizeOf(content, viewport).y;
    const int columns = std::max(grid->columns, 1);
    // Rounds up to whole rows: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
    return (activeChildren(content) + columns - 1) / columns * grid->cell.y;
}

const ScrollView* scrollerOf(const Object& content) {
    const Object* viewport = content.parent();
    const ScrollView* view = viewport ? viewport->getInParents<ScrollView>() : nullptr;
    // Only the object the view names as its content scrolls; its siblings are laid out in the
    // ordinary way.
    return view && view->content.get() == &content ? view : nullptr;
}

Slot scrolledSlot(const Object& content, const ScrollView& view, Vec2 viewport) {
    const float height = contentHeight(content, viewport);
    // Position 1 shows the top and 0 the bottom. Content of 300 in a viewport of 100 has its
    // centre at -100 for 1, which makes the top edges meet, and at 100 for 0. Shorter content
    // stays at the top.
    const float scrolled = std::max(height - viewport.y, 0.0f) * (1 - std::clamp(view.verticalPosition, 0.0f, 1.0f));
    return {{0, (viewport.y - height) / 2 + scrolled}, {viewport.x, height}};
}

Slot gridSlot(const Object& child, const GridLayout& grid, Vec2 parentSize) {
    // Hidden children take no cell, so those after them move up. The columns are centred: three
    // cells 100 wide have their centres at -100, 0 and 100.
    const int columns = std::max(grid.columns, 1), index = activeChildren(grid.object(), &child);
    const Vec2 center{(index % columns - (columns - 1) / 2.0f) * grid.cell.x,
                      parentSize.y / 2 - (index / columns + 0.5f) * grid.cell.y};
    return {center, sizeOf(child, grid.cell)};
}

Slot anchoredSlot(const Object& object, Vec2 parentSize) {
    constexpr Vec2 kMiddle{0.5f, 0.5f};
    Slot slot{{object.localPosition().x, object.localPosition().y}, sizeOf(object, parentSize)};
    if (const UiRect* rect = object.get<UiRect>()) {
        // The pivot is the point of the object that rests on the anchor. With both at 0, a parent
        // 200 wide and a size of 50, the centre is -100 + 25 = -75, so the left edges meet.
        const Vec2 anchor = rect->anchorMin + (rect->anchorMax - rect->anchorMin) * rect->pivot;
        slot.center = slot.center + (anchor - kMiddle) * parentSize + (kMiddle - rect->pivot) * slot.size;
    }
    return slot;
}

Placement placeCanvas(const Object& object) {
    const float scale = Canvas::scale();
    const Vec2 screen{float(screenWidth()), float(screenHeight())};
    // The canvas fills the screen in its own units and has its origin in the middle. Its own
    // position and parents play no part.
    return {&object, {{scale, 0}, {0, scale}, screen * 0.5f}, screen * (1 / scale), {}};
}

Placement placeChild(const Object& child, const Placement& parent) {
    const ScrollView* view = scrollerOf(child);
    const GridLayout* grid = parent.object->get<GridLayout>();
    const Slot slot = view   ? scrolledSlot(child, *view, parent.size)
                      : grid ? gridSlot(child, *grid, parent.size)
                             : anchoredSlot(child, parent.size);
    const Vec3 scale = child.localScale();
    // Slots and rotations have y up and the transform has y down, so both the angle and the
    // centre's y change sign.
    paint::Transform local = paint::Transform::about({}, {scale.x, scale.y}, -child.localEulerAngles().z);
    local.origin = {slot.center.x, -slot.center.y};
    // Scrolled content is clipped to the box of its viewport, and everything below inherits that
    // clip.
    return {&child, parent.toScreen * local, slot.size, view ? parent.onScreen(parent.area()) : parent.clip};
}

void layOut(const Placement& placement, std::vector<Placement>& placed) {
    placed.push_back(placement);
    // A parent comes before its children, so they are drawn over it. A nested canvas is left out
    // here because layOutCanvases starts it on its own.
    for (const Object* child : placement.object->children())
        if (child->activeSelf() && !child->get<Canvas>()) layOut(placeChild(*child, placement), placed);
}

}  // namespace

Rect Placement::onScreen(Rect local) const {
    const Vec2 center = toScreen.point(local.center());
    const Vec2 across = toScreen.x * local.width, down = toScreen.y * local.height;
    // The box grows around a turned rectangle: 100 by 50 turned by 90 degrees becomes 50 by 100.
    const Vec2 extent{std::fabs(across.x) + std::fabs(down.x), std::fabs(across.y) + std::fabs(down.y)};
    return {center.x - extent.x / 2, center.y - extent.y / 2, extent.x, extent.y};
}

Vec2 Placement::localDirection(Vec2 pixels) const {
    const Vec2 x = toScreen.x, y = toScreen.y;
    // Inverts the two axes of the transform. An object scaled to nothing has no inverse and gives
    // zero.
    const float determinant = x.x * y.y - x.y * y.x;
    if (determinant == 0) return {};
    return Vec2{pixels.x * y.y - pixels.y * y.x, pixels.y * x.x - pixels.x * x.y} * (1 / determinant);
}

bool Placement::covers(Vec2 point) const {
    // The box on screen is tested as well because a flattened object has no inverse:
    // localDirection would put any point at its centre.
    return (!clip || clip->contains(point)) && onScreen(area()).contains(point) &&
           area().contains(localDirection(point - toScreen.origin));
}

std::optional<Placement> placementOf(const Object& object) {
    if (object.get<Canvas>()) return placeCanvas(object);
    const std::optional<Placement> parent = object.parent() ? placementOf(*object.parent()) : std::nullopt;
    if (!parent) return std::nullopt;
    return placeChild(object, *parent);
}

std::vector<Placement> layOutCanvases() {
    std::vector<const Canvas*> canvases;
    forEachLive<Canvas>([&](const Canvas& canvas) { canvases.push_back(&canvas); });
    // Later canvases are drawn over earlier ones, so a higher order lies in front.
    std::ranges::sort(canvases, {}, [](const Canvas* canvas) { return std::tuple(canvas->order, canvas->age()); });
    std::vector<Placement> placed;
    for (const Canvas* canvas : canvases) layOut(placeCanvas(canvas->object()), placed);
    return placed;
}

Rect overlap(Rect a, Rect b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give an empty one, not a negative size.
    return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

}  // namespace ui

float Canvas::scale() {
    // The smaller ratio makes the whole reference size fit, and the other axis gets more units
    // than it asks for.
    return std::min(screenWidth() / kReferenceSize.x, screenHeight() / kReferenceSize.y);
}

void Canvas::onEnable() {
    static unsigned newest = 0;
    // Enabling a canvas again gives it a new, higher number.
    age_ = ++newest;
}

float ScrollView::overflow() const {
    const auto viewport = content && content->parent() ? ui::placementOf(*content->parent()) : std::nullopt;
    return viewport ? std::max(ui::contentHeight(*content, viewport->size) - viewport->size.y, 0.0f) : 0;
}

void ScrollView::onLateFrame() {
    UiRect* bar = thumb ? thumb->get<UiRect>() : nullptr;
    const auto view = ui::placementOf(object());
    if (!bar || !view || view->size.y <= 0) return;
    // With a view of 100 and an overflow of 300 the thumb takes a quarter of its track, from 0.75
    // to 1 when scrolled to the top. Without overflow it fills the track.
    const float shown = view->size.y / (view->size.y + overflow());
    bar->anchorMin.y = (1 - shown) * std::clamp(verticalPosition, 0.0f, 1.0f);
    bar->anchorMax.y = bar->anchorMin.y + shown;
}

Rect screenRect(const Object& object) {
    const auto placement = ui::placementOf(object);
    return placement ? placement->onScreen(placement->area()) : Rect{};
}

void centerOn(Object& object, const Object& target, Vec2 offset) {
    const auto parent = object.parent() ? ui::placementOf(*object.parent()) : std::nullopt;
    if (!parent) return;
    const Vec2 way = parent->localDirection(screenRect(target).center() - screenRect(object).center());
    // The way is measured in the parent's units with y down, while local positions have y up,
    // hence the minus. A grid child or scrolled content does not move, since its slot ignores the
    // local position.
    object.setLocalPosition(object.localPosition() + Vec3{way.x + offset.x, offset.y - way.y, 0});
}

}  // namespace engine
