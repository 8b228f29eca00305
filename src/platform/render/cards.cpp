#include "platform/render/cards.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/frame_probe.h"
#include "platform/graphics.h"
#include "platform/render/card_triangles.h"
#include "platform/render/mesh.h"

namespace engine::render {

/// Pictures go in rows from the bottom up, each row as high as its highest.
struct Shelf {
    int x = 0, y = 0, height = 0;
};

struct CardPage {
    /// The depth is a texture on a page of pictures that keep it.
    GlObject texture, depth, framebuffer;
    Shelf free;
    /// In texels, and whether the depth is a texture that is read.
    int side = 0;
    bool keepsDepth = false;
    /// The frame in which it was last drawn into, and whether it has been copied since.
    long drawnFrame = 0;
    bool isCopied = true;
};

namespace {

/// A larger page takes a software driver more than a frame's time to make and first clear.
constexpr int kPageSide = 1024;
/// Of the view's, so that a card drawn a little larger or at the finer quality is still sharp.
constexpr float kDetail = 1.5f;
/// The least that cards too many for a page are drawn with.
constexpr float kLeastDetail = 1.f / 256;
constexpr int kMostSide = 192;
/// Pictures are drawn again for a view whose pixels are this much finer.
constexpr float kMostSharper = 1.5f;
/// Round every picture, cleared with it: the texels beside an edge are read with it.
constexpr int kBorder = 1;
/// A card whose corners come nearer the eye than this gets no picture.
constexpr float kNearest = 1;

/// Counts the frames, for pages drawn into in an earlier one.
long pagesFrame = 0;

/// Every page that still holds pictures, in the order made.
std::vector<std::weak_ptr<CardPage>>& allPages() {
    static auto& pages = *new std::vector<std::weak_ptr<CardPage>>;
    return pages;
}

/// The latest page, on which new pictures go while they fit.
std::weak_ptr<CardPage>& latestPage() {
    static auto& page = *new std::weak_ptr<CardPage>;
    return page;
}

}  // namespace

GlObject createDepthTexture(int width, int height) {
    GlObject texture = createTexture(width, height, GL_DEPTH_COMPONENT24);
    // A depth is compared, never blended with its neighbours'.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

namespace {

/// The latest page of pictures that keep their depth.
std::weak_ptr<CardPage>& latestDepthPage() {
    static auto& page = *new std::weak_ptr<CardPage>;
    return page;
}

std::shared_ptr<CardPage> newPage(bool keepsDepth = false, int side = kPageSide) {
    probe::tally("pages");
    auto page = std::make_shared<CardPage>();
    page->side = side;
    page->keepsDepth = keepsDepth;
    allPages().push_back(page);
    page->texture = createTexture(side, side, GL_RGBA8);
    page->framebuffer = GlObject(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, page->framebuffer.name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page->texture.name(), 0);
    if (keepsDepth) {
        page->depth = createDepthTexture(side, side);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, page->depth.name(), 0);
        return page;
    }
    page->depth = GlObject(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, page->depth.name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, side, side);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, page->depth.name());
    return page;
}

struct Slot {
    int x, y;
};

/// Where pictures of these sizes, with their borders, go on a page with this room free, in turn; none if they do not
/// all fit. Takes their room.
std::optional<std::vector<Slot>> placeOn(Shelf& free, std::span<const std::array<int, 2>> sizes) {
    std::vector<Slot> slots;
    Shelf shelf = free;
    for (const auto [width, height] : sizes) {
        const int wide = width + 2 * kBorder, high = height + 2 * kBorder;
        if (shelf.x + wide > kPageSide) shelf = {.y = shelf.y + shelf.height};
        if (shelf.y + high > kPageSide) return std::nullopt;
        slots.push_back({shelf.x, shelf.y});
        shelf.x += wide;
        shelf.height = std::max(shelf.height, high);
    }
    free = shelf;
    return slots;
}

/// How a card looks from the eye: its turn, and the tangents of half its width and height.
struct Sight {
    Quat rotation;
    Vec2 spread;
    float distance;
    /// Where the corners of the parts are seen, as tangents.
    std::vector<Vec2> slopes;
};

/// The corners of a part's box, or of a tapered part's wider end and its narrower one, in the model's space.
std::array<Vec3, 8> cornersOf(const Part& part) {
    std::array<Vec3, 8> corners;
    for (int corner = 0; corner < 8; ++corner) {
        const float top = corner & 2 ? 1.f : -1.f;
        const float width = top > 0 ? part.taper : 1.f;
        const Vec3 offset{(corner & 1 ? 0.5f : -0.5f) * width, top * 0.5f, (corner & 4 ? 0.5f : -0.5f) * width};
        corners[corner] = part.placement.point(abs(part.size) * offset);
    }
    return corners;
}

/// Seen from the eye, looking at the middle of what the parts cover.
std::optional<Sight> sightOf(const CardParts& card, const Affine& toWorld, const View& view) {
    std::vector<Vec3> points;
    for (const Part* part : card.parts)
        for (const Vec3 corner : cornersOf(*part)) points.push_back(toWorld.point(corner));
    Vec3 toMiddle = toWorld.point(card.bounds.center) - view.eye;
    Sight sight;
    // Once to find what they cover, and once more looking at its middle.
    for (int round = 0; round < 2; ++round) {
        sight = {Quat::lookingAlong(toMiddle.normalized(), view.rotation * kUp), {}, toMiddle.length(), {}};
        const Quat fromWorld = sight.rotation.inverse();
        Vec2 least{INFINITY, INFINITY}, most{-INFINITY, -INFINITY};
        for (const Vec3 point : points) {
            const Vec3 seen = fromWorld * (point - view.eye);
            if (seen.z < kNearest) return std::nullopt;
            const Vec2 slope{seen.x / seen.z, seen.y / seen.z};
            sight.slopes.push_back(slope);
            least = {std::min(least.x, slope.x), std::min(least.y, slope.y)};
            most = {std::max(most.x, slope.x), std::max(most.y, slope.y)};
            sight.spread = {std::max(sight.spread.x, std::fabs(slope.x)), std::max(sight.spread.y, std::fabs(slope.y))};
        }
        const Vec2 middle = (least + most) * 0.5f;
        toMiddle = sight.rotation * Vec3{middle.x, middle.y, 1} * sight.distance;
    }
    // Parts of no width or height show nothing, and a picture of them would have no square to map onto.
    const bool isSeen = sight.spread.x > 0 && sight.spread.y > 0 && std::isfinite(sight.spread.x + sight.spread.y);
    return isSeen ? std::optional(sight) : std::nullopt;
}

/// Of each card's picture, with `detail` texels across each of the view's pixels; none for a card that gets none.
std::vector<std::array<int, 2>> sizesOf(std::span<const std::optional<Sight>> sights, float pixel, float detail) {
    const auto side = [&](float spread) {
        return static_cast<int>(std::clamp(std::ceil(2 * spread / pixel * detail), 1.f, static_cast<float>(kMostSide)));
    };
    std::vector<std::array<int, 2>> sizes;
    for (const std::optional<Sight>& sight : sights)
        sizes.push_back(sight ? std::array{side(sight->spread.x), side(sight->spread.y)} : std::array{0, 0});
    return sizes;
}

float turn(Vec2 from, Vec2 to, Vec2 next) {
    const Vec2 a = to - from, b = next - from;
    return a.x * b.y - a.y * b.x;
}

/// Round the points, counterclockwise.
std::vector<Vec2> hullOf(std::vector<Vec2> points) {
    std::ranges::sort(points, [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<Vec2> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const Vec2 point : points) {
            while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), point) <= 0) hull.pop_back();
            hull.push_back(point);
        }
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

