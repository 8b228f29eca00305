/*
 * Runs loose rigid bodies through Bullet and carries the results back to their objects. On each
 * step, stepAll ends the twins of bodies that are no longer loose, refreshes the proxies, has each
 * loose body prepare its twin, steps the world once and then moves the objects. A twin is rebuilt
 * when forms, scale or mass differ from its Build; otherwise just the changes the game made to
 * pose and velocity are passed on. Enabling and disabling a body also updates the table by which
 * proxies find it.
 */
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "platform/clock.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/proxy.h"
#include "platform/physics/scenery.h"
#include "platform/system/backends.h"

namespace engine {
namespace physics {
namespace {

/// In radians a second: a hard twist on a small thing would otherwise be a blur.
constexpr float kFastestSpin = 10;
constexpr float kSpinDamping = 0.4f;
constexpr float kFriction = 0.8f;
/// Brings balls to rest.
constexpr float kRollingFriction = 0.02f;
// Bullet takes a mass of zero to mean an immovable body, so masses are raised to at least this.
constexpr float kLightestMass = 1e-3f;

/// What a body's shape was built from.
struct Build {
    std::vector<Form> forms;
    Vec3 scale;
    // Zero is below kLightestMass, so a new Simulation differs from any wanted build. Its first
    // prepare thus creates the twin before push uses it.
    float mass = 0;

    bool operator==(const Build&) const = default;
};

/// The solid colliders of loose bodies.
std::vector<const Proxy*> looseSolids() {
    std::vector<const Proxy*> solids;
    for (const auto& proxy : proxies())
        if (proxy->body && proxy->body->isLoose() && !proxy->collider.isTrigger && !proxy->isController)
            solids.push_back(proxy.get());
    // The order of proxies changes when one is removed. Unsorted, the same forms in another order
    // would look like a new Build and force a rebuild.
    std::ranges::sort(solids, {}, [](const Proxy* proxy) { return proxy->serial; });
    return solids;
}

}  // namespace

/// A loose body's twin in Bullet's world.
class Simulation {
public:
    static void stepAll() {
        std::vector<RigidBody*> loose;
        forEachLive<RigidBody>([&](RigidBody& body) {
            if (body.isLoose())
                loose.push_back(&body);
            else if (body.simulation_.target)
                end(body);
        });
        if (loose.empty()) return;

        // looseSolids and prepare read bodies, forms and shapes from the proxies, so these must be
        // current.
        refreshProxies();
        const std::vector<const Proxy*> solids = looseSolids();
        for (RigidBody* body : loose) {
            if (!body->simulation_.target) body->simulation_.target = new Simulation(*body);
            body->simulation_.target->prepare(solids);
        }
        // With no substeps allowed, Bullet takes a single step of exactly this length instead of
        // saving up time.
        bulletWorld().stepSimulation(kStepSeconds, 0);
        for (RigidBody* body : loose) body->simulation_.target->moveObject();
    }

    static void end(RigidBody& body) { delete std::exchange(body.simulation_.target, nullptr); }

private:
    explicit Simulation(RigidBody& body) : body_(body), object_(body.object()) {}
    ~Simulation() { leaveWorld(); }

    void leaveWorld() {
        if (twin_) bulletWorld().removeRigidBody(twin_.get());
    }

    /// Takes over whatever the game has changed since the last step.
    void prepare(const std::vector<const Proxy*>& solids) {
        std::vector<const Proxy*> own;
        Build wanted{.scale = object_.worldScale(), .mass = std::max(body_.mass, kLightestMass)};
        for (const Proxy* solid : solids) {
            if (solid->body != &body_) continue;
            own.push_back(solid);
            wanted.forms.push_back(solid->form);
        }
        if (wanted != build_) {
            build_ = std::move(wanted);
            rebuild(own);
        } else if (object_.poseVersion() != poseVersion_) {
            // moveObject notes the pose version after its own writes, so a difference here means
            // that something else moved the object. A sleeping twin has to be woken to respond.
            twin_->setCenterOfMassTransform(pose());
            twin_->activate();
        }
        push();
    }

    // Bullet places a body by its centre of mass. An unrotated object at (5, 0, 0) with pivot (0,
    // 1, 0) has its twin at (5, 1, 0); moveObject subtracts the same offset.
    btTransform pose() const {
        return btTransform(toBullet(object_.rotation()), toBullet(object_.position() + object_.rotation() * pivot_));
    }

