// One bubble of the audience feed: a comment on a single- or two-line background, a reaction
// count with its icons, and a few icons floating up beside it. It climbs from y = -570 to 380 in
// 4 s after `moveDeplay` seconds, again and again, with a new comment for every climb.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CommentPanel;

class ReactionCell : public ds::ComponentT<ReactionCell> {
  public:
    static constexpr float single_line_height = 100;
    static constexpr float multi_line_height = 135;
    static constexpr float animation_delay = 0.4f;
    static constexpr float target_position_y = 380.0f;
    static constexpr float init_position_y = -570.0f;
    static constexpr float move_duration = 4.0f;

    float moveDeplay = 1;
    ds::Ref<CommentPanel> commentPanel;
    ds::Ref<ds::Text> textComment, textReactionCount;
    ds::Ref<ds::Image> imageBackground;
    std::vector<ds::Ref<ds::Image>> listIconReact;
    std::vector<ds::Ref<ds::Image>> listIconFloating;  // each inside its own parent view
    ds::Ref<ds::ContentSizeFitter> sizeFitter;

    // Turns the backslash-n pairs of a comment into line breaks.
    static std::string ToDisplayText(const std::string& comment);
    void ReloadData();
    void ApplyData();
    void UpdateBackgroundHeight(const std::string& comment);
    void EnableSizeFitter();
    void StartMove();

    void Start() override;

  private:
    ds::Routine EnableFloatingIcons();
    ds::TweenPtr move_;
};
