#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/localization/Localization.h"

namespace Engine {

// Shows a term's text in the current language on its object, filled with the parameters of a
// LocalizationParams beside it, and shows it again when the language, the term or a parameter
// changes. The text goes to this component's setter, else to the localization's (the UI's
// text label); an object that has nothing to show it on is logged once.
class LocalizedTerm : public Component {
public:
    LocalizedTerm() = default;
    explicit LocalizedTerm(std::string term) : term_(std::move(term)) {}
    LocalizedTerm(const LocalizedTerm& other);

    void SetTerm(std::string term);
    const std::string& Term() const { return term_; }
    // The text as last shown.
    const std::string& Text() const { return text_; }
    void SetTextSetter(Localization::TextSetter setter);

    // Looks the term up again and shows it (only while enabled and active).
    void Refresh();

protected:
    void OnEnable() override;
    // Again once every component of the object exists, so a label added after this one shows it.
    void Start() override;
    void OnDisable() override;

private:
    void HandleTextsChanged() { Refresh(); }

    std::string term_;
    std::string text_;
    Localization::TextSetter setter_;
    bool warned_ = false;
    bool listening_ = false;
    bool started_ = false;
};

}  // namespace Engine
