/*
 * Fills one feed bubble from its CommentPanel and keeps it climbing without end. Start loads the
 * first comment, starts the floating icons one after another and begins the climb; each finished
 * climb then calls ApplyData, so the same cell is refilled rather than replaced. The size fitter
 * stays off until 0.2 s after ReloadData has set the first content.
 */
#include "battle/ReactionCell.h"

#include "battle/CommentPanel.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tweens.h"

std::string ReactionCell::ToDisplayText(const std::string& comment) {
    std::string out;
    out.reserve(comment.size());
    for (size_t i = 0; i < comment.size(); ++i) {
        // Only a backslash directly followed by n is converted, and both characters are consumed.
        // A backslash at the very end or before another letter is copied as it is.
        if (comment[i] == '\\' && i + 1 < comment.size() && comment[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += comment[i];
        }
    }
    return out;
}

void ReactionCell::Start() {
    if (imageBackground && !sizeFitter) {
        sizeFitter = imageBackground->view()->GetComponent<ds::ContentSizeFitter>();
    }
    if (sizeFitter) sizeFitter->SetEnabled(false);
    ReloadData();
    StartCoroutine(EnableFloatingIcons());
    StartMove();
}

// Used for the first fill; later climbs call ApplyData directly, without another fitter call.
void ReactionCell::ReloadData() {
    ApplyData();
    ds::Ref<ReactionCell> self = this;
    Invoke("EnableSizeFitter", 0.2f, [self] {
        if (self) self->EnableSizeFitter();
    });
}

void ReactionCell::ApplyData() {
    if (!commentPanel) return;
    std::string comment = ToDisplayText(commentPanel->GetRandomComment());
    if (textComment) textComment->SetText(comment);
    if (textReactionCount) textReactionCount->SetText(CommentPanel::GetRandomReactionCount());
    std::vector<std::string> icons = commentPanel->GetShuffleSprites();
    for (size_t i = 0; i < listIconReact.size() && i < icons.size(); ++i) {
        if (listIconReact[i]) listIconReact[i]->SetSprite(icons[i]);
        if (i < listIconFloating.size() && listIconFloating[i]) {
            // Every floating icon shows the first of the shuffled sprites, while the row beside
            // the count shows a different entry per slot.
            listIconFloating[i]->SetSprite(icons[0]);
        }
    }
    UpdateBackgroundHeight(comment);
}

void ReactionCell::UpdateBackgroundHeight(const std::string& comment) {
    if (!imageBackground) return;
    // Expects text already passed through ToDisplayText, where a break is a real newline: "a" then
    // "b" on two lines gives height 135, plain "ab" gives 100. The caller has checked
    // commentPanel, which is read here untested.
    bool multi = comment.find('\n') != std::string::npos;
    imageBackground->SetSprite(multi ? commentPanel->multiLineBG : commentPanel->singleLineBG);
    imageBackground->SetType(ds::Image::Type::Sliced);
    ds::View* v = imageBackground->view();
    v->SetSizeDelta({v->sizeDelta().x, multi ? multi_line_height : single_line_height});
}

void ReactionCell::EnableSizeFitter() {
    if (sizeFitter) sizeFitter->SetEnabled(true);
}

// Starts the icons 0.4 s apart, so the third begins 0.8 s after the first. An empty slot still
// takes its 0.4 s, which keeps the others on their beat.
ds::Routine ReactionCell::EnableFloatingIcons() {
    for (size_t i = 0; i < listIconFloating.size(); ++i) {
        if (listIconFloating[i] && listIconFloating[i]->view()->parent()) {
            ds::View* holder = listIconFloating[i]->view()->parent();
            holder->SetActive(true);
            // Each icon drifts up and fades, then starts again, so the row keeps bubbling.
            ds::View* icon = listIconFloating[i]->view();
            icon->SetAnchoredPosition({0, 0});
            ds::Tweens::AnchorPosY(icon, 90, 1.2f)->SetEase(ds::Ease::OutSine)->SetLoops(-1);
            ds::Tweens::Fade(listIconFloating[i].get(), 0, 1.2f)
                ->SetEase(ds::Ease::InQuad)
                ->SetLoops(-1);
        }
        co_await ds::WaitForSeconds{animation_delay};
    }
}

void ReactionCell::StartMove() {
    ds::View* v = view();
    ds::Vec2 p = v->anchoredPosition();
    v->SetAnchoredPosition({p.x, init_position_y});
    // Two climbs on the same view would fight over its y position, so an earlier one is ended
    // first.
    if (move_) move_->Kill();
    ds::Ref<ReactionCell> self = this;
    move_ = ds::Tweens::AnchorPosY(v, target_position_y, move_duration)
                ->SetEase(ds::Ease::Linear)
                ->SetDelay(moveDeplay)
                ->SetLoops(-1, ds::LoopType::Restart)
                ->OnStepComplete([self] {
                    // A fresh comment for every climb keeps the feed from repeating itself.
                    if (self) self->ApplyData();
                });
}
