#include "platform/render/painter.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/graphics.h"
#include "platform/render/batch.h"
#include "platform/render/frame.h"
#include "platform/render/panel.h"
#include "platform/render/sprites.h"
#include "platform/render/text.h"
#include "platform/render/window.h"

namespace engine {
namespace {

using namespace render;

/// Whole pixels, from the least corner to just beyond the greatest.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    bool meets(const PixelBox& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    PixelBox joined(const PixelBox& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    PixelBox within(const PixelBox& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
};

/// Where a clip lets the painter draw, rounded as the scissor rounds it.
PixelBox boxOf(std::optional<Rect> clip) {
    if (!clip) return {0, 0, screenWidth(), screenHeight()};
    const auto [x, y, width, height] = *clip;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
            static_cast<int>(std::lround(x + width)), static_cast<int>(std::lround(y + height))};
}

struct Painter {
    bool painting = false;
    Affine plane;
    std::optional<Rect> clip;
    /// Where the scissor keeps to as well as the clip, while a part of the picture is painted anew.
    std::optional<PixelBox> bound;
} painter;

Vec2 screenSize() {
    return {static_cast<float>(screenWidth()), static_cast<float>(screenHeight())};
}

void applyClip() {
    if (!painter.clip && !painter.bound) return glDisable(GL_SCISSOR_TEST);
    PixelBox box = boxOf(painter.clip);
    if (painter.bound) box = box.within(*painter.bound);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.left, screenHeight() - box.bottom, std::max(box.right - box.left, 0),
              std::max(box.bottom - box.top, 0));
}

Vec2 inPixels(Vec2 size) {
    return {std::fabs(size.x) * painter.plane.x.length(), std::fabs(size.y) * painter.plane.y.length()};
}

bool shows(Color color) {
    return painter.painting && color.a > 0;
}

void addImage(SpriteTexture texture, Rect area, Rect part, Color color) {
    if (texture.name == 0) return;
    batch::addRect({batch::Fill::Image, texture.name}, painter.plane, area,
                   {part.x, 1 - part.y, part.width, -part.height},
                   toBytes(premultiplied(color.withAlpha(color.a * texture.opacity))));
}

void useClip(std::optional<Rect> clip) {
    if (clip == painter.clip) return;
    batch::flush();
    painter.clip = clip;
    applyClip();
}

/// A layer that has been painted alike for this many frames in a row is kept, while one that changes more often is
/// painted anew each frame: making the picture again costs what painting its layers does.
constexpr int kStillFramesToKeep = 6;

/// The pixels that `boxes` cover, as rectangles that share none: bands of rows, each the same stretches of columns.
std::vector<PixelBox> disjointCover(const std::vector<PixelBox>& boxes) {
    std::vector<int> rows;
    for (const PixelBox& box : boxes) rows.insert(rows.end(), {box.top, box.bottom});
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<PixelBox> cover;
    /// The rectangles that the band before reached the bottom of.
    std::vector<std::size_t> open;
    for (std::size_t band = 0; band + 1 < rows.size(); ++band) {
        const int top = rows[band], bottom = rows[band + 1];
        std::vector<std::pair<int, int>> spans;
        for (const PixelBox& box : boxes)
            if (box.top <= top && box.bottom >= bottom) spans.emplace_back(box.left, box.right);
        std::ranges::sort(spans);
        std::vector<std::pair<int, int>> joined;
        for (const auto& span : spans)
            if (!joined.empty() && span.first <= joined.back().second)
                joined.back().second = std::max(joined.back().second, span.second);
            else
                joined.push_back(span);
        std::vector<std::size_t> reached;
        for (const auto& [left, right] : joined) {
            const auto above = std::ranges::find_if(open, [&, left = left, right = right](std::size_t i) {
                return cover[i].left == left && cover[i].right == right && cover[i].bottom == top;
            });
            if (above != open.end()) {
                cover[*above].bottom = bottom;
                reached.push_back(*above);
            } else {
                reached.push_back(cover.size());
                cover.push_back({left, top, right, bottom});
            }
        }
        open = std::move(reached);
    }
    return cover;
}

