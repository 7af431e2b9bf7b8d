#pragma once

#include <string>
#include <vector>

namespace Gorsefield {

// The signed-in account as the authentication service last described it. The tokens are
// secrets: kept in memory and (the refresh token) in the session file, nowhere else.
struct AuthAccount {
    std::string userId;
    std::string idToken;
    std::string refreshToken;
    double idTokenExpiresAt = 0.0;  // game seconds; 0 until an id token is held
    std::string displayName;        // the storage location recorded for the account
    std::string email;
    bool emailVerified = false;
    std::vector<std::string> providers;  // "google.com", "facebook.com", ...
    bool describedByService = false;     // a lookup has filled the fields above

    bool Has(const std::string& provider) const {
        for (const std::string& p : providers)
            if (p == provider) return true;
        return false;
    }
};

}  // namespace Gorsefield
