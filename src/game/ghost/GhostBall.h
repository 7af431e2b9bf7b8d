#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/course/GolfBallController.h"
#include "game/ghost/DriveRecord.h"

namespace Gorsefield {

// The best drive's ghost: a translucent ball and its trail following the recorded path frame
// by frame beside the real ball, and a post standing where that drive ended with its yards
// over it. Nothing is simulated, so the ghost flies the same at any window size.
class GhostBall : public Engine::Component {
public:
    // Starts the ghost at the tee of `ball`, which may stand elsewhere than the record's.
    void Play(const DriveRecord& best, const GolfBallController& ball);

    // A pale core in a dark rim: the core carries it over turf, the rim over sky and clouds.
    // The core is nearly opaque, or the rim under it would grey it.
    static constexpr float kAlpha = 0.85f;
    static constexpr float kRimAlpha = 0.6f;
    static constexpr float kRimScale = 1.3f;  // of the core's size
    static constexpr int kTrailDots = 8;
    static constexpr int kTrailSpacing = 2;  // frames between dots
    // Tall enough that its label clears the previous-best sign, which stands at the same spot.
    static constexpr int kPostBalls = 9;
    static constexpr float kPostSpacing = 0.5f;  // world units between the post's balls

    // The localization term of the post's label and its parameter, the best drive's yards.
    static constexpr const char* POST_TERM = "MENU_HUD_GHOST_BEST";
    static constexpr const char* POST_PARAM = "DISTANCE";

    // Where the ghost is `frame` frames into its flight: the path's last point once it ends.
    static Engine::Vector2 At(const std::vector<Engine::Vector2>& path, std::size_t frame);

    // The post's label as the player reads it (empty until it is shown).
    std::string PostLabel() const;
    float BestYards() const { return _bestYards; }
    bool Assisted() const { return _assisted; }

protected:
    void LateUpdate() override;

private:
    void BuildPostLabel();
    void PlacePostLabel();

    std::vector<Engine::Vector2> _path;
    Engine::WeakRef<Engine::GameObject> _head;
    std::vector<Engine::WeakRef<Engine::GameObject>> _trail;
    Engine::WeakRef<Engine::RectTransform> _postLabel;
    Engine::WeakRef<Engine::LocalizedTerm> _postTerm;
    Engine::WeakRef<Engine::TextLabel> _postText;
    Engine::Vector2 _postTop;
    float _bestYards = 0.0f;
    bool _assisted = false;
    std::size_t _frame = 0;
};

}  // namespace Gorsefield