/// What one frame painted while keeping, in the order painted: each call of the batch, and the layers they make.
struct Painting {
    struct Added {
        batch::Material material;
        std::optional<Rect> clip;
        /// Where its points and indices end among the frame's.
        std::size_t pointsEnd = 0, indicesEnd = 0;
    };
    struct Layer {
        const void* key = nullptr;
        /// Where its calls end among the frame's.
        std::size_t addedEnd = 0;
        PixelBox box;
        /// Frames in a row, up to this one, in which it was painted as in the frame before.
        int stillFrames = 0;
    };

    std::vector<batch::Point> points;
    std::vector<std::uint32_t> indices;
    std::vector<Added> added;
    std::vector<Layer> layers;

    void clear() {
        points.clear();
        indices.clear();
        added.clear();
        layers.clear();
    }
    std::size_t addedBegin(std::size_t layer) const { return layer == 0 ? 0 : layers[layer - 1].addedEnd; }
    std::size_t pointsBegin(std::size_t call) const { return call == 0 ? 0 : added[call - 1].pointsEnd; }
    std::size_t indicesBegin(std::size_t call) const { return call == 0 ? 0 : added[call - 1].indicesEnd; }

    /// The same calls, to the bit, as `other`'s layer.
    bool isAlike(std::size_t layer, const Painting& other, std::size_t otherLayer) const {
        const std::size_t first = addedBegin(layer), end = layers[layer].addedEnd;
        const std::size_t otherFirst = other.addedBegin(otherLayer);
        if (end - first != other.layers[otherLayer].addedEnd - otherFirst) return false;
        if (first == end) return true;
        for (std::size_t i = first, j = otherFirst; i < end; ++i, ++j) {
            const Added &mine = added[i], &theirs = other.added[j];
            if (mine.material != theirs.material || mine.clip != theirs.clip ||
                mine.pointsEnd - pointsBegin(i) != theirs.pointsEnd - other.pointsBegin(j) ||
                mine.indicesEnd - indicesBegin(i) != theirs.indicesEnd - other.indicesBegin(j))
                return false;
        }
        const auto same = [](const auto& a, std::size_t from, std::size_t to, const auto& b, std::size_t bFrom) {
            return std::memcmp(a.data() + from, b.data() + bFrom, (to - from) * sizeof(a[0])) == 0;
        };
        return same(points, pointsBegin(first), added[end - 1].pointsEnd, other.points,
                    other.pointsBegin(otherFirst)) &&
               same(indices, indicesBegin(first), added[end - 1].indicesEnd, other.indices,
                    other.indicesBegin(otherFirst));
    }

    void paint(std::size_t layer) const {
        for (std::size_t i = addedBegin(layer); i < layers[layer].addedEnd; ++i) {
            useClip(added[i].clip);
            const std::size_t from = pointsBegin(i), fromIndex = indicesBegin(i);
            batch::addTriangles(added[i].material, std::span(points).subspan(from, added[i].pointsEnd - from),
                                std::span(indices).subspan(fromIndex, added[i].indicesEnd - fromIndex));
        }
    }
};

struct Keeping {
    bool isOn = false;
    std::optional<Rect> clipAtStart;
    Painting now, before;
    /// Premultiplied, of the screen's size, and clear where none of its layers painted.
    GlObject picture, framebuffer;
    int width = 0, height = 0;
    /// A layer that the picture holds, as it was painted on the frame `paintedOn`, when textures had changed
    /// `texturesThen` times.
    struct Pictured {
        const void* key = nullptr;
        PixelBox box;
        long paintedOn = 0;
        unsigned texturesThen = 0;
    };
    /// In the order painted.
    std::vector<Pictured> pictured;
    long frames = 0;
    std::vector<PixelBox> cover;
};