/// In the card's square, a texel or so wider than the parts, so that their edges are where the picture puts them.
std::vector<Vec2> outlineOf(const Sight& sight, int width, int height) {
    constexpr float kMargin = 1.5f;
    std::vector<Vec2> square;
    for (const Vec2 slope : sight.slopes)
        square.push_back({slope.x / sight.spread.x / 2, slope.y / sight.spread.y / 2});
    std::vector<Vec2> outline = hullOf(std::move(square));
    Vec2 middle;
    for (const Vec2 corner : outline) middle = middle + corner * (1.f / outline.size());
    for (Vec2& corner : outline) {
        const Vec2 out = corner - middle;
        const float length = std::max(std::hypot(out.x * width, out.y * height), 1e-3f);
        corner = corner + out * (kMargin / length);
        corner = {std::clamp(corner.x, -0.5f, 0.5f), std::clamp(corner.y, -0.5f, 0.5f)};
    }
    return outline;
}

/// Draws into a page while it lasts, and leaves the target that was bound as it was.
class OnPage {
public:
    explicit OnPage(CardPage& page) {
        // A still scene that shows the page's pictures is drawn again. Its depth, where kept, changes with it.
        noteTextureChange(page.texture.name());
        page.drawnFrame = pagesFrame;
        page.isCopied = false;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glGetIntegerv(GL_SCISSOR_BOX, scissor_);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor_);
        glBindFramebuffer(GL_FRAMEBUFFER, page.framebuffer.name());
        glEnable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 0);
    }
    OnPage(const OnPage&) = delete;
    OnPage& operator=(const OnPage&) = delete;
    ~OnPage() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
        if (!wasScissored_) glDisable(GL_SCISSOR_TEST);
        if (!wasDepthTested_) glDisable(GL_DEPTH_TEST);
        if (wasBlending_) glEnable(GL_BLEND);
        glDepthMask(depthMask_);
        glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
    }

