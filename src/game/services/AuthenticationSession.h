#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Gorsefield {

// What keeps a player signed in across starts: the account's id and its refresh token, in
// "Account/Session.json" in the data folder, owner-only and replaced atomically. The token is a
// secret: it goes nowhere else (no log, no report).
struct SavedSession {
    std::string userId;
    std::string refreshToken;
};

namespace AuthenticationSession {

std::filesystem::path File();
// None when there is no file or it does not hold both values.
std::optional<SavedSession> Read();
bool Write(const SavedSession& session, std::string* error = nullptr);
void Remove();

}  // namespace AuthenticationSession

}  // namespace Gorsefield