Keeping& keeping = *new Keeping;

void record(batch::Material material, std::span<const batch::Point> points, std::span<const std::uint32_t> indices) {
    Painting& now = keeping.now;
    if (now.layers.empty()) now.layers.push_back({});
    now.points.insert(now.points.end(), points.begin(), points.end());
    now.indices.insert(now.indices.end(), indices.begin(), indices.end());
    now.added.push_back({material, painter.clip, now.points.size(), now.indices.size()});
    Painting::Layer& layer = now.layers.back();
    layer.addedEnd = now.added.size();
    if (points.empty()) return;
    Vec2 least{INFINITY, INFINITY}, most{-INFINITY, -INFINITY};
    for (const batch::Point& point : points) {
        least = {std::min(least.x, point.position.x), std::min(least.y, point.position.y)};
        most = {std::max(most.x, point.position.x), std::max(most.y, point.position.y)};
    }
    const PixelBox box{static_cast<int>(std::floor(least.x)), static_cast<int>(std::floor(least.y)),
                       static_cast<int>(std::ceil(most.x)), static_cast<int>(std::ceil(most.y))};
    const PixelBox shown = box.within(boxOf(painter.clip)).within(boxOf(std::nullopt));
    if (!shown.isEmpty()) layer.box = layer.box.joined(shown);
}

/// Whether the picture's target is of the screen's size. Until it is painted, what it holds does not count.
bool hasPictureTarget() {
    return keeping.picture && keeping.width == screenWidth() && keeping.height == screenHeight();
}

/// Makes the picture's target anew, and so clear, when the screen's size has changed, and leaves it bound.
void makePictureTarget() {
    const int width = screenWidth(), height = screenHeight();
    if (hasPictureTarget()) return;
    keeping.picture = {};
    keeping.picture = createTexture(width, height, GL_RGBA8);
    keeping.framebuffer = GlObject(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, keeping.framebuffer.name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, keeping.picture.name(), 0);
    keeping.width = width;
    keeping.height = height;
}

void bindPicture() {
    useClip(std::nullopt);
    batch::flush();
    makePictureTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, keeping.framebuffer.name());
    glViewport(0, 0, screenWidth(), screenHeight());
}

/// Clears what the scissor leaves of the bound target. A part is drawn over instead of cleared: a software driver's
/// first clear of a part took it 4 to 7 ms on the calling thread, in the frame after the picture was first painted.
void clearToNothing() {
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        batch::flush();
        glDisable(GL_BLEND);
        batch::addRect({}, {}, {0, 0, static_cast<float>(screenWidth()), static_cast<float>(screenHeight())}, {},
                       {0, 0, 0, 0});
        batch::flush();
        glEnable(GL_BLEND);
        return;
    }
    GLfloat clearColor[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
}

void boundPainting(std::optional<PixelBox> bound) {
    batch::flush();
    painter.bound = bound;
    applyClip();
}

/// Whether a texture that the layer draws has changed since then.
bool texturesChangedIn(std::size_t layer, unsigned then) {
    const Painting& now = keeping.now;
    for (std::size_t i = now.addedBegin(layer); i < now.layers[layer].addedEnd; ++i)
        if (lastChangeOf(now.added[i].material.texture) > then) return true;
    return false;
}

long areaOf(const PixelBox& box) {
    return box.isEmpty() ? 0 : static_cast<long>(box.right - box.left) * (box.bottom - box.top);
}

/// Boxes that meet, or lie so near each other that the box round both is at most twice as large as the two, joined
/// into one until none are: each part of the picture that is painted anew takes a call for each layer in it.
std::vector<PixelBox> fewParts(std::vector<PixelBox> boxes) {
    std::erase_if(boxes, [](const PixelBox& box) { return box.isEmpty(); });
    for (bool hasJoined = true; hasJoined;) {
        hasJoined = false;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = boxes.size(); j-- > i + 1;) {
                const PixelBox both = boxes[i].joined(boxes[j]);
                if (!boxes[i].meets(boxes[j]) && areaOf(both) > 2 * (areaOf(boxes[i]) + areaOf(boxes[j]))) continue;
                boxes[i] = both;
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                hasJoined = true;
            }
    }
    return boxes;
}

