#pragma once

#include <string>
#include <string_view>

namespace Gorsefield {

// Proof key for a browser sign-in (RFC 7636): the verifier stays here, its S256 challenge goes
// to the browser, so a code caught on the way is no use to anyone else.
struct Pkce {
    std::string verifier;
    std::string challenge;

    static Pkce Make();
    static std::string ChallengeOf(std::string_view verifier);
};

// `bytes` from the system's cryptographic random source, base64url: for verifiers, the state
// of a sign-in and nonces, which must not be guessable (the game's seeded source is).
std::string SecureRandomText(std::size_t bytes);

}  // namespace Gorsefield
