// Fuzzes the command line: the input's NUL-separated words are the arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "game/app/LaunchOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Starts with one empty word so `back()` is valid from the first byte. Empty input gives one
    // empty argument, and "a", NUL, "b" gives two words.
    std::vector<std::string> args(1);
    for (const char c : FuzzInput::Text(data, size)) {
        if (c == '\0')
            args.emplace_back();
        else
            args.back() += c;
    }
    Gorsefield::LaunchOptions options;
    std::string error;
    // A refusal must come with a message.
    if (!Gorsefield::ParseLaunchOptions(args, options, error) && error.empty()) __builtin_trap();
    return 0;
}