/// The picture is painted anew whole when more of the screen than this has changed in it.
constexpr float kMostRepaintedShare = 0.5f;
constexpr std::size_t kMostRepaintedParts = 24;

/// What the picture is to take of this frame's layers, worked out before anything is painted.
struct PictureUpdate {
    /// By this frame's layer, what the picture holds of it as it is now.
    std::vector<std::optional<Keeping::Pictured>> held;
    /// Parts cleared and painted anew with every kept layer that lies there.
    std::vector<PixelBox> repainted;
    /// Layers painted over the picture.
    std::vector<std::size_t> paintedOver;
    /// Cleared and painted anew whole.
    bool isAnew = false;

    bool changesPicture() const { return isAnew || !repainted.empty() || !paintedOver.empty(); }
};

/// How the picture comes to hold the layers kept now. Where a layer that it holds has changed or gone, or a texture
/// that it shows has, the picture is cleared and painted anew with every kept layer that lies there, and so is it
/// where a layer that comes to be kept lies under one that it holds; elsewhere such a layer is painted over it.
PictureUpdate planPicture(const std::vector<bool>& isKept) {
    const Painting& now = keeping.now;
    std::unordered_map<const void*, std::size_t> keptAt;
    for (std::size_t layer = 0; layer < now.layers.size(); ++layer)
        if (isKept[layer]) keptAt.emplace(now.layers[layer].key, layer);
    PictureUpdate update{.held = std::vector<std::optional<Keeping::Pictured>>(now.layers.size())};
    std::vector<std::optional<Keeping::Pictured>>& held = update.held;
    std::vector<PixelBox> changed;
    bool isInOrder = true;
    std::optional<std::size_t> lastHeld;
    for (const Keeping::Pictured& it : keeping.pictured) {
        const auto found = keptAt.find(it.key);
        if (found == keptAt.end() || held[found->second] ||
            now.layers[found->second].stillFrames < keeping.frames - it.paintedOn ||
            texturesChangedIn(found->second, it.texturesThen)) {
            changed.push_back(it.box);
            continue;
        }
        isInOrder = isInOrder && (!lastHeld || found->second > *lastHeld);
        lastHeld = found->second;
        held[found->second] = it;
    }
    std::vector<std::size_t>& paintedOver = update.paintedOver;
    for (std::size_t layer = 0; layer < now.layers.size(); ++layer) {
        if (!isKept[layer] || held[layer]) continue;
        const PixelBox& box = now.layers[layer].box;
        bool liesUnder = false;
        for (std::size_t above = layer + 1; above < now.layers.size() && !liesUnder; ++above)
            liesUnder = held[above] && held[above]->box.meets(box);
        if (liesUnder)
            changed.push_back(box);
        else
            paintedOver.push_back(layer);
    }
    // A layer painted over the picture must not be painted again where it is painted anew.
    for (bool hasGrown = true; hasGrown;) {
        hasGrown = false;
        std::erase_if(paintedOver, [&](std::size_t layer) {
            const PixelBox& box = now.layers[layer].box;
            if (std::ranges::none_of(changed, [&](const PixelBox& part) { return part.meets(box); })) return false;
            changed.push_back(box);
            hasGrown = true;
            return true;
        });
    }
    if (changed.empty() && paintedOver.empty()) return update;
    update.repainted = fewParts(std::move(changed));
    long area = 0;
    for (const PixelBox& part : update.repainted) area += areaOf(part);
    // A target made ahead holds nothing yet.
    update.isAnew = !isInOrder || keeping.pictured.empty() || !hasPictureTarget() ||
                    update.repainted.size() > kMostRepaintedParts ||
                    static_cast<float>(area) > kMostRepaintedShare * screenWidth() * screenHeight();
    if (update.isAnew) {
        update.repainted.clear();
        update.paintedOver.clear();
        std::ranges::fill(held, std::nullopt);
    }
    return update;
}

