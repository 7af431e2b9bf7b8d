/*
 * Turns a catalogue's resource name into a path in the content folder and reads that file whole,
 * leaving parsing to the caller.
 */
#include "game/data/Catalogue.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

std::filesystem::path CatalogueFile(const char* resourceName) {
    return Engine::Paths::ContentPath() /
           (std::string(resourceName) + Tallowmere::TallowmereConstants::XML_EXTENSION);
}

std::optional<std::string> ReadCatalogueText(const char* resourceName, std::string& error) {
    const std::filesystem::path file = CatalogueFile(resourceName);
    std::string text;
    std::error_code ec;
    // Using the error code keeps the check from throwing, so a missing file, a folder and a failed
    // read all end in the same message.
    if (!std::filesystem::is_regular_file(file, ec) || !Engine::AtomicFile::Read(file, text)) {
        error = file.string() + ": the catalogue file is missing or cannot be read";
        return std::nullopt;
    }
    return text;
}

}  // namespace Gorsefield
