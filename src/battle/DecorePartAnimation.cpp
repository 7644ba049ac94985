/*
 * Plays the judging of one doll as coroutines, one stage per call. AnimationAppear walks the
 * stage's anchors, pops the matching doll layer and collects a sparkle for each, then sends the
 * sparkles to the score label and hands over to UpdateScoreText. The count starts from the number
 * the label already shows, so the score given to a stage is a running total and not that stage's
 * own points.
 */
#include "battle/DecorePartAnimation.h"

#include <charconv>
#include <memory>

#include "battle/BattleServices.h"
#include "battle/EffectManager.h"
#include "core/KZ_Utilities.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

namespace {

// The doll switches the layer of an empty category off (its view, or the image itself).
bool Shown(const ds::Image* image) {
    return image->enabled() && image->view()->activeSelf();
}

}  // namespace

bool DecorePartAnimation::IsPartHasItem(const std::vector<ds::Ref<ds::Image>>& listImages) {
    // One present part is enough for the stage to count; an empty list gives false.
    for (const auto& img : listImages)
        if (img == nullptr || Shown(img.get())) return true;
    return false;
}

int DecorePartAnimation::GetCountPartAvailable() const {
    int n = 0;
    for (const auto* list : {&listImages1, &listImages2, &listImages3})
        if (IsPartHasItem(*list)) ++n;
    return n;
}

ds::Routine DecorePartAnimation::StartAnimation1(int score) {
    return AnimationAppear(listParts1, listImages1, score);
}
ds::Routine DecorePartAnimation::StartAnimation2(int score) {
    return AnimationAppear(listParts2, listImages2, score);
}
ds::Routine DecorePartAnimation::StartAnimation3(int score) {
    return AnimationAppear(listParts3, listImages3, score);
}

// Both lists are taken by value: the coroutine keeps its own copies across the waits, so later
// changes to the members do not disturb a running stage.
ds::Routine DecorePartAnimation::AnimationAppear(std::vector<ds::Ref<ds::View>> listParts,
                                                 std::vector<ds::Ref<ds::Image>> listImages,
                                                 int score) {
    std::vector<ds::Ref<ds::View>> effects;
    for (size_t i = 0; i < listParts.size(); ++i) {
        ds::Ref<ds::Image> image = i < listImages.size() ? listImages[i] : nullptr;
        // A null entry is always judged; a layer the doll switched off is an empty category.
        if ((image && !Shown(image.get())) || !listParts[i]) continue;
        if (image) {
            ds::View* v = image->view();
            // The original scale is kept before growing, so the second tween returns to exactly
            // that size; the Ref covers a layer destroyed in between.
            ds::Vec2 s = v->localScale();
            ds::Ref<ds::View> ref = v;
            ds::Tweens::Scale(v, ds::Vec2{s.x + 0.2f, s.y + 0.2f}, 0.2f)->OnComplete([ref, s] {
                if (ref) ds::Tweens::Scale(ref.get(), s, 0.2f);
            });
        }
        ds::View* fx = nullptr;
        if (effectManager) {
            fx = isPlayer ? effectManager->SpawnPartMyFx(listParts[i].get())
                          : effectManager->SpawnPartEnemyFx(listParts[i].get());
        }
        BattleServices::PlaySound(9);
        if (fx) effects.push_back(fx);
        co_await ds::WaitForSeconds{0.5f};
    }
    // With no sparkle in flight nothing would ever set the arrival flag, and the wait loop below
    // would not end.
    if (effects.empty()) {
        co_await ds::NextFrame{};
        co_return;
    }
    co_await ds::WaitForSeconds{0.5f};
    BattleServices::PlaySound(22);
    // Shared between the tween callbacks and this coroutine, so the flag stays valid whichever of
    // them ends last. The first arrival sets it; all flights start together and last 0.5 s.
    auto arrived = std::make_shared<bool>(false);
    ds::Vec2 t = textScore ? textScore->view()->position() : ds::Vec2{0, 0};
    for (auto& fx : effects) {
        if (!fx) continue;
        ds::Vec2 f = fx->position();
        float d = static_cast<float>(KZ_Utilities::RandomRange(-5, 5));
        // Halfway to the label, shifted sideways by d: from (0, 0) to (100, 40) with d = 3 the
        // path bends through (53, 20).
        ds::Vec2 mid{(f.x + t.x) * 0.5f + d, (f.y + t.y) * 0.5f};
        ds::Ref<ds::View> ref = fx;
        ds::Tweens::Path(fx.get(), {mid, t}, 0.5f, ds::PathSpace::World)
            ->SetEase(ds::Ease::Linear)
            ->OnComplete([arrived, ref] {
                *arrived = true;
                if (ref) ds::Destroy(ref.get());
            });
    }
    // A plain frame loop: a capturing predicate inside co_await trips GCC 12's coroutines.
    while (!*arrived) co_await ds::NextFrame{};
    co_await UpdateScoreText(score);
    co_await ds::NextFrame{};
}

ds::Routine DecorePartAnimation::UpdateScoreText(int score) {
    if (!textScore) co_return;
    ds::View* label = textScore->view();
    ds::Vec2 s = label->localScale();
    ds::Ref<ds::View> ref = label;
    ds::Tweens::Scale(label, ds::Vec2{s.x + 0.5f, s.y + 0.5f}, 0.2f)
        ->SetEase(ds::Ease::OutBack)
        ->OnComplete([ref, s] {
            if (ref) ds::Tweens::Scale(ref.get(), s, 0.2f);
        });
    const std::string& text = textScore->text();
    int c = 0;
    // Text that does not start with a number leaves c at 0.
    std::from_chars(text.data(), text.data() + text.size(), c);
    // One point per 0.02 s of game time; frames longer than that show several points at once.
    double due = ds::Time::time();
    while (c < score) {
        ++c;
        if (!textScore) co_return;
        textScore->SetText(std::to_string(c));
        // The due time advances by fixed steps instead of restarting from now, so late frames are
        // caught up. Starting at time 0, a wait that resumes at 0.05 shows point 2 (due 0.04) and
        // point 3 (due 0.06) before waiting again.
        due += 0.02;
        double now = ds::Time::time();
        if (now < due) co_await ds::WaitForSeconds{static_cast<float>(due - now)};
    }
    co_await ds::NextFrame{};
}
