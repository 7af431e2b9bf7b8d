#include "engine/platform/Settings.h"
#include "game/services/AdsManager.h"

namespace Gorsefield {

std::unique_ptr<AdService> MakeAdService(Engine::Runtime& /*runtime*/) {
    return std::make_unique<NoAdService>();
}

}  // namespace Gorsefield
