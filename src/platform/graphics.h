#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace engine {

struct Model;
struct Sprite;

/// An SVG file or a picture of the assets, by name; null, and recorded as missing, when there is none.
const Sprite* findSprite(std::string_view name);

class Renderer : public Component {
public:
    /// Multiplies the colours drawn; alpha below 1 makes all of them translucent.
    Color color;

    void onOpacityKey(float alpha) override { color.a = alpha; }
};

class MeshRenderer : public Renderer {
public:
    /// Whether a small, outlined model may be drawn as a picture of itself, from pictures drawn ahead for the views
    /// that a side-scrolling camera takes of it: only while it stands still but for turning about its upright.
    enum class Picturing : std::uint8_t { Never, Moving, Still };

    std::shared_ptr<const Model> model;
    bool outline = false;
    /// Drawn turned towards the camera, whatever its object's rotation but for its roll.
    bool billboard = false;
    Picturing picturing = Picturing::Never;

    /// In the world, also while disabled.
    Bounds bounds() const;
};

/// A flat, unlit image in its object's xy plane.
class SpriteRenderer : public Renderer {
public:
    const Sprite* sprite = nullptr;
    Vec2 size{1, 1};
    bool billboard = false;
    bool glow = false;
};

/// Outlined, unlit text in its object's xy plane.
class TextMesh : public Renderer {
public:
    std::string text;
    float height = 0.5f;
};

/// A soft dark spot on the ground below its object.
class BlobShadow : public Component {
public:
    float radius = 0.6f;
};

/// A fading ribbon swept by the line between two nodes.
class Trail : public Renderer {
public:
    struct Rung {
        Vec3 start, end;
    };

    Ref<Object> pointStart, pointEnd;
    /// How many steps a piece of the ribbon lasts.
    int steps = 8;
    /// Newest last.
    std::vector<Rung> rungs;

    void onStep() override;
    void onDisable() override { rungs.clear(); }
};

/// The light of the scene, or of a picture. The newest live one counts; without any these defaults hold.
class Lighting : public Component {
public:
    Color shade{0.48f, 0.46f, 0.66f};
    Color light{1.1f, 1.03f, 0.92f};
    /// The background runs from `sky` at the top of the screen to `horizon` at the bottom.
    Color sky{0.10f, 0.09f, 0.20f};
    Color horizon{0.10f, 0.09f, 0.20f};
    /// Greater for one that became live later.
    unsigned liveSince = 0;

    void onEnable() override;
};

/// Looks along its object's +z.
class Camera : public Component {
public:
    /// Vertical, in degrees.
    float fieldOfView = 15;
    /// Of the live cameras the one of highest priority draws the screen.
    int priority = 0;

    /// The camera that draws the screen, or null.
    static Camera* main();

    /// Pixels from the bottom-left corner, with the distance along the view as z.
    Vec3 worldToScreen(Vec3 point) const;
};

int screenWidth();
int screenHeight();
/// Resizes the window, or the buffer that stands in for it.
void setScreenSize(int width, int height);
void setScreenNeverSleeps(bool neverSleeps);

int qualityLevel();
/// Up to 6 is the fastest, 7 has finer curves, 8 also the smoothest edges; out of range is the nearest level.
void setQualityLevel(int level);

/// While something opaque covers the whole screen, the scene is not drawn until every mesh in view is made, a few
/// milliseconds of making them a frame, so that the frame that shows it makes none.
void setSceneCovered(bool covered);
/// Whether the last frame drawn under the cover left meshes to make, or made them for all of its share and so left the
/// drawing to the next.
bool isSceneUnmade();

/// What one frame asked of the graphics driver.
struct FrameCounts {
    int drawCalls = 0;
    long triangles = 0;
};
/// Of the last frame shown, pictures drawn for it included.
FrameCounts lastFrameCounts();

/// Each fragment that a frame rasterises adds this much to the red, green and blue of its pixel while coverage is
/// counted.
constexpr int kCoverageStep = 4;
/// While on, frames are drawn as counts: nothing hides, blends or shades anything, so that a pixel's grey is
/// `kCoverageStep` times the fragments that covered it, as a software rasteriser pays for them.
void setCountingCoverage(bool counting);

/// Writes the last drawn frame as a PNG file. False when nothing is drawn or the file cannot be written.
bool saveScreenshot(const std::string& path);

}  // namespace engine
