#pragma once

#include "engine/harness/ScriptRunner.h"

namespace Gorsefield {

// Script commands of the accounts and the cloud copy:
//   wait-cloud                          waits until no sign-in or cloud transfer runs
//   sign-in google|facebook|twitter link|login FILE
//       links (or signs in with) the identity whose provider credential FILE holds, as the
//       account window does after the provider's page: JSON {"postBody": "...", "email": "..."}.
//       A sign-in then reloads the profile and uploads it. Fails with the LOGIN_ERROR_* term.
void AddAccountCommands(Engine::Harness::ScriptRunner& runner);

}  // namespace Gorsefield
