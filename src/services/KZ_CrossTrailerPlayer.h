// Plays a cross-promoted game's trailer on the panel. The desktop build has no video clips, so a
// trailer is a short looping animation made with tweens: the game's icon bouncing on a pastel
// stage with twinkling sparkles and a prop floating up. The clip name picks the stage colour and
// the prop, so each game keeps its own look. A missing icon sprite becomes a round badge with
// the game's initials.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/ServiceCrossProduct.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

class KZ_CrossTrailerPlayer : public ds::ComponentT<KZ_CrossTrailerPlayer> {
  public:
    // Called each time a clip's animation starts moving (its first animated frame), like a video
    // player's playback-started notification.
    std::function<void()> started;

    // Builds `product`'s trailer under this view (stretched over it) and loops it until Stop.
    void Play(const ServiceCrossProduct& product);
    // Ends the animation and removes the trailer's views.
    void Stop();
    bool isPlaying() const { return live_.playing; }
    // The clip playing (or last played).
    const std::string& clip() const { return live_.clip; }

    // The trailer's views go with this view; only its tweens need ending.
    void OnDestroy() override;

  private:
    // What is playing now; a copy made by Instantiate starts with nothing playing.
    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        ds::Ref<ds::View> stage;
        std::vector<ds::TweenPtr> tweens;
        std::string clip;
        bool playing = false;
        int generation = 0;  // a started call of an older clip is ignored
    };
    void Keep(ds::TweenPtr t) { live_.tweens.push_back(std::move(t)); }
    Live live_;
};