    void rebuild(const std::vector<const Proxy*>& solids) {
        // Spin is kept in the twin alone, so a rebuild would lose it. Velocity is restored by push
        // from the body's field.
        const btVector3 spin = twin_ ? twin_->getAngularVelocity() : btVector3(0, 0, 0);
        // The old twin must be out of the world before buildShape frees the shapes it points to.
        // buildShape in turn sets the pivot that pose() needs below.
        leaveWorld();
        const float thickness = buildShape(solids);
        btVector3 inertia = toBullet(kOne * build_.mass);
        if (!solids.empty()) shape_->calculateLocalInertia(build_.mass, inertia);

        twin_ = std::make_unique<btRigidBody>(build_.mass, nullptr, shape_.get(), inertia);
        twin_->setCenterOfMassTransform(pose());
        twin_->setAngularVelocity(spin);
        twin_->setDamping(0, kSpinDamping);
        twin_->setFriction(kFriction);
        if (std::ranges::any_of(solids, [](const Proxy* solid) { return solid->shape.isRound(); })) {
            twin_->setRollingFriction(kRollingFriction);
            twin_->setSpinningFriction(kRollingFriction);
        }
        // A step longer than the body is thick is swept, or it would pass through thin floors.
        twin_->setCcdMotionThreshold(thickness);
        twin_->setCcdSweptSphereRadius(thickness / 2);
        // The layer goes in before the twin joins the world, because the pair filter reads it. The
        // user pointer stays null, which marks the twin as loose.
        twin_->setUserIndex(solids.empty() ? object_.layer : solids.front()->layer);
        bulletWorld().addRigidBody(twin_.get());
    }

    /// Returns half the thickness of the thinnest part.
    float buildShape(const std::vector<const Proxy*>& solids) {
        parts_.clear();
        pivot_ = {};
        if (solids.empty()) {
            shape_ = std::make_unique<btEmptyShape>();
            return 0;
        }
        // The plain mean of the centres, whatever the parts' sizes: centres at x = 0 and x = 2
        // give 1.
        for (const Proxy* solid : solids)
            pivot_ += object_.rotation().inverse() * (solid->shape.center - object_.position()) / float(solids.size());
        auto compound = std::make_unique<btCompoundShape>(false);
        float thickness = BT_LARGE_FLOAT;
        for (const Proxy* solid : solids) {
            const Shape& shape = solid->shape;
            parts_.push_back(makeBulletShape(shape));
            // The shapes are in world space, so each is brought into the twin's frame.
            compound->addChildShape(pose().inverseTimes(poseOf(shape)), parts_.back().get());
            thickness = std::min(thickness, shape.radius + std::min({shape.half.x, shape.half.y, shape.half.z}));
        }
        shape_ = std::move(compound);
        return thickness;
    }

    void push() {
        // Forces and torques last for one step; taking them also clears them for the next.
        const Vec3 force = std::exchange(body_.force_, {}), torque = std::exchange(body_.torque_, {});
        // A velocity unlike the one the last step left was set by the game. Waking the twin only
        // on such changes lets a resting body stay asleep.
        if (force != Vec3{} || torque != Vec3{} || body_.velocity != velocity_) twin_->activate();
        const Vec3 velocity = body_.velocity + force * (kStepSeconds / build_.mass);
        // Dividing keeps strong drag from reversing the motion: where drag times the step is 1,
        // the speed is halved.
        twin_->setLinearVelocity(toBullet(velocity / (1 + body_.drag * kStepSeconds)));
        twin_->setGravity(bulletWorld().getGravity() * (body_.useGravity ? 1 : 0));
        twin_->setAngularFactor(body_.freezeRotation ? 0 : 1);
        twin_->applyTorqueImpulse(toBullet(torque * kStepSeconds));
        const btVector3 spin = twin_->getAngularVelocity();
        const float limit = body_.freezeRotation ? 0 : kFastestSpin;
        // A spin of 25 is scaled by 10 / 25. With a limit of 0, a still body fails the test, so
        // nothing is divided by zero.
        if (spin.length() > limit) twin_->setAngularVelocity(spin * (limit / spin.length()));
    }

    void moveObject() {
        body_.velocity = velocity_ = fromBullet(twin_->getLinearVelocity());
        if (twin_->isActive()) {
            // Rotation goes first, since the position below is worked out from the new one.
            if (!body_.freezeRotation) object_.setRotation(fromBullet(twin_->getOrientation()));
            object_.setPosition(fromBullet(twin_->getCenterOfMassPosition()) - object_.rotation() * pivot_);
        }
        poseVersion_ = object_.poseVersion();
    }

    RigidBody& body_;
    Object& object_;
    Build build_;
    // Declared before shape_ and twin_, so destroyed after them: the compound points to these
    // parts and the twin to the compound.
    std::vector<std::unique_ptr<btCollisionShape>> parts_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> twin_;
    /// The centre of mass, from the object's origin along its own axes.
    Vec3 pivot_;

    // As the last step left them.
    Vec3 velocity_;
    unsigned poseVersion_ = 0;
};

}  // namespace physics

void RigidBody::onEnable() {
    physics::setBodyOf(object(), this);
}

void RigidBody::onDisable() {
    physics::Simulation::end(*this);
    // A body that is replaced lingers beside its successor until the end of the phase.
    RigidBody* successor = nullptr;
    for (RigidBody* other : object().getAll<RigidBody>())
        if (other != this && other->isLive()) successor = other;
    // With no successor the entry becomes null, and colliders here fall to the nearest ancestor's
    // body at their next refresh.
    physics::setBodyOf(object(), successor);
}

void stepRigidBodies() {
    physics::Simulation::stepAll();
}

}  // namespace engine
