#pragma once

namespace Engine {

class Runtime;

// Lets animation tracks and localized terms reach the rendering and UI components:
// "Image.color", "TextLabel.color", "RawImage.color" (each .r .g .b
// .a), "Image.fillAmount", "CanvasGroup.alpha", "Image.sprite"
// (text "<atlas>/<sprite>"), "TextLabel.text"; and term components write into the object's
// text label. Done once per runtime, the first time a sprite or widget wakes.
void EnsureMediaBindings(Runtime& runtime);

}  // namespace Engine