/// Paints the update into the picture, which then holds every layer kept now.
void paintIntoPicture(const PictureUpdate& update, const std::vector<bool>& isKept) {
    const Painting& now = keeping.now;
    bindPicture();
    if (update.isAnew) {
        clearToNothing();
        for (std::size_t layer = 0; layer < now.layers.size(); ++layer)
            if (isKept[layer]) now.paint(layer);
    } else {
        for (const PixelBox& part : update.repainted) {
            // The last layer painted left its clip, which must not narrow what is cleared.
            useClip(std::nullopt);
            boundPainting(part);
            clearToNothing();
            for (std::size_t layer = 0; layer < now.layers.size(); ++layer)
                if (isKept[layer] && now.layers[layer].box.meets(part)) now.paint(layer);
        }
        boundPainting(std::nullopt);
        for (const std::size_t layer : update.paintedOver) now.paint(layer);
    }
    useClip(std::nullopt);
    batch::flush();
    bindScreen();
    keeping.pictured.clear();
    std::vector<PixelBox> boxes;
    for (std::size_t layer = 0; layer < now.layers.size(); ++layer) {
        if (!isKept[layer]) continue;
        keeping.pictured.push_back(update.held[layer].value_or(
            Keeping::Pictured{now.layers[layer].key, now.layers[layer].box, keeping.frames, textureChanges()}));
        boxes.push_back(now.layers[layer].box);
    }
    keeping.cover = disjointCover(boxes);
}

/// What is left of `boxes` outside every one of `parts`.
std::vector<PixelBox> outside(std::vector<PixelBox> boxes, const std::vector<PixelBox>& parts) {
    for (const PixelBox& part : parts) {
        std::vector<PixelBox> left;
        for (const PixelBox& box : boxes) {
            if (!box.meets(part)) {
                left.push_back(box);
                continue;
            }
            // The rows above and below the part, then the columns beside it in its rows.
            const PixelBox pieces[] = {
                {box.left, box.top, box.right, part.top},
                {box.left, part.bottom, box.right, box.bottom},
                {box.left, std::max(box.top, part.top), part.left, std::min(box.bottom, part.bottom)},
                {part.right, std::max(box.top, part.top), box.right, std::min(box.bottom, part.bottom)}};
            for (const PixelBox& piece : pieces)
                if (!piece.isEmpty()) left.push_back(piece);
        }
        boxes = std::move(left);
    }
    return boxes;
}

/// The picture as it holds the kept layers, where `shown` lies.
void paintPicture(const std::vector<PixelBox>& shown) {
    useClip(std::nullopt);
    const batch::Material material{batch::Fill::Image, keeping.picture.name()};
    const float width = static_cast<float>(keeping.width), height = static_cast<float>(keeping.height);
    for (const PixelBox& box : shown) {
        const Rect area{static_cast<float>(box.left), static_cast<float>(box.top),
                        static_cast<float>(box.right - box.left), static_cast<float>(box.bottom - box.top)};
        // The picture's first row is the screen's bottom one.
        batch::addRect(material, {}, area,
                       {area.x / width, 1 - area.y / height, area.width / width, -area.height / height},
                       {255, 255, 255, 255});
    }
}

}  // namespace

void render::suspendPainting() {
    // A picture drawn meanwhile is drawn, not kept.
    batch::setRecorder(nullptr);
    batch::setMayReorder(false);
    glDisable(GL_SCISSOR_TEST);
}

