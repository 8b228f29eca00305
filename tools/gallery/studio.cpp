/*
 * Provides the set on which the gallery commands take their pictures: exhibits, poses, a floor and
 * a camera. placeExhibit copies a template and strips it down to what shows, holdPose freezes it
 * in a clip, and visibleBounds measures it for aimCameraAt, which works out a height and leaves
 * the rest to aimCamera. All aiming goes through one shared camera, so each call replaces the view
 * set before.
 */
#include "tools/gallery/studio.h"

#include <stdexcept>

#include "platform/animation.h"
#include "platform/application.h"
#include "platform/assets.h"
#include "platform/graphics.h"
#include "platform/model.h"
#include "platform/physics.h"

using namespace engine;

namespace {

constexpr int kCameraPriority = 1000;
constexpr float kMargin = 1.2f;

// Goes by the type's mangled name, in the form that GCC and Clang use: engine::Camera is
// N6engine6CameraE, while a type outside the engine namespace begins differently. A RigidBody is
// refused too, so that physics does not move the exhibit.
bool onlyShows(Component& component) {
    constexpr std::string_view kMangledEngineNamespace = "N6engine";
    return std::string_view(component.type().id.name()).starts_with(kMangledEngineNamespace) &&
           !component.as<RigidBody>();
}

float screenAspect() {
    return static_cast<float>(screenWidth()) / static_cast<float>(screenHeight());
}

Camera& studioCamera() {
    static Ref<Camera> camera;
    // Made on first use, and again if the reference has become empty.
    if (!camera) camera = &createObject("studio camera").add<Camera>();
    camera->priority = kCameraPriority;
    return *camera;
}

}  // namespace

Object& placeExhibit(const std::string& templateName) {
    Object* original = findTemplate(templateName);
    if (!original) throw std::runtime_error("there is no template " + templateName);

    // The copy is made asleep, so that the game's components are gone before they could wake.
    const bool wasActive = original->activeSelf();
    original->setActive(false);
    Object& exhibit = *clone(original);
    // The template is shared, so it gets back the state it had before the copy.
    original->setActive(wasActive);
    for (Component* component : exhibit.getAllInChildren<Component>(true))
        if (!onlyShows(*component)) destroy(component);
    // This frame has to lie between the destroying and the waking, so that the components are gone
    // by then.
    runFrame(0, false);
    exhibit.setActive(true);
    runFrame(0, false);
    return exhibit;
}

void holdPose(Object& exhibit, const std::string& clip, float time) {
    Animation* animation = exhibit.getInChildren<Animation>();
    // An exhibit without an animation gets one, and a clip that it lacks is looked up by name, so
    // it can be posed with clips that are not its own.
    if (!animation) animation = &exhibit.add<Animation>();
    if (!animation->has(clip)) animation->add(findClip(clip));
    if (!animation->play(clip)) throw std::runtime_error("there is no clip " + clip);
    animation->setNormalizedTime(clip, time);
}

std::optional<Bounds> visibleBounds(const Object& object) {
    std::optional<Bounds> all;
    for (const MeshRenderer* renderer : object.getAllInChildren<MeshRenderer>())
        if (renderer->enabled()) all = all ? all->joined(renderer->bounds()) : renderer->bounds();
    return all;
}

Object& placeFloor() {
    const Vec3 size{400, 1, 400};
    Object& floor = createObject("floor");
    // The box is 1 thick, so its top lies at -0.01, just under things that rest at 0, and the two
    // surfaces do not flicker through each other.
    floor.setPosition({0, -0.51f, 0});
    floor.add<BoxCollider>().size = size;
    floor.add<MeshRenderer>().model =
        std::make_shared<Model>(Model{{{.size = size, .color = {0.47f, 0.48f, 0.56f}}}, {{}, size / 2}});
    return floor;
}

void aimCamera(Vec3 target, float height, float pitch) {
    Camera& camera = studioCamera();
    const Quat rotation = Quat::euler({pitch, 0, 0});
    camera.object().setRotation(rotation);
    // Backs away from the target along the line of sight, which keeps the target in the middle at
    // any pitch.
    camera.object().setPosition(target - rotation * kForward * kGameCameraDistance);
    // A narrow screen takes in more than the field of view says.
    const float widening = std::max(1.f, 16.f / 9 / screenAspect());
    // The usual height of 8.69 at a distance of 33.02 gives about 15 degrees. On a 4:3 screen
    // widening is 1.33, and the angle is made smaller to match.
    camera.fieldOfView = 2 * std::atan(height / widening / 2 / kGameCameraDistance) * kRadToDeg;
}

void aimCameraAt(const Bounds& bounds, float pitch) {
    // Turning the box against the pitch gives its width and height as the camera sees them. If
    // those are 1.8 and 1.5 on a screen of 360 by 400, the width needs a height of 2, and the
    // margin makes it 2.4.
    const Vec3 size = bounds.transformed(Affine::of({}, Quat::euler({-pitch, 0, 0}), kOne)).size();
    aimCamera(bounds.center, kMargin * std::max(size.y, size.x / screenAspect()), pitch);
}

std::vector<std::string> expandNames(const std::vector<std::string>& names, const std::vector<std::string>& known) {
    std::vector<std::string> expanded;
    for (const std::string& name : names) {
        if (!name.ends_with('*')) {
            expanded.push_back(name);
            continue;
        }
        // A lone star matches every known name, and a pattern without a match adds nothing.
        // Repeats are kept, and plain names are passed on without a look at the known ones.
        for (const std::string& candidate : known)
            if (candidate.starts_with(name.substr(0, name.size() - 1))) expanded.push_back(candidate);
    }
    return expanded;
}
