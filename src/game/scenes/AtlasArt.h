#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"

namespace Gorsefield {

// The sprites of one atlas by name; one that is not drawn comes as the library's placeholder,
// so a scene still builds and shows where art is missing.
class AtlasArt {
public:
    AtlasArt(Engine::SpriteLibrary& library, const std::string& atlas)
        : _library(library), _atlas(library.GetAtlas(atlas)) {}

    Engine::Sprite operator()(const char* name) const {
        return _atlas.Has(name) ? _atlas.GetSprite(name) : _library.Placeholder();
    }

private:
    Engine::SpriteLibrary& _library;
    const Engine::SpriteAtlas& _atlas;
};

}  // namespace Gorsefield
