// A short note that floats up over the screen for a moment and fades away by itself: a kind word
// after something that did not happen (a video closed before its end) or a small confirmation.
// It takes no touches. One toast per canvas; a new message replaces the one showing.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace ds {
class CanvasGroup;
class Text;
}  // namespace ds

class KZ_Toast : public ds::ComponentT<KZ_Toast> {
  public:
    // Seconds the note stays fully shown (the fades come on top).
    static constexpr float kShowSeconds = 2.4f;

    ds::Ref<ds::Text> txtMessage;
    ds::Ref<ds::CanvasGroup> group;

    // Builds the toast's views under `parent` (a pill in the lower third), hidden.
    static KZ_Toast* Build(ds::View* parent, const std::string& name = "Toast");

    // Shows `message`, fading in, holding and fading out on unscaled time.
    void Show(const std::string& message);
    bool IsShowing() const;
    const std::string& message() const { return message_; }

    void OnDisable() override;

  private:
    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        ds::TweenPtr fade;
    };
    Live live_;
    std::string message_;
};
