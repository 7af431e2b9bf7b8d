#pragma once

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/SpritePool.h"
#include "game/data/DataTestSupport.h"

namespace Gorsefield::Testing {

// A runtime with a game manager and a camera; 1280x720 frames, so a view of orthographic size
// s is 2s x 32s/9 units.
struct CourseTest : DataTest {
    using GameStates = GameManager::GameStates;
    GameManager* game = nullptr;
    Engine::Camera* camera = nullptr;

    void SetUp() override {
        DataTest::SetUp();
        game = &runtime->CreateObject("Game").AddComponent<GameManager>();
        Engine::GameObject& cam = runtime->CreateObject("MainCamera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Engine::Camera>();
        cam.GetTransform().SetPosition({0, 0, -10});
        runtime->Step();
    }
    // The orthographic size whose view is `width` units wide.
    static float SizeForWidth(float width) { return width * 9.0f / 32.0f; }

    // A sprite `width` units wide from the shipped fairway art.
    Engine::Sprite PieceSprite(float width) {
        return runtime->GetSubsystem<Engine::SpriteLibrary>().LoadSprite(
            "sprites/ground_fairway.svg", 100.0f * 31.2f / width, {0.5f, 0.97f});
    }
    // A pool under `parent` of copies of an inactive template drawing `sprite`.
    SpritePool& MakePool(Engine::GameObject& parent, const std::string& name,
                         const Engine::Sprite& sprite, const std::string& tag, int count) {
        Engine::GameObject& templ = runtime->CreateObject(name + "Template");
        templ.SetTag(tag);
        templ.AddComponent<Engine::SpriteRenderer>(sprite);
        templ.SetActive(false);
        auto& pool = runtime->CreateObject(name, &parent.GetTransform()).AddComponent<SpritePool>();
        pool.SetTemplate(templ.GetComponent<Engine::SpriteRenderer>());
        pool.SetNumberToPool(count);
        return pool;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime->Step();
    }
};

}  // namespace Gorsefield::Testing
