/*
 * Turns a DriveRecord into JSON text and back, and keeps that text in files. Saving builds the
 * text and passes it to AtomicFile; loading reads the file through BoundedFile and hands the text
 * to ReadDriveRecord. The build string is compared before the other fields are read, so a record
 * made under another version or layout is refused whole. A refused record comes back as an empty
 * optional with one line of explanation in `error`, and a half-filled record is not returned.
 */
#include "game/ghost/DriveRecord.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/Paths.h"

namespace Gorsefield {

namespace {

using Kind = Engine::InputEvent::Kind;
// The order must follow the values of Engine::InputEvent::Kind: writing uses the kind as an index
// and ParseKind casts the index back, so "pointerUp" at index 2 stands for value 2. The names are
// stored in the files, so a changed name makes existing inputs unreadable.
constexpr std::array<const char*, 10> kKinds{"pointerDown", "pointerMove", "pointerUp", "keyDown",
                                             "keyUp",       "touchDown",   "touchMove", "touchUp",
                                             "touchCancel", "scroll"};
// The file's own layout; a build that reads records differently says so in its name.
constexpr int kFormat = 1;

std::optional<Kind> ParseKind(const std::string& name) {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (name == kKinds[i]) return static_cast<Kind>(i);
    return std::nullopt;
}

}  // namespace

std::string RecordBuild() {
    // Gives the version followed by "/record-1". Any change to either part makes ReadDriveRecord
    // refuse the files already on the disk, so raise kFormat when the layout or the meaning of a
    // field changes.
    return std::string(GORSEFIELD_VERSION) + "/record-" + std::to_string(kFormat);
}

std::string WriteDriveRecord(const DriveRecord& r) {
    // Starts as an explicit array so that a record without inputs writes [] and not null. The
    // ordered type keeps the keys in the order they are added.
    nlohmann::ordered_json inputs = nlohmann::ordered_json::array();
    for (const auto& i : r.inputs) {
        nlohmann::ordered_json e = {{"frame", i.frame},
                                    {"kind", kKinds[static_cast<std::size_t>(i.event.kind)]}};
        // Float bits survive a round trip through JSON's shortest decimal form.
        e["x"] = i.event.position.x;
        e["y"] = i.event.position.y;
        // A finger of 0 and an empty key are left out to keep the file short. ReadDriveRecord
        // fills in the same two defaults, so the event comes back unchanged.
        if (i.event.fingerId != 0) e["finger"] = i.event.fingerId;
        if (!i.event.key.empty()) e["key"] = i.event.key;
        inputs.push_back(std::move(e));
    }
    nlohmann::ordered_json path = nlohmann::ordered_json::array();
    for (const Engine::Vector2& p : r.path)
        path.push_back({p.x, p.y});
    const nlohmann::ordered_json j = {{"build", r.build},
                                      {"seed", r.seed},
                                      {"width", r.width},
                                      {"height", r.height},
                                      {"driveNumber", r.driveNumber},
                                      {"assisted", r.assisted},
                                      {"outcome", r.outcome},
                                      {"yards", r.yards},
                                      {"coins", r.coins},
                                      {"teeX", r.teeX},
                                      {"profile", r.profileXml},
                                      {"prefs", r.prefsJson},
                                      {"inputs", inputs},
                                      {"frameSeconds", r.frameSeconds},
                                      {"path", path}};
    // Indents by one space. Strings must be valid UTF-8, as dump throws on other bytes.
    return j.dump(1);
}

std::optional<DriveRecord> ReadDriveRecord(const std::string& text, std::string& error) {
    // With exceptions turned off, broken JSON comes back as a discarded value. Text that is no
    // object or has no "build" is turned away here, which gives it a clearer message than a
    // missing field would get.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("build")) {
        error = "not a drive record";
        return std::nullopt;
    }
    DriveRecord r;
    try {
        r.build = j.at("build").get<std::string>();
        // This comes before the other fields so that a record with a different layout is reported
        // as another build's and not as malformed.
        if (r.build != RecordBuild()) {
            error = "recorded by build " + r.build + ", this is build " + RecordBuild() +
                    ": a drive replays only in the build that recorded it";
            return std::nullopt;
        }
        // From here a missing key or a value of the wrong type throws, and the catch below turns
        // that into an error line.
        r.seed = j.at("seed").get<std::uint64_t>();
        r.width = j.at("width").get<int>();
        r.height = j.at("height").get<int>();
        // Drives count from 1, so a stored 0 or negative number reads as 1.
        r.driveNumber = std::max(1, j.at("driveNumber").get<int>());
        r.assisted = j.at("assisted").get<bool>();
        r.outcome = j.at("outcome").get<std::string>();
        r.yards = j.at("yards").get<float>();
        r.coins = j.at("coins").get<int>();
        r.teeX = j.at("teeX").get<float>();
        r.profileXml = j.at("profile").get<std::string>();
        r.prefsJson = j.at("prefs").get<std::string>();
        for (const auto& e : j.at("inputs")) {
            DriveRecord::TimedInput i;
            i.frame = e.at("frame").get<std::uint64_t>();
            const auto kind = ParseKind(e.at("kind").get<std::string>());
            // One unknown input refuses the whole record, since a replay without it would no
            // longer be the same drive.
            if (!kind) {
                error = "an input of an unknown kind";
                return std::nullopt;
            }
            i.event.kind = *kind;
            i.event.position = {e.at("x").get<float>(), e.at("y").get<float>()};
            i.event.fingerId = e.value("finger", 0);
            i.event.key = e.value("key", "");
            r.inputs.push_back(std::move(i));
        }
        // This list may be absent, unlike "inputs" and "path", and then reads as empty.
        for (const auto& d : j.value("frameSeconds", nlohmann::json::array())) {
            const double seconds = d.get<double>();
            // Zero is allowed and ten seconds is not. The negated form also refuses NaN, for which
            // both comparisons are false.
            if (!(seconds >= 0.0 && seconds < 10.0)) {
                error = "a frame time that is not a frame's";
                return std::nullopt;
            }
            r.frameSeconds.push_back(seconds);
        }
        for (const auto& p : j.at("path")) {
            // A point with fewer than two numbers throws into the catch below; numbers after the
            // second are ignored.
            const Engine::Vector2 v{p.at(0).get<float>(), p.at(1).get<float>()};
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
                error = "a path point that is not a number";
                return std::nullopt;
            }
            r.path.push_back(v);
        }
    } catch (const nlohmann::json::exception&) {
        // The library's own failure stays here: a bad record is an answer, not a crash.
        error = "a drive record with a missing or malformed field";
        return std::nullopt;
    }
    // Zero is the default of both fields, so this also refuses a record saved before a size was
    // set.
    if (r.width <= 0 || r.height <= 0) {
        error = "a drive record without the view's size";
        return std::nullopt;
    }
    return r;
}

std::optional<DriveRecord> LoadDriveRecord(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!Engine::BoundedFile::Read(file, text)) {
        error = file.string() + ": cannot read the drive record";
        return std::nullopt;
    }
    auto r = ReadDriveRecord(text, error);
    // Puts the file in front of the reason, as in "best.json: not a drive record" with its full
    // path.
    if (!r) error = file.string() + ": " + error;
    return r;
}

bool SaveDriveRecord(const DriveRecord& record, const std::filesystem::path& file,
                     std::string& error) {
    std::error_code ec;
    Engine::AtomicFile::CreateFolders(file.parent_path(), ec);
    // The caller's answer and message come from Write alone; `ec` is not passed on.
    return Engine::AtomicFile::Write(file, WriteDriveRecord(record), &error);
}

std::filesystem::path LastDriveFile() {
    return Engine::Paths::PersistentDataPath() / "Drives" / "last.json";
}

// Assisted drives have a file of their own, so a best is measured only against drives of its kind.
// The folder is not created here but in SaveDriveRecord.
std::filesystem::path BestDriveFile(bool assisted) {
    return Engine::Paths::PersistentDataPath() / "Drives" /
           (assisted ? "best-assisted.json" : "best.json");
}

}  // namespace Gorsefield
