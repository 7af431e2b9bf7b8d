/*
 * Stores one signed-in account as a small JSON file, with File giving the same path to reading,
 * writing and removing. Read treats a missing file, broken JSON and an absent value alike, as no
 * session. Write reports a failure through its result and `error`.
 */
#include "game/services/AuthenticationSession.h"

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace Gorsefield::AuthenticationSession {

namespace fs = std::filesystem;

fs::path File() {
    return Engine::Paths::PersistentDataPath() / "Account" / "Session.json";
}

std::optional<SavedSession> Read() {
    std::string text;
    if (!Engine::AtomicFile::Read(File(), text)) return std::nullopt;
    // Parsing without exceptions: damaged text becomes a discarded value and fails the object
    // check below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    const auto field = [&doc](const char* key) {
        const auto it = doc.find(key);
        return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    SavedSession session{field("userId"), field("refreshToken")};
    // Half a session is no session: the id and the token are of use only together.
    if (session.userId.empty() || session.refreshToken.empty()) return std::nullopt;
    return session;
}

bool Write(const SavedSession& session, std::string* error) {
    const nlohmann::json doc = {{"userId", session.userId}, {"refreshToken", session.refreshToken}};
    return Engine::AtomicFile::Write(File(), doc.dump(), error);
}

void Remove() {
    std::error_code ec;
    // The error_code form returns false instead of throwing when there is no file, and the folder
    // is synced only after a real removal.
    if (fs::remove(File(), ec)) Engine::AtomicFile::SyncFolder(File().parent_path());
}

}  // namespace Gorsefield::AuthenticationSession
