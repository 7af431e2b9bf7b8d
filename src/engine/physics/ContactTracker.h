#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

namespace Engine {

class Collider2D;
class LayerTable;

// Turns Box2D's begin/end reports into the per-step callbacks the game sees, and filters pairs
// by the layer matrix.
//
// Box2D reports while the world is locked, and mid sub-step; so reports are only noted here
// and delivered after the whole step, in a fixed order: collision enter, stay, exit, trigger
// enter, exit. A pair that touched and parted within one step still gets its enter (then its
// exit). A pair that stops touching between steps (a shape rebuilt, a body type switched) and
// touches again in the next step just goes on: no exit and enter.
class ContactTracker final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactTracker(const LayerTable& layers) : layers_(layers) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Runs the callbacks for the step just taken. The world is unlocked; handlers may change
    // anything, and what they end shows in the next delivery.
    void Deliver();

    std::size_t PairCount() const { return pairs_.size(); }

private:
    struct Key {
        int low = 0;
        int high = 0;
        bool trigger = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            const auto packed =
                (static_cast<unsigned long long>(static_cast<unsigned>(k.low)) << 32) |
                static_cast<unsigned>(k.high);
            return std::hash<unsigned long long>{}(packed * 2u + (k.trigger ? 1u : 0u));
        }
    };
    struct Pair {
        Key key;
        WeakRef<Collider2D> a;  // the lower instance id
        WeakRef<Collider2D> b;
        b2Contact* contact = nullptr;  // the live Box2D contact while touching
        int touching = 0;
        bool pendingEnter = false;  // began since the last delivery, enter not sent yet
        bool reported = false;      // enter sent, exit not yet
        bool touchingAtStepEnd = false;
        bool enteredNow = false;
        // At first touch, before the response.
        Vector2 velocityA{};
        Vector2 velocityB{};
        int pointCount = 0;
        ContactPoint2D points[2]{};  // normals from b towards a
    };
    enum class Kind { Enter, Stay, Exit };

    Pair* Find(b2Contact* contact, Key* keyOut);
    void Send(Kind kind, Pair& pair);
    void SendTrigger(Kind kind, Pair& pair);
    Collision2D MakeCollision(const Pair& pair, bool forA, Kind kind) const;
    void Compact();

    const LayerTable& layers_;
    std::vector<Pair> pairs_;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
};

}  // namespace Engine
