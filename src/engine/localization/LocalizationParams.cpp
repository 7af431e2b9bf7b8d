/*
 * Stores a named value and at once has the LocalizedTerm components on the same object rebuild
 * their texts, which read it back through GetParameterValue.
 */
#include "engine/localization/LocalizationParams.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTerm.h"

namespace Engine {

void LocalizationParams::SetParameterValue(const std::string& name, std::string value) {
    values_.insert_or_assign(name, std::move(value));
    for (LocalizedTerm* term : GetGameObject().GetComponents<LocalizedTerm>())
        term->Refresh();
}

const std::string* LocalizationParams::GetParameterValue(std::string_view name) const {
    const auto it = values_.find(name);
    // The pointer aims into values_, so a later set of that name changes what it points to.
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace Engine