private:
    GLint framebuffer_ = 0, viewport_[4] = {}, scissor_[4] = {};
    bool wasScissored_ = glIsEnabled(GL_SCISSOR_TEST), wasDepthTested_ = glIsEnabled(GL_DEPTH_TEST);
    bool wasBlending_ = glIsEnabled(GL_BLEND);
    GLboolean depthMask_ = GL_TRUE;
    GLfloat clearColor_[4] = {};
};

/// Clears the slot and sets the view that draws its picture, as the eye sees it, into it.
View viewInSlot(const Sight& sight, Vec3 eye, Slot slot, int width, int height, const Lighting& lighting) {
    glScissor(slot.x, slot.y, width + 2 * kBorder, height + 2 * kBorder);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(slot.x + kBorder, slot.y + kBorder, width, height);
    const View seen{.eye = eye,
                    .rotation = sight.rotation,
                    .fromWorld = Affine::of(sight.rotation.inverse() * -eye, sight.rotation.inverse(), kOne),
                    .spread = sight.spread,
                    .pixels = {static_cast<float>(width), static_cast<float>(height)}};
    setMeshView(seen, lighting);
    return seen;
}

/// The card stands square to the eye through the middle of the parts, as high and as wide as they are seen.
Affine planeOf(const Sight& sight, Vec3 eye) {
    const Vec3 across = sight.rotation * kRight, up = sight.rotation * kUp, along = sight.rotation * kForward;
    return {across * (2 * sight.spread.x * sight.distance), up * (2 * sight.spread.y * sight.distance), along,
            eye + along * sight.distance};
}

Rect texelsOf(Slot slot, int width, int height) {
    return {static_cast<float>(slot.x + kBorder) / kPageSide, static_cast<float>(slot.y + kBorder) / kPageSide,
            static_cast<float>(width) / kPageSide, static_cast<float>(height) / kPageSide};
}

}  // namespace

/// How wide a pixel of the view is, at a distance of 1.
float pixelOf(const View& view) {
    return 2 * view.spread.y / view.pixels.y;
}

