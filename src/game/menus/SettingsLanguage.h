#pragma once

namespace Gorsefield {

// The languages the settings screen offers: one of the game's tables, or whatever the system
// (or the deployment) prefers.
enum class LanguageChoice { English, French, System };

// The choice kept in the preferences ("Language"); System when none is kept or the kept one
// is not offered.
LanguageChoice StoredLanguageChoice();
// Keeps `choice` in the preferences (System removes the key), saves them and switches the
// texts at once.
void ApplyLanguageChoice(LanguageChoice choice);
// The next choice of the language button: English, French, System, English...
LanguageChoice NextLanguageChoice(LanguageChoice choice);
// The term the language button shows for `choice`.
const char* LanguageChoiceTerm(LanguageChoice choice);
// "en", "fr" or "system".
const char* ToString(LanguageChoice choice);

}  // namespace Gorsefield
