/*
 * Keeps one reusable note view and replays it for each message. Show restarts a single fade-in,
 * hold and fade-out sequence held in live_, and the end of that sequence switches the view off.
 * OnDisable drops the sequence, whoever switched the view off.
 */
#include "ui/popup/KZ_Toast.h"

#include "platform/core/View.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/popup/PopupKit.h"

KZ_Toast* KZ_Toast::Build(ds::View* parent, const std::string& name) {
    ds::View* root = parent->CreateChild(name);
    root->Place({0.5f, 0}, {0, 560}, {900, 150});
    auto* toast = root->AddComponent<KZ_Toast>();
    auto* group = root->AddComponent<ds::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    ds::Image* pill = PopupKit::BuildImage(root, "Pill", "ui/button_lavender");
    pill->view()->StretchToParent();
    pill->SetRaycastTarget(false);
    ds::Text* text =
        PopupKit::BuildText(root, "Message", "", 40, ds::FontStyle::Bold, ds::Color::White());
    text->view()->StretchToParent(48, 12, 48, 12);
    text->SetBestFit(true, 28);
    text->shadow = true;
    text->SetRaycastTarget(false);
    toast->txtMessage = text;
    toast->group = group;
    root->SetActive(false);
    return toast;
}

void KZ_Toast::Show(const std::string& message) {
    message_ = message;
    if (txtMessage) txtMessage->SetText(message);
    // The previous sequence has to stop first: left running, its end would switch the view off in
    // the middle of the new message.
    if (live_.fade) live_.fade->Kill();
    view()->SetAsLastSibling();
    view()->SetActive(true);
    ds::CanvasGroup* g = group.get();
    if (!g) return;
    g->SetAlpha(0);
    ds::Ref<KZ_Toast> self = this;
    // The whole run takes 0.25 + 2.4 + 0.4 = 3.05 seconds, starting and ending fully transparent.
    auto seq = ds::Tweens::NewSequence();
    seq->Append(ds::Tweens::Fade(g, 1, 0.25f));
    seq->AppendInterval(kShowSeconds);
    seq->Append(ds::Tweens::Fade(g, 0, 0.4f));
    seq->OnComplete([self] {
        if (self) self->view()->SetActive(false);
    });
    seq->SetUpdate(true);
    live_.fade = seq;
}

bool KZ_Toast::IsShowing() const {
    return view()->activeInHierarchy();
}

void KZ_Toast::OnDisable() {
    if (live_.fade) live_.fade->Kill();
    live_.fade.reset();
}
