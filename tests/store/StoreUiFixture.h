// A live scene on a phone screen (the popup fixture) with the store's test set-up: a fresh
// preference store, the fake billing service behind a live purchase controller, and rewarded
// videos that the test answers (`watch` decides whether a video is watched to the end).
#pragma once
#include "StoreTestEnv.h"
#include "platform/scene/Resources.h"
#include "ui/popup_fixture.h"

namespace store_test {

class StoreUiFixture : public popup_test::PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        env_.SetUpForUi();
        StoreServices::hooks().showVideo = [this](const std::string& place,
                                                  std::function<void()> rewarded) {
            videos.push_back(place);
            if (watch && rewarded) rewarded();
        };
    }
    void TearDown() override {
        env_.TearDownForUi();
        ds::Resources::ClearCache();
        PopupFixture::TearDown();
    }

    struct Env : StoreTestEnv {
        void SetUpForUi() { SetUp(); }
        void TearDownForUi() { TearDown(); }
        void TestBody() override {}
        using StoreTestEnv::billing;
        using StoreTestEnv::Count;
        using StoreTestEnv::Drain;
        using StoreTestEnv::events;
        using StoreTestEnv::fake;
        using StoreTestEnv::Id;
        using StoreTestEnv::StartController;
    };
    Env env_;
    std::vector<std::string> videos;
    bool watch = true;
};

}  // namespace store_test
