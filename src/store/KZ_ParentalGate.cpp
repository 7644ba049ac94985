/*
 * Asks an addition question and holds the purchase callback until an answer is tapped. AskOn finds
 * or builds one gate per layer, Ask fills in the question and stores the callback, and the answer
 * buttons lead to OnAnswer, which hides the popup and compares the index with the one Ask drew.
 */
#include "store/KZ_ParentalGate.h"

#include "core/KZ_Utilities.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "store/StoreLook.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/PopupKit.h"

namespace {
const char* kWords[] = {"zero", "one",   "two",   "three", "four", "five",
                        "six",  "seven", "eight", "nine",  "ten"};
}

// Reuses the same views for each question. A callback still waiting from an earlier Ask is
// replaced and will not run.
void KZ_ParentalGate::Ask(std::function<void()> passed) {
    passed_ = std::move(passed);
    // Both numbers must stay within kWords, whose last index is 10.
    int a = KZ_Utilities::RandomRange(4, 10);
    int b = KZ_Utilities::RandomRange(3, 10);
    int sum = a + b;
    if (ds::Text* q = txtQuestion.get())
        q->SetText(TrFormat("What is {0} plus {1}?", {TrText(kWords[a]), TrText(kWords[b])}, q));
    correct_ = KZ_Utilities::RandomRange(0, 3);
    // One wrong answer lies above the sum and the other below it, so the three numbers differ. The
    // smallest sum is 4 + 3 = 7, which keeps the lower one positive.
    int wrong1 = sum + KZ_Utilities::RandomRange(1, 4);
    int wrong2 = sum - KZ_Utilities::RandomRange(1, 4);
    int others[2] = {wrong1, wrong2};
    // The wrong values fill the slots around the right one. For 7 + 5 with correct_ = 1, wrong1 =
    // 15 and wrong2 = 10, the buttons read 15, 12, 10.
    for (int i = 0, o = 0; i < 3; ++i) {
        int value = i == correct_ ? sum : others[o++];
        if (ds::Text* t = txtAnswers[i].get()) t->SetText(std::to_string(value));
    }
    // Over whatever popup asked for it (the settings popup may have been made after the gate).
    view()->SetAsLastSibling();
    view()->SetActive(true);
}

KZ_ParentalGate* KZ_ParentalGate::AskOn(ds::View* layer, std::function<void()> passed) {
    if (!layer) {
        ds::Log::Warn("parental gate: no screen to ask on; the purchase does not start");
        return nullptr;
    }
    ds::View* existing = layer->Find(kViewName);
    KZ_ParentalGate* gate = existing ? existing->GetComponent<KZ_ParentalGate>() : nullptr;
    if (!gate) gate = Build(layer);
    gate->Ask(std::move(passed));
    return gate;
}

void KZ_ParentalGate::OnAnswer(int index) {
    // The callback is taken out before it runs, so a second tap while the popup hides finds
    // nothing to run, and a callback that calls Ask again does not lose its new request.
    std::function<void()> passed = std::move(passed_);
    passed_ = nullptr;
    if (auto* anim = view()->GetComponent<KZ_PopupAnimation>()) anim->OnHide();
    if (index == correct_ && passed) passed();
}

KZ_ParentalGate* KZ_ParentalGate::Build(ds::View* parent) {
    ds::View* root = parent->CreateChild(kViewName);
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root, {.title = "ASK A GROWN-UP", .panelSize = {900, 860}});
    auto* gate = root->AddComponent<KZ_ParentalGate>();
    ds::Image* shield = StoreLook::Picture(p.body, "Shield", "ui/store_shield");
    StoreLook::At(shield->view(), {0.5f, 1}, {0, -150}, {200, 200});
    ds::Text* q =
        StoreLook::Label(p.body, "Question", "", 48, ds::FontStyle::Bold, StoreLook::kPlum);
    StoreLook::At(q->view(), {0.5f, 1}, {0, -320}, {800, 80});
    gate->txtQuestion = q;
    ds::Text* hint = StoreLook::Label(p.body, "Hint", "Tap the right answer to continue.", 34,
                                      ds::FontStyle::Medium, StoreLook::kPlum.WithAlpha(0.75f));
    StoreLook::At(hint->view(), {0.5f, 1}, {0, -400}, {800, 50});
    ds::Ref<KZ_ParentalGate> ref = gate;
    for (int i = 0; i < 3; ++i) {
        ds::Button* b = PopupKit::BuildButton(p.body, "Answer_" + std::to_string(i), "0",
                                              "ui/button_lavender", {220, 150});
        // Centres the three buttons at x = -250, 0 and 250. Their "0" labels are placeholders
        // until Ask writes the numbers.
        StoreLook::At(b->view(), {0.5f, 0}, {(static_cast<float>(i) - 1) * 250, 130}, {220, 150});
        gate->txtAnswers[i] = PopupKit::ButtonLabel(b);
        b->onClick.AddListener([ref, i] {
            if (ref) ref->OnAnswer(i);
        });
    }
    return gate;
}