void render::resumePainting() {
    if (!painter.painting) return;
    if (keeping.isOn) batch::setRecorder(&record);
    // The painter blends and tests no depth, whatever was drawn before it: a software driver compiles its shaders anew
    // for each other state that it meets, which held a frame that drew no scene after a picture's piece for 90 ms.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    bindScreen();
    batch::setProjection(pixelsToClip(screenSize()));
    batch::setMayReorder(true);
    applyClip();
}

void render::setPainting(bool painting) {
    suspendPainting();
    painter = {painting};
    resumePainting();
}

bool paint::isPainting() {
    return painter.painting;
}

void paint::setTransform(const Transform& transform) {
    const auto lifted = [](Vec2 v) { return Vec3{v.x, v.y, 0}; };
    painter.plane = {lifted(transform.x), lifted(transform.y), kForward, lifted(transform.origin)};
}

void paint::setClip(std::optional<Rect> clip) {
    if (!painter.painting || clip == painter.clip) return;
    // What is kept is clipped when it is painted.
    if (keeping.isOn) {
        painter.clip = clip;
        return;
    }
    useClip(clip);
}

void paint::beginKeeping() {
    if (!painter.painting || keeping.isOn || !drawsInSoftware()) return;
    keeping.isOn = true;
    keeping.clipAtStart = painter.clip;
    keeping.now.clear();
    batch::setRecorder(&record);
}

void paint::nextLayer(const void* key) {
    if (keeping.isOn) keeping.now.layers.push_back({key, keeping.now.added.size()});
}

void paint::endKeeping() {
    if (!std::exchange(keeping.isOn, false)) return;
    batch::setRecorder(nullptr);
    Painting &now = keeping.now, &before = keeping.before;
    // Nothing to keep, and nothing to forget of what was kept; only the clip asked for meanwhile to set.
    if (now.layers.empty()) return applyClip();
    std::unordered_map<const void*, std::size_t> earlier;
    for (std::size_t layer = 0; layer < before.layers.size(); ++layer) earlier.emplace(before.layers[layer].key, layer);
    for (std::size_t layer = 0; layer < now.layers.size(); ++layer) {
        const auto found = earlier.find(now.layers[layer].key);
        if (found != earlier.end() && now.isAlike(layer, before, found->second))
            now.layers[layer].stillFrames = before.layers[found->second].stillFrames + 1;
    }
    // A layer that has stood still is kept unless one painted before it, and painted anew, overlaps it.
    const bool mayKeep = drawsInSoftware() && !countsCoverage();
    std::vector<bool> isKept(now.layers.size());
    std::vector<PixelBox> painted;
    for (std::size_t layer = 0; mayKeep && layer < now.layers.size(); ++layer) {
        const Painting::Layer& it = now.layers[layer];
        if (it.box.isEmpty()) continue;
        isKept[layer] = it.stillFrames >= kStillFramesToKeep &&
                        std::ranges::none_of(painted, [&](const PixelBox& box) { return box.meets(it.box); });
        if (!isKept[layer]) painted.push_back(it.box);
    }
    const std::optional<Rect> clip = painter.clip;
    painter.clip = keeping.clipAtStart;
    applyClip();
    // Made a frame before it is first painted: a software driver takes 2 to 3 ms for the pages of one of the
    // screen's size, which the frame that paints every layer into it could ill spare. The first canvases of a process,
    // the title's at start-up, make it at once and clear it, in a frame that is long anyway: the title's sixth frame
    // spent 2 to 3 ms and 500 to 900 faults on it.
    const bool isFirstPainting = keeping.frames == 0;
    const bool isPictureDue =
        mayKeep && !hasPictureTarget() && (isFirstPainting || std::ranges::any_of(now.layers, [](const auto& it) {
                                               return !it.box.isEmpty() && it.stillFrames == kStillFramesToKeep - 1;
                                           }));
    if (isPictureDue) {
        batch::flush();
        makePictureTarget();
        if (isFirstPainting) {
            glDisable(GL_SCISSOR_TEST);
            clearToNothing();
        }
        bindScreen();
        applyClip();
    }
    // The picture is shown as it was, but for what changes in it, and takes this frame's layers after the screen's:
    // sampled in the frame that painted into it, it waited for the rasteriser to finish the whole scene drawn before
    // it, 3 to 9 ms of the ready state's frames as their HUD came to be kept, and 4 to 8 ms of the title's seventh
    // frame, which paints it from nothing, on a busy machine.
    const PictureUpdate update = planPicture(isKept);
    const bool showsPicture = !keeping.pictured.empty() && !update.isAnew;
    if (showsPicture) {
        paintPicture(outside(keeping.cover, update.repainted));
        for (const PixelBox& part : update.repainted) {
            boundPainting(part);
            for (std::size_t layer = 0; layer < now.layers.size(); ++layer)
                if (isKept[layer] && now.layers[layer].box.meets(part)) now.paint(layer);
        }
        if (!update.repainted.empty()) boundPainting(std::nullopt);
        for (const std::size_t layer : update.paintedOver) now.paint(layer);
    }
    for (std::size_t layer = 0; layer < now.layers.size(); ++layer)
        if (!showsPicture || !isKept[layer]) now.paint(layer);
    if (update.changesPicture()) paintIntoPicture(update, isKept);
    useClip(clip);
    std::swap(now, before);
    ++keeping.frames;
}

