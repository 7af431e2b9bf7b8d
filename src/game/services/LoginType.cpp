#include "game/services/LoginType.h"

namespace Gorsefield {

const char* ToString(LoginType type) {
    switch (type) {
        case LoginType::Email:
            return "Email";
        case LoginType::Facebook:
            return "Facebook";
        case LoginType::Google:
            return "Google";
        case LoginType::Twitter:
            return "Twitter";
    }
    return "Unknown";
}

}  // namespace Gorsefield
