#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/BoundedFile.h"

// The one way the game reads JSON: bounded in size (BoundedFile) and in nesting depth, since
// nlohmann's writer, copies and comparisons recurse once per level and a deep enough document
// overflows the stack long after it was read.
namespace Engine::JsonFile {

struct Limits {
    std::size_t maxBytes = BoundedFile::kDefaultMaxBytes;
    // Our deepest file nests 4 levels.
    int maxDepth = 64;
    bool comments = false;  // allow /* */ and // comments (the tuning files)
};

struct Result {
    // Why the bytes could not be read; None also when they were read but are not acceptable JSON.
    BoundedFile::Failure failure = BoundedFile::Failure::None;
    std::string error;  // "<file>: <why>", empty when parsed
    explicit operator bool() const { return error.empty(); }
    bool Missing() const { return failure == BoundedFile::Failure::Missing; }
};

// The parsed text, or nothing with `error` saying why ("line 3: ..." or "nested deeper than 64").
std::optional<nlohmann::json> Parse(std::string_view text, const Limits& limits,
                                    std::string& error);

// A JSON number that a float holds (JSON's doubles can overflow it to infinity, which then
// breaks physics and drawing far from the file); nothing for anything else.
std::optional<float> Float(const nlohmann::json& value);

// Reads and parses `file`; on failure `out` is untouched and the result names the file.
Result Read(const std::filesystem::path& file, nlohmann::json& out, const Limits& limits = {});

}  // namespace Engine::JsonFile
