#include "platform/render/glyph_atlas.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/frame_probe.h"
#include "platform/render/fonts.h"

namespace engine::render {
namespace {

constexpr int kOversampling = Font::kPixelsPerEm / kAtlasTexelsPerEm;
constexpr int kMargin = static_cast<int>(kFieldReach * Font::kPixelsPerEm);

struct Atlas {
    GlObject texture;
    std::map<std::pair<const Font*, char32_t>, Glyph> glyphs;
    /// Glyphs are put side by side on shelves.
    int x = 0, shelfTop = 0, shelfHeight = 0;
};

Atlas& atlas() {
    static auto& shared = *new Atlas;
    if (!shared.texture) shared = {createTexture(kAtlasSide, kAtlasSide, GL_R8)};
    return shared;
}

struct Grid {
    int width = 0, height = 0;
    std::vector<float> cells;

    float& at(int x, int y) { return cells[y * width + x]; }
};

/// Replaces each of a line's squared distances by the least that any cell offers: the lower envelope of parabolas.
void spreadAlong(float* line, int count, int stride) {
    std::vector<float> costs(count), starts(count + 1);
    std::vector<int> sources(count);
    for (int i = 0; i < count; ++i) costs[i] = line[i * stride];
    starts[0] = -INFINITY;
    starts[1] = INFINITY;
    for (int i = 1, last = 0; i < count; ++i) {
        const auto crossing = [&](int j) { return (costs[i] - costs[j] + i * i - j * j) / (2 * (i - j)); };
        while (crossing(sources[last]) <= starts[last]) --last;
        starts[last + 1] = crossing(sources[last]);
        sources[++last] = i;
        starts[last + 1] = INFINITY;
    }
    for (int i = 0, piece = 0; i < count; ++i) {
        while (starts[piece + 1] < i) ++piece;
        line[i * stride] = costs[sources[piece]] + (i - sources[piece]) * (i - sources[piece]);
    }
}

/// The squared distance from each cell to the ink or to the paper. A partly covered cell tells where the edge lies.
Grid squaredDistances(Grid grid, bool toInk) {
    constexpr float kFar = 1e5f;
    for (float& cell : grid.cells) {
        const float share = toInk ? cell : 1 - cell, gap = std::max(0.5f - share, 0.f);
        cell = share == 0 ? kFar : gap * gap;
    }
    for (int x = 0; x < grid.width; ++x) spreadAlong(&grid.at(x, 0), grid.height, grid.width);
    for (int y = 0; y < grid.height; ++y) spreadAlong(&grid.at(0, y), grid.width, 1);
    return grid;
}

std::vector<std::uint8_t> distanceField(const Grid& coverage) {
    Grid outside = squaredDistances(coverage, true), inside = squaredDistances(coverage, false);
    std::vector<std::uint8_t> field;
    for (int y = 0; y < coverage.height; y += kOversampling)
        for (int x = 0; x < coverage.width; x += kOversampling) {
            float depth = 0;
            for (int i = 0; i < kOversampling * kOversampling; ++i) {
                const int column = x + i % kOversampling, row = y + i / kOversampling;
                depth += std::sqrt(inside.at(column, row)) - std::sqrt(outside.at(column, row));
            }
            depth /= kOversampling * kOversampling * kMargin;
            field.push_back(static_cast<std::uint8_t>(std::clamp(128 + 127.5f * depth, 0.f, 255.f)));
        }
    return field;
}

/// The ink of a character with a margin around it, and where that lies from the pen, in pixels. Empty for a blank.
Grid rasterise(TTF_Font* face, char32_t character, Vec2& corner) {
    if (!face) return {};
    int left = 0, right = 0, bottom = 0, top = 0;
    TTF_GlyphMetrics32(face, character, &left, &right, &bottom, &top, nullptr);
    SDL_Surface* image = right > left ? TTF_RenderGlyph32_Blended(face, character, {255, 255, 255, 255}) : nullptr;
    if (!image) return {};

    const auto padded = [](int side) { return (side + 2 * kMargin + kOversampling) / kOversampling * kOversampling; };
    Grid grid{padded(right - left), padded(top - bottom)};
    grid.cells.resize(grid.width * grid.height);
    // The image is a whole line of text, grown where the ink would stick out to the left or above.
    const int inkX = std::max(left, 0), inkY = std::max(TTF_FontAscent(face) - top, 0);
    for (int y = 0; y < std::min(top - bottom, image->h - inkY); ++y) {
        const auto* row = static_cast<const Uint32*>(image->pixels) + (inkY + y) * image->pitch / sizeof(Uint32);
        for (int x = 0; x < std::min(right - left, image->w - inkX); ++x)
            grid.at(kMargin + x, kMargin + y) = (row[inkX + x] >> 24) / 255.f;
    }
    SDL_FreeSurface(image);
    corner = {static_cast<float>(left - kMargin), static_cast<float>(-top - kMargin)};
    return grid;
}

/// A glyph's field and where it lies, before it has a place in the atlas. Needs no graphics, so any thread can make it.
struct Field {
    Vec2 corner;
    /// Of the coverage, in pixels of the face; the field has a texel for each `kOversampling` of them.
    int coverageWidth = 0, coverageHeight = 0;
    std::vector<std::uint8_t> texels;
};

Field makeField(TTF_Font* face, char32_t character) {
    Field field;
    const Grid coverage = rasterise(face, character, field.corner);
    field.coverageWidth = coverage.width;
    field.coverageHeight = coverage.height;
    if (coverage.width > 0) field.texels = distanceField(coverage);
    return field;
}

Glyph addGlyph(Atlas& to, const Field& field) {
    const int width = field.coverageWidth / kOversampling, height = field.coverageHeight / kOversampling;
    if (to.x + width > kAtlasSide) {
        to.x = 0;
        to.shelfTop += std::exchange(to.shelfHeight, 0);
    }
    if (width == 0 || to.shelfTop + height > kAtlasSide) return {};

    probe::tally("glyphs");
    noteTextureChange(to.texture.name());
    glBindTexture(GL_TEXTURE_2D, to.texture.name());
    glTexSubImage2D(GL_TEXTURE_2D, 0, to.x, to.shelfTop, width, height, GL_RED, GL_UNSIGNED_BYTE, field.texels.data());
    constexpr float kEm = Font::kPixelsPerEm, kSide = kAtlasSide;
    // From the middle of one outermost texel to the other, so that filtering never reads what lies beside the glyph.
    constexpr float kTrim = kOversampling / 2.f;
    const Vec2 corner = field.corner;
    const Glyph glyph{{(corner.x + kTrim) / kEm, (corner.y + kTrim) / kEm, (field.coverageWidth - 2 * kTrim) / kEm,
                       (field.coverageHeight - 2 * kTrim) / kEm},
                      {(to.x + 0.5f) / kSide, (to.shelfTop + 0.5f) / kSide, (width - 1) / kSide, (height - 1) / kSide}};
    to.x += width;
    to.shelfHeight = std::max(to.shelfHeight, height);
    return glyph;
}

/// The fields of the characters that every screen uses, made ahead on threads of their own, from faces of their own
/// since a face serves one thread at a time. Made on one thread they took it 80 to 190 ms of a processor, as late as
/// into the title's sixth frame, one that the rasteriser's threads wanted; on four they are whole before the first.
class Preparation {
public:
    void start() {
        for (int worker = 0; worker < kWorkers; ++worker) std::thread([this, worker] { prepare(worker); }).detach();
    }

