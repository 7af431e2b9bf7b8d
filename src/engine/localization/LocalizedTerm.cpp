/*
 * Keeps a displayed text in step with its term. Enabling attaches to the localization's
 * OnTextsChanged; that event, SetTerm, SetTextSetter and Start all end in Refresh, which looks the
 * term up, fills in parameters and hands the result to a setter. Refresh does nothing while the
 * component is inactive, so changes made then show at the next OnEnable.
 */
#include "engine/localization/LocalizedTerm.h"

#include "engine/core/Runtime.h"
#include "engine/localization/LocalizationParams.h"
#include "engine/platform/Log.h"

namespace Engine {

// listening_, started_ and warned_ stay false in the copy, which has not attached, started or
// warned yet.
LocalizedTerm::LocalizedTerm(const LocalizedTerm& other)
    : Component(other), term_(other.term_), text_(other.text_), setter_(other.setter_) {}

void LocalizedTerm::SetTerm(std::string term) {
    term_ = std::move(term);
    Refresh();
}

void LocalizedTerm::SetTextSetter(Localization::TextSetter setter) {
    setter_ = std::move(setter);
    Refresh();
}

void LocalizedTerm::OnEnable() {
    GetGameObject().GetRuntime().GetSubsystem<Localization>().OnTextsChanged.Attach(
        this, &LocalizedTerm::HandleTextsChanged);
    listening_ = true;
    Refresh();
}

void LocalizedTerm::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    // Without the subsystem there is nothing left to detach from.
    if (auto* localization = GetGameObject().GetRuntime().FindSubsystem<Localization>())
        localization->OnTextsChanged.Detach(this, &LocalizedTerm::HandleTextsChanged);
}

void LocalizedTerm::Start() {
    started_ = true;
    Refresh();
}

void LocalizedTerm::Refresh() {
    if (!IsActiveAndEnabled()) return;
    Localization& localization = GetGameObject().GetRuntime().GetSubsystem<Localization>();
    const LocalizationParams* params = GetComponent<LocalizationParams>();
    const std::string text = term_.empty() ? std::string{} : localization.Get(term_);
    text_ =
        params
            ? Localization::ApplyParameters(
                  text, [params](std::string_view name) { return params->GetParameterValue(name); })
            : text;
    const Localization::TextSetter& setter = setter_ ? setter_ : localization.GetTextSetter();
    // With no setter at all nothing here shows text (a runtime without UI): nothing to report.
    if (!setter || setter(GetGameObject(), text_)) return;
    // A setter that fails before Start stays silent, since the label may still be added; Start
    // tries again.
    if (started_ && !warned_) {
        warned_ = true;
        Log::Warning("LOCALIZATION - " + GetGameObject().Name() + " has no text label for \"" +
                     term_ + "\"");
    }
}

}  // namespace Engine
