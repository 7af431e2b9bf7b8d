#pragma once

#include <string>
#include <utility>

namespace Gorsefield {

// What the game knows of the signed-in account: its id and which identities are linked.
struct User {
    User() = default;
    explicit User(std::string id) : UserID(std::move(id)) {}

    std::string UserID;
    bool IsPassword = false;
    bool IsFacebook = false;
    bool IsGoogle = false;
    bool IsTwitter = false;

    // A guest: no identity of any kind linked yet.
    bool IsAnonymous() const { return !IsPassword && !IsFacebook && !IsGoogle && !IsTwitter; }
};

}  // namespace Gorsefield
