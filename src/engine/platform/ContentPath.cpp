#include "engine/platform/ContentPath.h"

#include <algorithm>
#include <mutex>

namespace Engine::ContentPath {

bool IsRelative(const std::filesystem::path& path) {
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    // A NUL would cut the name short where the system reads it, after we checked the rest.
    if (path.native().find('\0') != std::string::npos) return false;
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

namespace {

// The last path resolved and what it resolved to, shared by the threads under a lock rather
// than kept per thread: the first use of a thread_local with a destructor takes the dynamic
// loader's lock, and so waited for whole libraries being opened meanwhile on another thread.
class LastResolved {
public:
    std::filesystem::path Resolve(const std::filesystem::path& path, std::error_code& ec) {
        std::lock_guard lock(mutex_);
        if (resolved_.empty() || path != path_) {
            resolved_ = std::filesystem::weakly_canonical(path, ec);
            path_ = path;
            if (ec) resolved_.clear();
        }
        return resolved_;
    }

private:
    std::mutex mutex_;
    std::filesystem::path path_;
    std::filesystem::path resolved_;
};

// The content folder: every sprite and sound of a load resolves against the same folder, and
// resolving it again costs a system call for each of its parents.
std::filesystem::path CanonicalRoot(const std::filesystem::path& root, std::error_code& ec) {
    static LastResolved last;
    return last.Resolve(root, ec);
}

// The folder a file lies in, resolved once for a run of files in the same folder (the sounds,
// the sprites): resolving each file whole costs a system call for every folder above it.
std::filesystem::path CanonicalFolder(const std::filesystem::path& folder, std::error_code& ec) {
    static LastResolved last;
    return last.Resolve(folder, ec);
}

// As weakly_canonical(base / relative), `base` already canonical.
std::filesystem::path CanonicalTarget(const std::filesystem::path& base,
                                      const std::filesystem::path& relative, std::error_code& ec) {
    const std::filesystem::path whole = base / relative;
    const std::filesystem::path name = whole.filename();
    // Only a plain name that is no link itself may follow its folder's resolution.
    if (name.empty() || name == "." ||
        std::filesystem::is_symlink(std::filesystem::symlink_status(whole, ec)) || ec) {
        ec.clear();
        return std::filesystem::weakly_canonical(whole, ec);
    }
    const std::filesystem::path folder = CanonicalFolder(whole.parent_path(), ec);
    if (ec) return {};
    return folder / name;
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
    const auto target = CanonicalTarget(base, relative, ec);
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
