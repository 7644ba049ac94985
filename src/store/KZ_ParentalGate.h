// The grown-ups' check before every real-money purchase, as the stores' kids' categories ask:
// a small sum in words ("What is seven plus five?") with three numbered answers. The right one
// runs the purchase; a wrong one or the close button does nothing but close.
#pragma once
#include <array>
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class KZ_ParentalGate : public ds::ComponentT<KZ_ParentalGate> {
  public:
    static constexpr const char* kViewName = "ParentalGate";
    ds::Ref<ds::Text> txtQuestion;
    std::array<ds::Ref<ds::Text>, 3> txtAnswers;
    // Draws a new question and shows the gate; `passed` runs once, on the right answer.
    void Ask(std::function<void()> passed);
    void OnAnswer(int index);
    int correctIndex() const { return correct_; }

    // Builds the gate (inactive) under `parent`, named kViewName.
    static KZ_ParentalGate* Build(ds::View* parent);
    // The gate under `layer` (built there the first time), asked before `passed`. With no layer
    // there is nothing to ask on and `passed` does not run.
    static KZ_ParentalGate* AskOn(ds::View* layer, std::function<void()> passed);

  private:
    std::function<void()> passed_;
    int correct_ = 0;
};
