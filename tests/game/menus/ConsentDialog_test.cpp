#include "game/menus/ConsentDialog.h"

#include <gtest/gtest.h>

#include "game/menus/MenuTestSupport.h"
#include "game/services/AnalyticsManager.h"

namespace Gorsefield {
namespace {

using Testing::MenuGameTest;

struct ConsentDialogTest : MenuGameTest {
    bool Open() const {
        const auto* dialog = runtime->FindObjectOfType<ConsentDialog>(true);
        return dialog && dialog->IsOpen();
    }
    static void ConfigurePostHog() {
        // Unreachable: only whether a service is set up matters here.
        Engine::Settings::Set("posthog_host", "http://127.0.0.1:9");
        Engine::Settings::Set("posthog_project_key", "phc_test");
    }
};

TEST_F(ConsentDialogTest, AskedOnceWhenAServiceIsSetUpAndTheAnswerIsKept) {
    // Nothing set up: nothing to ask.
    StartGame(false);
    EXPECT_FALSE(Open());
    EXPECT_EQ(AnalyticsManager::StoredConsent(), AnalyticsConsent::Unasked);

    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree);
        Restart();
        ConfigurePostHog();
        StartGame(false);
        ASSERT_TRUE(Open());
        // Nothing under the question answers.
        EXPECT_FALSE(Engine::PressButtonNamed(*runtime, "PlayButton"));
        Press(agree ? "ConsentYesButton" : "ConsentNoButton");
        EXPECT_FALSE(Open());
        EXPECT_EQ(AnalyticsManager::StoredConsent(),
                  agree ? AnalyticsConsent::Granted : AnalyticsConsent::Refused);
        EXPECT_EQ(Engine::PlayerPrefs::GetString(AnalyticsManager::INSTALL_ID_KEY).empty(), !agree);
        // Home again later in the run: not asked again.
        Press("PlayButton");
        GameManager::Instance()->SetGameState(GameStates::Menu);
        Wait(1.0);
        EXPECT_FALSE(Open());
    }
}

}  // namespace
}  // namespace Gorsefield
