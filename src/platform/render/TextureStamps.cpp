#include "platform/render/TextureStamps.h"

#include <unordered_map>

namespace ds::TextureStamps {
namespace {
uint64_t g_now = 0;
// Never destroyed: textures held by other statics may be forgotten during exit.
std::unordered_map<SDL_Texture*, uint64_t>& Stamps() {
    static auto* m = new std::unordered_map<SDL_Texture*, uint64_t>();
    return *m;
}
}  // namespace

void Touch(SDL_Texture* tex) {
    if (tex) Stamps()[tex] = ++g_now;
}

void Forget(SDL_Texture* tex) {
    Stamps().erase(tex);
}

uint64_t Of(SDL_Texture* tex) {
    auto& m = Stamps();
    auto it = m.find(tex);
    return it == m.end() ? 0 : it->second;
}

uint64_t Now() {
    return g_now;
}

}  // namespace ds::TextureStamps
