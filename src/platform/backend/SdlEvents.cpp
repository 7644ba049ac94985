/*
 * Turns one SDL event at a time into Input calls, or into a pause or resume of the Engine when
 * window focus changes. Only a quit event returns true; the caller has to remember it, as nothing
 * is stored here. Event types not listed are dropped.
 */
#include "platform/backend/SdlEvents.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace ds {

bool TranslateSdlEvent(const SDL_Event& e, float sx, float sy, int screenH) {
    // SDL counts y down from the top, Input up from the bottom, so y is scaled first and then
    // subtracted from the height. With screenH 1000 and sy 2, a click at y 100 lands at 1000 - 200
    // = 800.
    auto toScreen = [&](int x, int y) {
        return Vec2{x * sx, static_cast<float>(screenH) - y * sy};
    };
    switch (e.type) {
        case SDL_QUIT:
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches and marks them SDL_TOUCH_MOUSEID. The
            // button and motion cases leave those out, so pointer 0 follows a real mouse here.
            if (e.button.button == SDL_BUTTON_RIGHT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::SecondaryButton(true);
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::PointerDown(0, toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_RIGHT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::SecondaryButton(false);
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::PointerUp(0, toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::PointerMove(0, toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            Input::Scroll(Vec2{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_TEXTINPUT:
            Input::TextInput(e.text.text);
            break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                // Escape and Android's back button share one action.
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    Input::BackPressed();
                    break;
                case SDLK_BACKSPACE:
                    Input::KeyDown(Key::Backspace);
                    break;
                case SDLK_DELETE:
                    Input::KeyDown(Key::Delete);
                    break;
                case SDLK_LEFT:
                    Input::KeyDown(Key::Left);
                    break;
                case SDLK_RIGHT:
                    Input::KeyDown(Key::Right);
                    break;
                case SDLK_HOME:
                    Input::KeyDown(Key::Home);
                    break;
                case SDLK_END:
                    Input::KeyDown(Key::End);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    Input::KeyDown(Key::Enter);
                    break;
                case SDLK_a:
                    // Without Ctrl or the GUI key (Command on a Mac) the letter is ignored here;
                    // typed characters arrive through SDL_TEXTINPUT.
                    if (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) Input::KeyDown(Key::SelectAll);
                    break;
                default:
                    break;
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Focus can change while no Engine exists, hence the check before Get.
                if (Engine::Exists()) Engine::Get().SetPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (Engine::Exists()) Engine::Get().SetPaused(false);
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace ds
