// The studio palette's tab bar: backgrounds, stickers, bubbles and the doll list. Its pages are
// the resources "ImageDecoreScrolls/ImageDecore_{n}_scrollview", created on first use.
#pragma once
#include <string>

#include "doll/KZ_DecoreControllerBase.h"

class KZ_ImageDecoreController : public KZ_DecoreControllerBase {
  public:
    std::unique_ptr<ds::Component> Clone() const override {
        return std::make_unique<KZ_ImageDecoreController>(*this);
    }
    const char* TypeName() const override { return "KZ_ImageDecoreController"; }
    // "ImageDecoreScrolls/ImageDecore_{n}_scrollview".
    std::string GetScrollPageName(int decoreId) const override;
    static std::string PagePath(int index);
    // Opens the default tab and registers as the user data manager's page controller.
    void Start() override;
    void OnDestroy() override;
};
