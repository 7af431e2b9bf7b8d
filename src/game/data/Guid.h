#pragma once

#include <string>

namespace Gorsefield {

// A fresh random identifier: 32 lower-case hex digits, no dashes (a version-4 GUID).
std::string NewGuid();

}  // namespace Gorsefield
