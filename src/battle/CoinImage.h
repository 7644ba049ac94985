// The coin balance label shared by every screen: the newest one registers itself and the coin
// balance refreshes it on every change (KZ_GameData's refreshCoinDisplay hook).
#pragma once
#include "platform/core/Component.h"

namespace ds {
class Text;
}

class CoinImage : public ds::ComponentT<CoinImage> {
  public:
    static CoinImage* instance;
    ds::Ref<ds::Text> txtCoin;  // may be absent

    // Writes the coin balance in decimal into txtCoin (nothing without a label).
    void RefreshCoinView();
    void AddCoinTapped() {}

    void Awake() override;
    void Start() override { RefreshCoinView(); }
    void OnDestroy() override;
};
