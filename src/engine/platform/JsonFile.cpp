#include "engine/platform/JsonFile.h"

#include <cmath>

namespace Engine::JsonFile {
namespace {

using json = nlohmann::json;

// A first pass that builds nothing: it stops at the first level past the cap, or at the first
// syntax error, whose message it keeps.
class DepthCheck final : public nlohmann::json_sax<json> {
public:
    explicit DepthCheck(int maxDepth) : maxDepth_(maxDepth) {}
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    bool Enter() {
        if (++depth_ <= maxDepth_) return true;
        error = "nested deeper than " + std::to_string(maxDepth_) + " levels";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace

std::optional<json> Parse(std::string_view text, const Limits& limits, std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    DepthCheck check(limits.maxDepth);
    if (!json::sax_parse(text, &check, json::input_format_t::json, /*strict=*/true,
                         limits.comments)) {
        error = check.error.empty() ? "not JSON" : check.error;
        return std::nullopt;
    }
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false, limits.comments);
    if (doc.is_discarded()) {
        error = "not JSON";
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
    if (!doc) return {BoundedFile::Failure::None, file.string() + ": " + error};
    out = std::move(*doc);
    return {};
}

}  // namespace Engine::JsonFile
