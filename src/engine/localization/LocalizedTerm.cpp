#include "engine/localization/LocalizedTerm.h"

#include "engine/core/Runtime.h"
#include "engine/localization/LocalizationParams.h"
#include "engine/platform/Log.h"

namespace Engine {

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
    GetGameObject().GetRuntime().GetSubsystem<Localization>().OnLanguageChanged.Attach(
        this, &LocalizedTerm::HandleLanguageChanged);
    listening_ = true;
    Refresh();
}

void LocalizedTerm::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (auto* localization = GetGameObject().GetRuntime().FindSubsystem<Localization>())
        localization->OnLanguageChanged.Detach(this, &LocalizedTerm::HandleLanguageChanged);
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
    if (setter && setter(GetGameObject(), text_)) return;
    if (!warned_) {
        warned_ = true;
        Log::Warning("LOCALIZATION - " + GetGameObject().Name() + " has no text label for \"" +
                     term_ + "\"");
    }
}

}  // namespace Engine
