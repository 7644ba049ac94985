#include "battle/Chest.h"
#include "battle/ChestCamera.h"
#include "battle/ChestHooks.h"
#include "battle/ChestRewardAnimation.h"
#include "battle/CoinImage.h"
#include "core/KZ_GameData.h"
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
    KZ_GameData::hooks().refreshCoinDisplay = [] {
        if (CoinImage::instance) CoinImage::instance->RefreshCoinView();
    };
}

void CoinImage::RefreshCoinView() {
    if (txtCoin) txtCoin->SetText(std::to_string(KZ_GameData::coin()));
}

void CoinImage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// ---- Chest, its camera and its sounds -----------------------------------------------------------

void Chest::EnableGlow() {
    if (glow) glow->SetActive(true);
}

void ChestCamera::OnDestroy() {
    if (target) target->SetSprite(static_cast<const ds::Sprite*>(nullptr));
}

void ChestRewardAnimation::PlaySoundChest() {
    PlayChestSound(kSoundChest);
    Invoke("PlaySoundChestReward", 1.0f, [this] { PlaySoundChestReward(); });
}

void ChestRewardAnimation::PlaySoundChestReward() {
    PlayChestSound(kSoundChestReward);
}
