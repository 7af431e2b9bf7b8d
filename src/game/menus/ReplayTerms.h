/*
 * Names the keys that the replay screens hand to localized labels, so that a key is spelled in one
 * place; the share panel passes them to SetTerm.
 */
#pragma once

// The replay list's and the share panel's localization terms.
namespace Gorsefield::ReplayTerms {

inline constexpr const char* TITLE = "MENU_REPLAYS_TITLE";
inline constexpr const char* SHARE_TITLE = "MENU_REPLAYS_SHARE_TITLE";
inline constexpr const char* EMPTY = "MENU_REPLAYS_EMPTY";
// Shown when the id the share panel was opened with is not in the library.
inline constexpr const char* NOTHING_RECORDED = "MENU_REPLAYS_NOTHING_RECORDED";
inline constexpr const char* PLAY = "MENU_REPLAYS_PLAY";
inline constexpr const char* DELETE = "MENU_REPLAYS_DELETE";
inline constexpr const char* SAVE = "MENU_REPLAYS_SAVE";
inline constexpr const char* SAVED = "MENU_REPLAYS_SAVED";
inline constexpr const char* SAVE_FAILED = "MENU_REPLAYS_SAVE_FAILED";
inline constexpr const char* UPLOAD = "MENU_REPLAYS_UPLOAD";
inline constexpr const char* UPLOADING = "MENU_REPLAYS_UPLOADING";
inline constexpr const char* UPLOADED = "MENU_REPLAYS_UPLOADED";
inline constexpr const char* UPLOAD_FAILED = "MENU_REPLAYS_UPLOAD_FAILED";
// For an upload that would not start; UPLOAD_FAILED is for one that reports failure later.
inline constexpr const char* UPLOAD_UNAVAILABLE = "MENU_REPLAYS_UPLOAD_UNAVAILABLE";
inline constexpr const char* CANCEL = "MENU_REPLAYS_CANCEL";
// The one key here with the settings prefix.
inline constexpr const char* RECORDING = "MENU_SETTINGS_RECORDING";

}  // namespace Gorsefield::ReplayTerms
