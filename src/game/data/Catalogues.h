#pragma once

#include <string>

namespace Gorsefield {

// Start-up check of the player-data content: loads the five catalogues and reads the upgrade
// price table. False with one message naming the file and the broken rule; start-up should
// stop and show it.
bool LoadAllCatalogues(std::string& error);

}  // namespace Gorsefield
