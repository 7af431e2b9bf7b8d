#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/PlayerData.h"
#include "game/data/XMLEncryption.h"

namespace Gorsefield {

// The profile's XML text, as the device file and the cloud copy hold it before encryption.
std::optional<std::string> WritePlayerXml(const PlayerData& player, std::string* error = nullptr);
// None (with the reason) when the text is not a PlayerData document or a value does not read.
std::optional<PlayerData> ReadPlayerXml(std::string_view text, std::string* error = nullptr);

// Why bytes did not give a profile.
enum class DecodeFailure { None, NoKey, Cipher, Text, Document };

// Encrypted bytes of the profile (device file and cloud object), with the deployment's key.
std::optional<std::string> EncodeProfile(const PlayerData& player, std::string* error = nullptr);
std::optional<std::string> EncodeProfile(const PlayerData& player, const ProfileKey& key,
                                         std::string* error = nullptr);
std::optional<PlayerData> DecodeProfile(std::string_view bytes, DecodeFailure* failure = nullptr,
                                        std::string* error = nullptr);
std::optional<PlayerData> DecodeProfile(std::string_view bytes, const ProfileKey& key,
                                        DecodeFailure* failure = nullptr,
                                        std::string* error = nullptr);

}  // namespace Gorsefield
