#pragma once

#include "engine/ui/Image.h"
#include "game/course/ObjectPool.h"

namespace Gorsefield {

// UI images; the parent and every copy keep unit scale so they size by their rect alone.
class ImagePool : public ObjectPool<Engine::Image> {
protected:
    void PrepareParent(Engine::GameObject& parent) override {
        parent.GetTransform().SetLocalScale({1, 1, 1});
    }
    void PrepareCopy(Engine::GameObject& copy) override {
        copy.GetTransform().SetLocalScale({1, 1, 1});
    }
};

}  // namespace Gorsefield