void paint::rect(Rect area, Color color) {
    if (shows(color)) batch::addRect({}, painter.plane, area, {}, toBytes(premultiplied(color)));
}

void paint::sprite(Rect area, const Sprite& sprite, Color color, Rect part) {
    if (!shows(color) || part.width == 0 || part.height == 0) return;
    addImage(textureOf(sprite, inPixels({area.width / part.width, area.height / part.height})), area, part, color);
}

void paint::slicedSprite(Rect area, const Sprite& sprite, float border, Color color) {
    if (!shows(color)) return;
    const Vec2 size = spriteSize(sprite);
    const SpriteTexture texture = textureOf(sprite, inPixels(size));
    const float edge = std::min({border, area.width / 2, area.height / 2});
    const Vec2 share{std::min(border / size.x, 0.5f), std::min(border / size.y, 0.5f)};
    const float xs[] = {area.x, area.x + edge, area.x + area.width - edge, area.x + area.width};
    const float ys[] = {area.y, area.y + edge, area.y + area.height - edge, area.y + area.height};
    const float us[] = {0, share.x, 1 - share.x, 1}, vs[] = {0, share.y, 1 - share.y, 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const float* across, const float* down) {
                return Rect{across[column], down[row], across[column + 1] - across[column], down[row + 1] - down[row]};
            };
            addImage(texture, cell(xs, ys), cell(us, vs), color);
        }
}

void paint::panel(Rect area, const Panel& look) {
    if (painter.painting && look.opacity > 0) addPanel(painter.plane, area, look);
}

void paint::text(Rect area, std::string_view text, const TextStyle& style) {
    if (!shows(style.color) || text.empty()) return;
    const TextBlock block(text, style, {area.width, area.height});
    const auto faded = [&](Color color) { return toBytes(premultiplied(color.withAlpha(color.a * style.color.a))); };
    if (style.shadowOffset != Vec2{}) {
        const Rect moved{area.x + style.shadowOffset.x, area.y + style.shadowOffset.y, area.width, area.height};
        block.draw(painter.plane, moved, faded(style.shadowColor), style.outline);
    }
    if (style.outline > 0) block.draw(painter.plane, area, faded(style.outlineColor), style.outline);
    block.draw(painter.plane, area, toBytes(premultiplied(style.color)));
}

paint::TextExtent paint::measureText(std::string_view text, const TextStyle& style, Vec2 room) {
    return TextBlock(text, style, room).extent();
}

}  // namespace engine
