#pragma once

#include <string>

namespace Engine {

class GameObject;
class Runtime;
class Sprite;

// Lets animation tracks reach sprites: "SpriteRenderer.color" (.r .g .b .a) and
// "SpriteRenderer.sprite" (text "<atlas>/<sprite>"). Once per runtime, when a sprite wakes.
void EnsureRenderBindings(Runtime& runtime);
// "<atlas>/<sprite>" through the object's sprite library (placeholder when missing).
Sprite SpriteByName(GameObject& object, const std::string& name);

}  // namespace Engine
