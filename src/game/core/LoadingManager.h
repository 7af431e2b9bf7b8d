#pragma once

#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Gorsefield {

// Loads scenes behind the loading curtain (on the initial load the device's profile first,
// then signing in and merging the cloud copy without holding the curtain) and shows the reset
// curtain between rounds. Requests made while a curtain is up are dropped.
class LoadingManager : public Engine::Component {
public:
    static LoadingManager* Instance();

    void ShowLoading();
    void HideLoading();
    // The reset curtain doubles as a busy curtain for screens that wait on the network (the
    // daily rewards' calendar, a sign-in): ShowReset() when the wait starts, HideReset() when
    // it ends. It covers the screen with a turning ball and "Loading" until then (nothing
    // times it out), and loads and resets asked for meanwhile are dropped.
    void ShowReset();
    void HideReset();
    void LoadScene(const std::string& sceneName, bool initialLoad);
    void ResetScene(bool adWillPlay);

    void HandleLocalPlayerLoaded();
    void HandleAuthenticationSuccess();
    void HandleAuthenticationFailure(std::string error);

    bool IsLoading() const { return _isLoading; }
    // A curtain went up (true) or down: the animator's boolean ("Loading" or "Reset").
    Engine::Event<const char*, bool> OnCurtainChanged;
    bool IsAuthenticated() const { return _authenticated; }

    // Scene content: the curtain's animator with the "Loading" and "Reset" booleans.
    void SetLoadingAnimator(Engine::Animator* animator) { _loadingAnimator = animator; }
    // Replace the device copy's load and the cloud merge after it (tests); the load must
    // end by calling HandleLocalPlayerLoaded.
    void SetProfileLoadStarter(std::function<void(LoadingManager&)> starter) {
        _startProfileLoad = std::move(starter);
    }
    void SetCloudMergeStarter(std::function<void(LoadingManager&)> starter) {
        _startCloudMerge = std::move(starter);
    }

protected:
    void Awake() override;

private:
    void SetCurtain(const char* parameter, bool value);
    void StartProfileLoad();
    void StartCloudMerge();
    void DetachAuthentication();
    Engine::Routine SceneLoadRoutine(std::string sceneName);
    Engine::Routine ResetRoutine(bool adWillPlay);

    Engine::WeakRef<Engine::Animator> _loadingAnimator;
    std::function<void(LoadingManager&)> _startProfileLoad;
    std::function<void(LoadingManager&)> _startCloudMerge;
    bool _isLoading = false;
    bool _authenticated = false;
    bool _mergeStarted = false;
};

}  // namespace Gorsefield
