#pragma once

#include <string>
#include <string_view>

namespace Tallowmere {

// The framework's one log call. Shipped (release) builds discard the text.
class Helper {
public:
    static void Log(std::string_view message);
    // The shortest text that reads back as the value: 209.5, 210, 0 (never "-0").
    static std::string PlainDecimal(float value);
};

}  // namespace Tallowmere