namespace {

/// The textures of the pages copied in the frame before.
std::vector<GlObject>& replaced() {
    static auto& textures = *new std::vector<GlObject>;
    return textures;
}

void attach(GLenum target, GLuint color, GLuint depth) {
    glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (depth) glFramebufferTexture2D(target, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
}

/// Puts the page's pictures, and their depth where kept, in textures that nothing has drawn into but this copy.
void copyPage(CardPage& page) {
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const bool wasScissored = glIsEnabled(GL_SCISSOR_TEST);
    GlObject texture = createTexture(page.side, page.side, GL_RGBA8);
    GlObject depth = page.keepsDepth ? createDepthTexture(page.side, page.side) : GlObject();
    const GlObject from(GlObject::Kind::Framebuffer), to(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.name());
    attach(GL_READ_FRAMEBUFFER, page.texture.name(), page.keepsDepth ? page.depth.name() : 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.name());
    attach(GL_DRAW_FRAMEBUFFER, texture.name(), depth.name());
    glDisable(GL_SCISSOR_TEST);
    // Only the rows that hold pictures: nothing reads the rest.
    const int rows = std::min(page.free.y + page.free.height, page.side);
    glBlitFramebuffer(0, 0, page.side, rows, 0, 0, page.side, rows,
                      page.keepsDepth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (wasScissored) glEnable(GL_SCISSOR_TEST);
    // The frame's list was gathered with the old ones.
    replaced().push_back(std::exchange(page.texture, std::move(texture)));
    if (page.keepsDepth) replaced().push_back(std::exchange(page.depth, std::move(depth)));
    // A page with room keeps drawing new pictures, now into the copy.
    if (page.framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, page.framebuffer.name());
        attach(GL_FRAMEBUFFER, page.texture.name(), page.keepsDepth ? page.depth.name() : 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    page.isCopied = true;
}

}  // namespace

void warmUpPages() {
    // No power of two, as no target's side is. A clear of the whole is another kind.
    constexpr int kSide = 5;
    for (const bool keepsDepth : {false, true}) {
        const std::shared_ptr<CardPage> page = newPage(keepsDepth, kSide);
        {
            const OnPage on(*page);
            glScissor(1, 1, kSide - 2, kSide - 2);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        // And the copy of each kind of page, with and without its depth.
        page->free = {.height = kSide};
        copyPage(*page);
    }
}

void copySettledPage() {
    const long frame = pagesFrame++;
    replaced().clear();
    std::erase_if(allPages(), [](const std::weak_ptr<CardPage>& page) { return page.expired(); });
    for (const std::weak_ptr<CardPage>& held : allPages()) {
        const std::shared_ptr<CardPage> page = held.lock();
        if (page->texture && !page->isCopied && page->drawnFrame != frame) return copyPage(*page);
    }
}

CardSheet::operator bool() const {
    return page && page->texture;
}

bool CardSheet::serves(const View& view) const {
    return *this && pixelOf(view) * kMostSharper >= pixel;
}

GLuint CardSheet::texture() const {
    return page->texture.name();
}

CardSheet drawCards(std::span<const CardParts> cards, const Affine& toWorld, const View& view,
                    const Lighting& lighting) {
    const float pixel = pixelOf(view);
    std::vector<std::optional<Sight>> sights;
    for (const CardParts& card : cards) sights.push_back(sightOf(card, toWorld, view));
    std::vector<std::array<int, 2>> sizes = sizesOf(sights, pixel, kDetail);
    // Cards too many for a page at that detail have pictures with less, rather than none.
    float detail = kDetail;
    for (Shelf empty; !placeOn(empty, sizes) && detail > kLeastDetail; empty = {}) {
        detail /= 2;
        sizes = sizesOf(sights, pixel, detail);
    }
    std::shared_ptr<CardPage> page = latestPage().lock();
    std::optional<std::vector<Slot>> slots;
    if (page && page->texture) slots = placeOn(page->free, sizes);
    if (!slots) {
        // A full page keeps only its pictures.
        if (page) {
            page->depth = GlObject();
            page->framebuffer = GlObject();
        }
        page = newPage();
        latestPage() = page;
        slots = placeOn(page->free, sizes);
    }
    // More than a page holds goes without pictures.
    if (!slots) return {page, std::vector<CardSheet::Card>(cards.size()), pixel};

    const OnPage on(*page);
    CardSheet sheet{page, {}, pixel};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Slot slot = (*slots)[i];
        const auto [width, height] = sizes[i];
        if (!sights[i] || width == 0) {
            sheet.cards.push_back({});
            continue;
        }
        const Sight& sight = *sights[i];
        const View seen = viewInSlot(sight, view.eye, slot, width, height, lighting);
        const Mesh mesh(cards[i].parts, seen.pixelAt(sight.distance), false);
        const Instance placed{toWorld, kWhite};
        for (const Shading shading : kShadings) mesh.draw(Mesh::Layer::Opaque, shading, {&placed, 1});
        std::vector<Vec2> outline = outlineOf(sight, width, height);
        std::vector<std::uint32_t> triangles =
            trianglesOf(outline, {static_cast<float>(width), static_cast<float>(height)});
        sheet.cards.push_back({toWorld.inverse() * planeOf(sight, view.eye), texelsOf(slot, width, height),
                               std::move(outline), std::move(triangles)});
    }
    return sheet;
}

}  // namespace engine::render

namespace engine::render {
namespace {

/// Degrees between the eyes of neighbouring pictures: a model a unit deep, seen from half a step away, is a pixel off
/// at most at its front and back at the default quality.
constexpr float kAzimuthStep = 2, kElevationStep = 3;
/// Each way from straight in front: the camera looks at a pick-up from up to 20 degrees to a side, and it turns 28
/// degrees either way as it hovers.
constexpr float kFarthestAzimuth = 46;
/// Each way from where the first eye saw it: a fight's camera rises and falls by about as much.
constexpr int kElevationsEachWay = 2;
/// Of the view's, at the distance at which the set was begun, so that a pick-up a fifth nearer is still sharp.
constexpr float kPictureDetail = 1.25f;

/// Nearer, a set is not begun.
constexpr float kLeastDistance = 10;

constexpr int kAzimuths = 2 * static_cast<int>(kFarthestAzimuth / kAzimuthStep) + 1;
constexpr int kElevations = 2 * kElevationsEachWay + 1;

float degrees(float radians) {
    return radians / kDegToRad;
}

/// The scale of a map that turns only about the upright and scales alike along its axes, or none.
std::optional<Vec3> uprightScale(const Affine& map) {
    const Vec3 scale{map.x.length(), map.y.length(), map.z.length()};
    constexpr float kSlack = 1e-3f;
    if (scale.y <= 0 || map.y.x * map.y.x + map.y.z * map.y.z > kSlack * kSlack * scale.y * scale.y || map.mirrors())
        return std::nullopt;
    return scale;
}

/// From an eye to the model's middle, in the model's space, as azimuth and elevation in degrees.
Vec2 bearingOf(Vec3 along) {
    return {degrees(std::atan2(along.x, along.z)), degrees(std::asin(std::clamp(-along.y, -1.f, 1.f)))};
}

Vec3 alongAt(Vec2 bearing) {
    const float azimuth = bearing.x * kDegToRad, elevation = bearing.y * kDegToRad;
    return {std::sin(azimuth) * std::cos(elevation), -std::sin(elevation), std::cos(azimuth) * std::cos(elevation)};
}

Vec2 bearingOfPicture(const PictureSet& set, std::size_t index) {
    const int elevation = static_cast<int>(index) / kAzimuths, azimuth = static_cast<int>(index) % kAzimuths;
    return {-kFarthestAzimuth + azimuth * kAzimuthStep, set.leastElevation + elevation * kElevationStep};
}

std::shared_ptr<CardPage> pageWithRoom(std::span<const std::array<int, 2>> size, Slot& slot) {
    std::shared_ptr<CardPage> page = latestDepthPage().lock();
    std::optional<std::vector<Slot>> slots;
    if (page && page->texture) slots = placeOn(page->free, size);
    if (!slots) {
        // A full page keeps only its pictures and their depth.
        if (page) page->framebuffer = GlObject();
        page = newPage(true);
        latestDepthPage() = page;
        slots = placeOn(page->free, size);
    }
    if (!slots) return nullptr;
    slot = slots->front();
    return page;
}

/// Draws the picture of the set's model seen along its bearing, from as far away as `distance`.
void drawPicture(PictureSet& set, std::size_t index, const CardParts& model, const Mesh& mesh, float distance,
                 const Lighting& lighting) {
    const Vec2 bearing = bearingOfPicture(set, index);
    // Turned so that the eye looks at it straight along the world's z, where the light falls on it as on one straight
    // in front of the camera.
    const Quat turn = Quat::euler({0, -bearing.x, 0});
    const Vec3 middle = turn * (set.scale * model.bounds.center);
    const Affine toWorld = Affine::of(-middle, turn, set.scale);
    const Vec3 along = turn * alongAt(bearing);
    const View eye{.eye = along * -distance, .rotation = Quat::lookingAlong(along, kUp)};
    PictureSet::Picture& picture = set.pictures[index];
    const std::optional<Sight> sight = sightOf(model, toWorld, eye);
    if (!sight) return;
    const auto side = [&](float spread) {
        return static_cast<int>(std::clamp(std::ceil(2 * spread * sight->distance / set.texel), 1.f, 512.f));
    };
    const std::array size{side(sight->spread.x), side(sight->spread.y)};
    Slot slot{};
    std::shared_ptr<CardPage> page = pageWithRoom({&size, 1}, slot);
    if (!page) return;
    const OnPage on(*page);
    const View seen = viewInSlot(*sight, eye.eye, slot, size[0], size[1], lighting);
    const Instance placed{toWorld, kWhite, kOutlineWidth * std::min(set.scale.x, 1.f)};
    for (const Shading shading : kShadings) mesh.draw(Mesh::Layer::Outlined, shading, {&placed, 1});
    const Affine fromWorld = toWorld.inverse();
    std::vector<Vec2> outline = outlineOf(*sight, size[0], size[1]);
    std::vector<std::uint32_t> triangles =
        trianglesOf(outline, {static_cast<float>(size[0]), static_cast<float>(size[1])});
    picture = {fromWorld * planeOf(*sight, eye.eye),
               fromWorld.direction(sight->rotation * kForward),
               sight->distance,
               seen.nearPlane(),
               texelsOf(slot, size[0], size[1]),
               std::move(outline),
               std::move(triangles),
               std::move(page)};
}

}  // namespace

bool PictureSet::serves(const View& view, int coarseness_) const {
    return !pictures.empty() && coarseness == coarseness_ && std::fabs(pixelOf(view) - pixel) <= pixel * 1e-3f &&
           std::ranges::all_of(pictures, [](const Picture& picture) { return !picture.page || picture.page->texture; });
}

void drawPictures(PictureSet& set, const CardParts& model, const Mesh& mesh, int coarseness, const Affine& toWorld,
                  const View& view, const Lighting& lighting, std::chrono::steady_clock::time_point deadline) {
    const std::optional<Vec3> scale = uprightScale(toWorld);
    if (!scale) return;
    const float distance = view.depthOf(toWorld.point(model.bounds.center));
    if (!set.serves(view, coarseness)) {
        // Begun from where the camera can see it.
        if (distance < kLeastDistance) return;
        const Vec3 along = toWorld.inverse().direction(toWorld.point(model.bounds.center) - view.eye).normalized();
        const float elevation = std::round(bearingOf(along).y / kElevationStep) * kElevationStep;
        set = {.pictures = std::vector<PictureSet::Picture>(kAzimuths * kElevations),
               .leastElevation = elevation - kElevationsEachWay * kElevationStep,
               .texel = view.pixelAt(distance) / kPictureDetail,
               .coarseness = coarseness,
               .scale = *scale,
               .middle = model.bounds.center,
               .reach = (abs(model.bounds.extents) * *scale).length() + kOutlineWidth,
               .pixel = pixelOf(view)};
    }
    for (; !set.isWhole() && std::chrono::steady_clock::now() < deadline; ++set.drawn)
        drawPicture(set, set.drawn, model, mesh, distance, lighting);
}

std::optional<PictureDraw> pictureOf(const PictureSet& set, const Affine& toWorld, const View& view) {
    const std::optional<Vec3> scale = uprightScale(toWorld);
    if (!set.pixel || !scale || (*scale - set.scale).length() > set.scale.length() * 1e-3f) return std::nullopt;
    const Vec3 middle = toWorld.point(set.middle);
    // Nearer, it would be enlarged.
    if (view.pixelAt(view.depthOf(middle)) < set.texel * 0.999f) return std::nullopt;
    const Vec2 bearing = bearingOf(toWorld.inverse().direction(middle - view.eye).normalized());
    const long azimuth = std::lround((bearing.x + kFarthestAzimuth) / kAzimuthStep);
    const long elevation = std::lround((bearing.y - set.leastElevation) / kElevationStep);
    if (azimuth < 0 || azimuth >= kAzimuths || elevation < 0 || elevation >= kElevations) return std::nullopt;
    const PictureSet::Picture& picture = set.pictures[static_cast<std::size_t>(elevation * kAzimuths + azimuth)];
    if (!picture.page) return std::nullopt;
    return PictureDraw{toWorld * picture.plane,
                       toWorld.direction(picture.along).normalized(),
                       picture.distance,
                       picture.nearPlane,
                       set.reach,
                       picture.texels,
                       picture.outline,
                       picture.triangles,
                       picture.page->texture.name(),
                       picture.page->depth.name()};
}

namespace {

/// A point of a card carries where it shows on the page, its eye's near plane and the model's reach, and the way that
/// eye looked with its distance from the card. What a pixel needs of them is worked out here, once a point: a point
/// behind the card along that way has the card's clip depth and w, each moved by the card's own amount for each unit
/// behind, and its eye's depth is found from the page's by the product and the difference of its far and near planes.
constexpr std::string_view kPictureVertices = R"(
uniform mat4 toClip;
uniform float farPlane;
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 texel;
layout(location = 2) in vec4 sight;
out vec2 place, clipDepth; flat out vec4 behindMoves; flat out vec2 card;
void main() {
    place = texel.xy;
    gl_Position = toClip * vec4(position, 1.0);
    clipDepth = gl_Position.zw;
    behindMoves = vec4((toClip * vec4(sight.xyz, 0.0)).zw, farPlane * texel.z, farPlane - texel.z);
    card = vec2(sight.w, texel.w);
})";

/// Each pixel's depth is where its picture's eye saw it, moved from its card along the way that eye looked. Since it
/// sets the depth, a software rasteriser runs all of this for every pixel of every picture, hidden or not: with the
/// point moved and placed here by the matrix, the ring's pictures took one rasteriser thread 3.3 ms a frame, not 2.6.
constexpr std::string_view kPicturePixels = R"(
in vec2 place, clipDepth;
flat in vec4 behindMoves;
flat in vec2 card;
uniform sampler2D image, depths;
uniform float farPlane;
out vec4 pixel;
void main() {
    vec4 texel = texture(image, place);
    if (texel.a < 0.5) discard;
    pixel = vec4(texel.rgb / texel.a, 1.0);
    float depth = texture(depths, place).r;
    float distance = behindMoves.z / (farPlane - depth * behindMoves.w);
    float behind = depth < 1.0 ? clamp(distance - card.x, -card.y, card.y) : 0.0;
    vec2 clip = clipDepth + behindMoves.xy * behind;
    gl_FragDepth = clip.x / clip.y * 0.5 + 0.5;
})";

struct PicturePoint {
    Vec3 position;
    Vec2 texel;
    float nearPlane, reach;
    Vec3 along;
    float distance;
};

struct PictureProgram {
    GlObject program, array;
    /// One for each page drawn in a frame. Refilling one that a draw handed over still reads may wait for the
    /// rasteriser to finish that draw and all before it: drawn page by page from one buffer, the ring's pictures held
    /// its frames for up to 1.7 ms there.
    std::vector<GlObject> buffers;
    GLint toClip = 0;
};

void pointAttributes() {
    setAttributes(0, sizeof(PicturePoint), 0,
                  {{3, GL_FLOAT, offsetof(PicturePoint, position)},
                   {4, GL_FLOAT, offsetof(PicturePoint, texel)},
                   {4, GL_FLOAT, offsetof(PicturePoint, along)}});
}

/// The program that draws, or the one that counts coverage, linked when first used.
PictureProgram& pictureProgram() {
    static auto& programs = *new std::array<PictureProgram, 2>;
    PictureProgram& chosen = programs[countsCoverage() ? 1 : 0];
    if (chosen.program) return chosen;
    chosen.program =
        linkProgram(kPictureVertices, countsCoverage() ? "in vec2 place;\nout vec4 pixel;\n" + coverageFragmentMain()
                                                       : std::string(kPicturePixels));
    const GLuint name = chosen.program.name();
    glUseProgram(name);
    chosen.toClip = glGetUniformLocation(name, "toClip");
    glUniform1i(glGetUniformLocation(name, "image"), 0);
    glUniform1i(glGetUniformLocation(name, "depths"), 1);
    glUniform1f(glGetUniformLocation(name, "farPlane"), View::kFarPlane);
    chosen.array = GlObject(GlObject::Kind::VertexArray);
    chosen.buffers.clear();
    return chosen;
}

}  // namespace

void showPictures(std::span<const PictureDraw> pictures, const View& view) {
    if (pictures.empty()) return;
    std::vector<const PictureDraw*> byPage;
    for (const PictureDraw& picture : pictures) byPage.push_back(&picture);
    std::ranges::stable_sort(byPage, {}, &PictureDraw::color);
    PictureProgram& program = pictureProgram();
    glUseProgram(program.program.name());
    glUniformMatrix4fv(program.toClip, 1, GL_FALSE, view.toClip().data());
    glBindVertexArray(program.array.name());
    glDisable(GL_CULL_FACE);
    std::vector<PicturePoint> points;
    std::size_t pages = 0;
    const auto draw = [&](const PictureDraw& page) {
        if (pages == program.buffers.size()) program.buffers.emplace_back(GlObject::Kind::Buffer);
        glBindBuffer(GL_ARRAY_BUFFER, program.buffers[pages++].name());
        pointAttributes();
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, page.depth);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, page.color);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(PicturePoint)), points.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(points.size()));
        countDraw(static_cast<GLsizei>(points.size()));
        points.clear();
    };
    for (std::size_t i = 0; i < byPage.size(); ++i) {
        const PictureDraw& picture = *byPage[i];
        const auto pointAt = [&](Vec2 corner) {
            const Rect& texels = picture.texels;
            return PicturePoint{
                picture.plane.point({corner.x, corner.y, 0}),
                {texels.x + (corner.x + 0.5f) * texels.width, texels.y + (corner.y + 0.5f) * texels.height},
                picture.nearPlane,
                picture.reach,
                picture.along,
                picture.distance};
        };
        for (const std::uint32_t corner : picture.triangles) points.push_back(pointAt(picture.outline[corner]));
        if (i + 1 == byPage.size() || byPage[i + 1]->color != picture.color) draw(picture);
    }
    glBindVertexArray(0);
}

}  // namespace engine::render
