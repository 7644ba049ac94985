/*
 * Holds the small working parts behind the chest screens. The coin label is refreshed through a
 * hook left in KZ_GameData, and the chest travels as a picture: ShowIn ties the preview camera's
 * target texture to an image, and OnDestroy unties both. The sounds run as a chain, the chest
 * first and its reward a second later.
 */
#include <algorithm>
#include <cmath>

#include "battle/Chest.h"
#include "battle/ChestCamera.h"
#include "battle/ChestHooks.h"
#include "battle/ChestRewardAnimation.h"
#include "battle/CoinImage.h"
#include "core/KZ_GameData.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/KZ_SoundManager.h"

ChestHooks& ChestHooks::hooks() {
    static ChestHooks h;
    return h;
}

void PlayChestSound(int index) {
    if (KZ_SoundManager::instance) KZ_SoundManager::instance->PlaySound(index);
}

// ---- CoinImage ----------------------------------------------------------------------------------

CoinImage* CoinImage::instance = nullptr;

void CoinImage::Awake() {
    instance = this;
    // The lambda looks `instance` up when it runs, so after the label is destroyed it does
    // nothing.
    KZ_GameData::hooks().refreshCoinDisplay = [] {
        if (CoinImage::instance) CoinImage::instance->RefreshCoinView();
    };
}

void CoinImage::RefreshCoinView() {
    if (txtCoin) txtCoin->SetText(std::to_string(KZ_GameData::coin()));
}

void CoinImage::OnDestroy() {
    // A newer CoinImage may already hold the slot, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

// ---- Chest, its camera and its sounds -----------------------------------------------------------

void Chest::EnableGlow() {
    if (glow) glow->SetActive(true);
}

void ChestCamera::ShowIn(ds::Image* image) {
    auto* camera = GetComponent<ds::Camera>();
    if (!camera || !image) {
        ds::Log::Warn("[chest] the chest preview has no camera or no picture to show it in");
        return;
    }
    // As many texture pixels as the picture covers on screen (canvas units × screen scale).
    ds::Vec2 size = image->view()->size();
    auto* canvas = image->view()->root()->GetComponent<ds::Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // A 700 × 580 picture at scale 1.5 gets 1050 × 870 pixels. The clamp gives a picture of zero
    // size 16 pixels a side and stops at 2048.
    int w = std::clamp(static_cast<int>(std::ceil(size.x * scale)), 16, 2048);
    int h = std::clamp(static_cast<int>(std::ceil(size.y * scale)), 16, 2048);
    camera->targetTexture = ds::Texture::CreateTarget(w, h);
    image->SetSprite(ds::Sprites::FromTexture(camera->targetTexture, size, "chest/preview"));
    target = image;
}

void ChestCamera::OnDestroy() {
    if (auto* camera = GetComponent<ds::Camera>()) camera->targetTexture = nullptr;
    if (target) target->SetSprite(static_cast<const ds::Sprite*>(nullptr));
}

void ChestRewardAnimation::PlaySoundChest() {
    PlayChestSound(kSoundChest);
    Invoke("PlaySoundChestReward", 1.0f, [this] { PlaySoundChestReward(); });
}

void ChestRewardAnimation::PlaySoundChestReward() {
    PlayChestSound(kSoundChestReward);
}