    /// What has been made since the last call.
    std::map<std::pair<const Font*, char32_t>, Field> takeReady() {
        const std::scoped_lock lock(mutex_);
        return std::exchange(ready_, {});
    }

private:
    static constexpr int kWorkers = 4;
    static constexpr int kNiceness = 10;
    /// What every text in the game's own language is made of.
    static constexpr char32_t kFirst = '!', kLast = '~';

    void prepare(int worker) {
        pthread_setname_np(pthread_self(), "glyphs");
        // Behind the window's opening and the first frame's own threads, which wait for no glyph.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
        for (const Font& font : allFonts()) {
            TTF_Font* face = nullptr;
            {
                // The faces share the font library, which opens and closes one at a time.
                const std::scoped_lock lock(facesMutex_);
                face = openAnotherFace(font);
            }
            if (!face) continue;
            // Every few characters, so that each worker gets some of the wide ones and of every font.
            for (char32_t character = kFirst + worker; character <= kLast; character += kWorkers) {
                Field field = makeField(face, character);
                const std::scoped_lock lock(mutex_);
                ready_.try_emplace({&font, character}, std::move(field));
            }
            const std::scoped_lock lock(facesMutex_);
            TTF_CloseFont(face);
        }
    }

    std::mutex mutex_, facesMutex_;
    std::map<std::pair<const Font*, char32_t>, Field> ready_;
};

Preparation& preparation() {
    // Never destroyed: the thread may still be at work when the program ends.
    static auto& shared = *new Preparation;
    return shared;
}

}  // namespace

const Glyph& glyphOf(const Font& font, char32_t character) {
    Atlas& shared = atlas();
    const auto [entry, isNew] = shared.glyphs.try_emplace({&font, character});
    if (!isNew) return entry->second;
    entry->second = addGlyph(shared, makeField(font.faceFor(character), character));
    return entry->second;
}

void beginGlyphFrame() {
    Atlas& shared = atlas();
    for (const auto& [key, field] : preparation().takeReady()) {
        const auto [entry, isNew] = shared.glyphs.try_emplace(key);
        if (isNew) entry->second = addGlyph(shared, field);
    }
}

void prepareGlyphs() {
    preparation().start();
}

GLuint atlasTexture() {
    return atlas().texture.name();
}

}  // namespace engine::render
