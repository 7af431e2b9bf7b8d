#pragma once

#include <string_view>

namespace Tallowmere {

// The framework's one log call. Shipped (release) builds discard the text.
class Helper {
public:
    static void Log(std::string_view message);
};

}  // namespace Tallowmere
