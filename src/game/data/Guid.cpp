#include "game/data/Guid.h"

#include <openssl/rand.h>
#include <sys/random.h>

#include <array>
#include <random>

namespace Gorsefield {

std::string NewGuid() {
    std::array<unsigned char, 16> bytes{};
    // The kernel's generator first: OpenSSL's takes a millisecond to set itself up, and a first
    // launch makes its id before the menu.
    const bool fromKernel =
        ::getrandom(bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
    if (!fromKernel && RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device device;
        for (auto& b : bytes)
            b = static_cast<unsigned char>(device());
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (const unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 0x0f];
    }
    return out;
}

}  // namespace Gorsefield
