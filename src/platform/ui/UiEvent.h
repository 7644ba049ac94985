// A list of listeners a widget calls when something happens (a click, a new value).
// Listeners run in the order they were added; adding or removing listeners from inside a
// listener affects the next Invoke, not the running one.
//
// Instantiate copies the listeners with the widget: a copied listener still calls what it
// captured, so capture Refs rather than raw pointers when the widget is a template.
#pragma once
#include <functional>
#include <vector>

namespace ds {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener fn) {
        if (fn) listeners_.push_back(std::move(fn));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        std::vector<Listener> copy = listeners_;
        for (auto& fn : copy) fn(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace ds
