/*
 * Parses JSON text in one pass while capping its size and nesting, and reports a refusal as a
 * message. Read loads the file through BoundedFile and passes the text to Parse, which has the
 * parser send its events to DepthCheckedBuilder. That builder forwards them to nlohmann's own and
 * stops the parse by returning false. The caller's document is replaced only after the whole text
 * has been accepted.
 */
#include "engine/platform/JsonFile.h"

#include <cmath>

namespace Engine::JsonFile {
namespace {

using json = nlohmann::json;

// Builds the document in one pass (nlohmann's own builder) and stops at the first level past
// the cap, or at the first syntax error, whose message it keeps.
class DepthCheckedBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    DepthCheckedBuilder(json& out, int maxDepth) : build_(out, false), maxDepth_(maxDepth) {}
    std::string error;

    bool null() { return build_.null(); }
    bool boolean(bool v) { return build_.boolean(v); }
    bool number_integer(number_integer_t v) { return build_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return build_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return build_.number_float(v, s); }
    bool string(string_t& v) { return build_.string(v); }
    bool binary(binary_t& v) { return build_.binary(v); }
    // Enter runs first, so a level past the cap is never built.
    bool start_object(std::size_t n) { return Enter() && build_.start_object(n); }
    bool key(string_t& k) { return build_.key(k); }
    bool end_object() { return Leave() && build_.end_object(); }
    bool start_array(std::size_t n) { return Enter() && build_.start_array(n); }
    bool end_array() { return Leave() && build_.end_array(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }

private:
    bool Enter() {
        // With a cap of 64 the 64th nested bracket passes and the 65th stops the parse. Siblings
        // don't add up, because Leave gives the level back.
        if (++depth_ <= maxDepth_) return true;
        error = "nested deeper than " + std::to_string(maxDepth_) + " levels";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    nlohmann::detail::json_sax_dom_parser<json> build_;
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace

std::optional<json> Parse(std::string_view text, const Limits& limits, std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    json doc;
    DepthCheckedBuilder builder(doc, limits.maxDepth);
    if (!json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true,
                         limits.comments)) {
        // The message comes from the depth check or from the parser's own error. doc may be half
        // built at this point and is dropped.
        error = builder.error.empty() ? "not JSON" : builder.error;
        return std::nullopt;
    }
    return doc;
}

std::optional<float> Float(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const float v = value.get<float>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

Result Read(const std::filesystem::path& file, json& out, const Limits& limits) {
    std::string text;
    if (auto read = BoundedFile::Read(file, text, limits.maxBytes); !read)
        return {read.failure, read.error};
    std::string error;
    auto doc = Parse(text, limits, error);
    // Failure stays None, so Missing() is false, yet the non-empty error makes the Result test
    // false.
    if (!doc) return {BoundedFile::Failure::None, file.string() + ": " + error};
    out = std::move(*doc);
    return {};
}

}  // namespace Engine::JsonFile
