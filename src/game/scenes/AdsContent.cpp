#include "game/scenes/AdsContent.h"

#include "engine/core/Runtime.h"
#include "game/services/AdsManager.h"

namespace Gorsefield {

void BuildAds(Engine::Runtime& runtime, Engine::GameObject& /*canvas*/) {
    runtime.CreateObject("AdsManager").AddComponent<AdsManager>();
}

}  // namespace Gorsefield
