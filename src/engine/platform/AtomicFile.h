#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace Engine::AtomicFile {

// Replaces `file` so that a crash at any moment leaves either the old or the new contents:
// write a temporary file in the same folder, flush it to disk, rename it over the target,
// flush the folder. Creates missing folders. The file is the player's own: owner-only (0600)
// and the folders made for it 0700, whatever the umask. On failure the old file is untouched,
// `error` says why and `code` holds the system's error.
bool Write(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr,
           std::error_code* code = nullptr);

// The same replacement for anyone reading the file meanwhile (the old contents or the new, never
// a part), without waiting for the disk: for files that need not survive a power cut, such as a
// run's report, which its reader takes as soon as the run ends.
bool WriteUnflushed(const std::filesystem::path& file, std::string_view bytes,
                    std::string* error = nullptr);

// Flushes `folder`'s entries to disk, so a rename, creation or removal in it survives a crash
// (Write does this itself). False when the folder cannot be opened or flushed.
bool SyncFolder(const std::filesystem::path& folder);

// The whole file, or false when it cannot be read.
bool Read(const std::filesystem::path& file, std::string& bytes);

// Creates `folder` and its missing parents, each owner-only (0700) whatever the umask; folders
// that already exist keep their mode. False (with `code`) when it is not a folder afterwards.
bool CreateFolders(const std::filesystem::path& folder, std::error_code& code);

// Files that a writer of this game names after its process id: "<lead>...-<pid><tail>", such
// as Write's ".Player-4242.partial". True when `name` is one, with the id.
bool IsProcessFile(std::string_view name, std::string_view lead, std::string_view tail, int& pid);

// Removes the process files of `folder` (see IsProcessFile) that a dead writer left: never
// this process's, never a live copy of this program's unless the file is older than this
// process. Returns how many went; anything else in the folder is left alone.
std::size_t RemoveStaleProcessFiles(const std::filesystem::path& folder, std::string_view lead,
                                    std::string_view tail);

// The same for Write's temporaries.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace Engine::AtomicFile
