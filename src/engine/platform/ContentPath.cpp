#include "engine/platform/ContentPath.h"

#include <algorithm>

namespace Engine::ContentPath {

bool IsRelative(const std::filesystem::path& path) {
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    // A NUL would cut the name short where the system reads it, after we checked the rest.
    if (path.native().find('\0') != std::string::npos) return false;
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

namespace {

// The content folder as resolved by the last call on this thread: every sprite and sound of a
// load resolves against the same folder, and resolving it again costs a system call for each
// of its parents.
const std::filesystem::path& CanonicalRoot(const std::filesystem::path& root, std::error_code& ec) {
    thread_local std::filesystem::path lastRoot;
    thread_local std::filesystem::path lastBase;
    if (lastBase.empty() || root != lastRoot) {
        lastBase = std::filesystem::weakly_canonical(root, ec);
        lastRoot = root;
        if (ec) lastBase.clear();
    }
    return lastBase;
}

}  // namespace

std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                             const std::filesystem::path& relative,
                                             std::string& error) {
    if (!IsRelative(relative)) {
        error = "\"" + relative.string() + "\" is not a path inside the content folder";
        return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path base = CanonicalRoot(root, ec);
    if (ec) {
        error = "cannot resolve the content folder " + root.string() + ": " + ec.message();
        return std::nullopt;
    }
    const auto target = std::filesystem::weakly_canonical(base / relative, ec);
    if (ec) {
        error = "cannot resolve \"" + relative.string() + "\": " + ec.message();
        return std::nullopt;
    }
    // Compared part by part, so "content-old/x" is not inside "content".
    const auto [baseEnd, _] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (baseEnd != base.end()) {
        error = "\"" + relative.string() + "\" leads outside the content folder (to " +
                target.string() + ")";
        return std::nullopt;
    }
    return target;
}

}  // namespace Engine::ContentPath
