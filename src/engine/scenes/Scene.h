#pragma once

#include <string>

namespace Engine {

// A loaded scene, by value: its handle and name. Handle 0 is "no scene".
struct Scene {
    int handle = 0;
    std::string name;

    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

// Progress of an asynchronous load; done in the frame the new scene became active.
struct AsyncOperation {
    bool done = false;
    bool failed = false;
    bool IsDone() const { return done; }
};

}  // namespace Engine
