// The audience feed beside the judging: comment bubbles (ReactionCell) with reaction counts and
// icons that climb through the panel endlessly. Comments come from a text asset, separated by '#';
// a backslash followed by n inside a comment marks a line break.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

class CommentPanel : public ds::ComponentT<CommentPanel> {
  public:
    // Path of the comment text asset (Resources::LoadText).
    std::string textDataComments = "data/battle/comments";
    std::string singleLineBG = "battle/bubble_single", multiLineBG = "battle/bubble_multi";
    std::vector<std::string> listIconSprites;
    std::vector<std::string> listComments;  // filled when the component is created

    // Splits a comment text at every '#' (empty pieces dropped, spaces at the ends trimmed).
    static std::vector<std::string> SplitComments(const std::string& text);
    // Slides the panel's first child up to y = 0 over 15 s, again and again.
    void StartAnimation();
    std::string GetRandomIcon() const;
    std::string GetRandomComment() const;
    // A uniform integer in [100, 999) as decimal text.
    static std::string GetRandomReactionCount();
    std::vector<std::string> GetShuffleSprites() const;

    void Awake() override;
    void OnEnable() override;

  private:
    ds::TweenPtr scroll_;
};
