#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Engine {

// Named values ("TARGET" -> "250") for the {[TARGET]} places in the texts of the term
// components on the same object; setting one shows those texts again.
class LocalizationParams : public Component {
public:
    void SetParameterValue(const std::string& name, std::string value);
    // Null when the parameter was never set.
    const std::string* GetParameterValue(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace Engine
