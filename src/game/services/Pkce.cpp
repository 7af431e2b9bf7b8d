#include "game/services/Pkce.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <vector>

#include "game/services/Base64Url.h"

namespace Gorsefield {

std::string SecureRandomText(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) return {};
    return Base64Url::Encode(
        std::string_view(reinterpret_cast<const char*>(buffer.data()), buffer.size()));
}

std::string Pkce::ChallengeOf(std::string_view verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return Base64Url::Encode(
        std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

Pkce Pkce::Make() {
    Pkce pkce;
    // 32 bytes give the 43 characters the RFC asks at the least.
    pkce.verifier = SecureRandomText(32);
    pkce.challenge = ChallengeOf(pkce.verifier);
    return pkce;
}

}  // namespace Gorsefield
