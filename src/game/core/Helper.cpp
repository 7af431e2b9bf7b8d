#include "game/core/Helper.h"

#include "engine/platform/Log.h"

namespace Tallowmere {

void Helper::Log(std::string_view message) {
#ifdef GORSEFIELD_RELEASE
    (void)message;
#else
    Engine::Log::Debug(message);
#endif
}

}  // namespace Tallowmere
