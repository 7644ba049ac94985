// The popup holder: lazy instantiation from "Popups/…" templates, reuse, the tablet variant,
// popups that destroy themselves, missing templates and holders without an animator.
#include <string>

#include "platform/scene/Resources.h"
#include "platform/tween/Tweens.h"
#include "popup_fixture.h"
#include "ui/popup/KZ_PopupCache.h"

using popup_test::PopupFixture;

namespace {

// A template counted as it is built, with an animator (scale) and a marker component.
struct Marker : ds::ComponentT<Marker> {
    // The template name stamped on the root by the builder, so a test can read back which template
    // the holder really instantiated.
    std::string templateName;
};

// Registers small templates that differ in one respect each: a tablet variant, one that destroys
// itself on hide and one without an animator. Tests open them through a holder and judge by the
// marker, the child count and the build counter.
class PopupCacheTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        for (const char* name :
             {"CacheTest", "tablet_CacheTest", "CacheTestDestroy", "CacheTestPlain"})
            Register(name);
    }
    void TearDown() override {
        ds::Resources::ClearCache();
        PopupFixture::TearDown();
    }

    void Register(const std::string& name) {
        // The name is captured by value, because the builder runs at some later opening, when the
        // reference parameter no longer exists. It also captures the fixture for the counter, so
        // it must not run once the fixture is gone.
        ds::Resources::RegisterPrefab(std::string("Popups/") + name, [this, name] {
            ++builds;
            auto root = std::make_unique<ds::View>(name);
            root->StretchToParent();
            root->AddComponent<Marker>()->templateName = name;
            // Returns before the animator and the content are made, which leaves a holder of this
            // template with a null popupAnimation.
            if (name == "CacheTestPlain") return root;  // no animator
            auto* anim = root->AddComponent<KZ_PopupAnimation>();
            ds::View* content = root->CreateChild("Content");
            content->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
            anim->content = content;
            anim->animationType = PopupAnimationType::scale;
            // The comparison is evaluated first, so the flag is true for this one template and
            // false for the others.
            anim->destroyOnHide = name == "CacheTestDestroy";
            return root;
        });
    }

    KZ_PopupCache* Holder(const std::string& file, bool checkTablet = false) {
        return KZ_PopupCache::CreateHolder(canvasView, "Holder" + file, file, checkTablet);
    }

    int builds = 0;
};

TEST_F(PopupCacheTest, InstantiatesOnFirstOpeningAndReusesTheInstance) {
    KZ_PopupCache* holder = Holder("CacheTest");
    EXPECT_EQ(holder->view()->childCount(), 0u);
    // The lookup goes through the instance, so before the first opening it has to answer null
    // instead of building the popup.
    EXPECT_EQ(holder->GetOriginComponent<Marker>(), nullptr);  // never opened: nothing

    holder->view()->SetActive(true);
    ASSERT_TRUE(holder->objCache);
    ASSERT_TRUE(holder->popupAnimation);
    ds::View* first = holder->objCache.get();
    EXPECT_EQ(first->parent(), holder->view());
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(holder->GetOriginComponent<Marker>()->templateName, "CacheTest");
    int starts = 0;
    // Installed after the first opening, so that show is not counted. Hides pass false and add 0,
    // which leaves only reopenings in the count.
    holder->popupAnimation->onAnimationStart = [&](bool show) { starts += show ? 1 : 0; };

    // Opening an open holder does nothing: no second show.
    Run(0.3);
    holder->view()->SetActive(true);
    EXPECT_EQ(starts, 0);

    // The 0.3 s run above has to come first: the animator drops a hide request while its show
    // tween is still running.
    holder->OnHide();
    EXPECT_TRUE(holder->view()->activeSelf());  // the holder waits for the hide to finish
    Run(0.3);
    EXPECT_FALSE(holder->view()->activeSelf());
    EXPECT_FALSE(first->activeSelf());

    // Each half of the cycle waits 0.3 s, longer than the 0.2 s tween. With a shorter wait the
    // hide would be dropped, the holder would stay open, and the next activation would do nothing.
    for (int i = 0; i < 3; ++i) {
        holder->view()->SetActive(true);
        Run(0.3);
        holder->OnHide();
        Run(0.3);
    }
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(holder->objCache.get(), first);
    EXPECT_EQ(holder->view()->childCount(), 1u);
    // One build over four openings: the first one plus the three in the loop.
    EXPECT_EQ(builds, 1);
}

struct TemplateCase {
    const char* name;
    const char* device;  // DeviceProfile::FromName
    bool checkTablet;
    const char* expected;
};

// Inherits the cache fixture to get both the plain and the tablet template, so a wrong choice
// would still open something and shows up only in the marker.
class PopupTemplateTest : public PopupCacheTest,
                          public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(PopupTemplateTest, PicksTheTabletTemplateOnlyOnATabletWhenAsked) {
    const TemplateCase& c = GetParam();
    ds::DeviceProfile profile;
    ASSERT_TRUE(ds::DeviceProfile::FromName(c.device, profile));
    // The profile is set before the holder exists, so neither its creation nor the path lookup can
    // work from the previous screen.
    ds::Screen::SetProfile(profile);
    KZ_PopupCache* holder = Holder("CacheTest", c.checkTablet);
    // Checks the computed path, and the marker below checks the instance. For a tablet that was
    // asked for, the path is "Popups/tablet_CacheTest"; the other three cases give
    // "Popups/CacheTest".
    EXPECT_EQ(holder->GetTemplatePath(), std::string("Popups/") + c.expected);
    holder->view()->SetActive(true);
    ASSERT_NE(holder->GetOriginComponent<Marker>(), nullptr);
    EXPECT_EQ(holder->GetOriginComponent<Marker>()->templateName, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PopupTemplateTest,
    ::testing::Values(TemplateCase{"tabletAsked", "tablet", true, "tablet_CacheTest"},
                      TemplateCase{"tabletNotAsked", "tablet", false, "CacheTest"},
                      TemplateCase{"phoneAsked", "phone", true, "CacheTest"},
                      TemplateCase{"phoneNotAsked", "phone", false, "CacheTest"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupCacheTest, ATabletWithoutItsOwnTemplateOpensThePhoneOne) {
    ds::DeviceProfile tablet;
    ASSERT_TRUE(ds::DeviceProfile::FromName("tablet", tablet));
    ds::Screen::SetProfile(tablet);
    // The fixture registers no "tablet_CacheTestPlain", so asking for the tablet variant here has
    // to fall back to the plain name.
    KZ_PopupCache* holder = Holder("CacheTestPlain", true);
    holder->view()->SetActive(true);
    ASSERT_NE(holder->GetOriginComponent<Marker>(), nullptr);
    EXPECT_EQ(holder->GetOriginComponent<Marker>()->templateName, "CacheTestPlain");
}

TEST_F(PopupCacheTest, APopupThatDestroysItselfIsInstantiatedAnewAtTheNextOpening) {
    KZ_PopupCache* holder = Holder("CacheTestDestroy");
    holder->view()->SetActive(true);
    Run(0.3);
    // The id is kept instead of the pointer, since the new popup could be allocated at the address
    // of the destroyed one and a pointer comparison would then prove nothing.
    uint64_t firstId = holder->objCache->instanceId();
    holder->OnHide();
    Run(0.3);
    EXPECT_FALSE(holder->view()->activeSelf());
    // The reference has to read as empty once the view is destroyed, because that is what makes
    // the next opening build a new instance.
    EXPECT_FALSE(holder->objCache);
    EXPECT_EQ(holder->view()->childCount(), 0u);

    holder->view()->SetActive(true);
    ASSERT_TRUE(holder->objCache);
    EXPECT_NE(holder->objCache->instanceId(), firstId);
    EXPECT_TRUE(holder->objCache->activeInHierarchy());
    EXPECT_EQ(holder->view()->childCount(), 1u);
}

TEST_F(PopupCacheTest, ReopeningInTheFrameOfTheDestroyStillShowsAPopup) {
    KZ_PopupCache* holder = Holder("CacheTestDestroy");
    holder->view()->SetActive(true);
    Run(0.3);
    holder->OnHide();
    // Fires in the same tween stage as the end of the hide, after it: the old popup is waiting
    // for the frame's deferred destroys when the holder opens again.
    bool reopened = false;
    ds::Tweens::DelayedCall(KZ_PopupAnimation::ANIMATION_DURATION, [&] {
        // Records whether the holder was already closed at this moment. If the callback ran before
        // the hide ended, the activation below would change nothing and the later checks would
        // pass without testing the reopening.
        reopened = !holder->view()->activeSelf();
        holder->view()->SetActive(true);
    })->SetUpdate(true);
    Run(0.3);
    EXPECT_TRUE(reopened);
    ASSERT_TRUE(holder->objCache);
    EXPECT_TRUE(holder->objCache->activeInHierarchy());
    // Exactly one child: the old popup is gone and the destroy has not taken the new one with it.
    EXPECT_EQ(holder->view()->childCount(), 1u);
}

TEST_F(PopupCacheTest, AMissingTemplateLeavesNothingOnScreen) {
    KZ_PopupCache* holder = Holder("NoSuchPopup");
    holder->view()->SetActive(true);
    Run(0.1);
    EXPECT_FALSE(holder->objCache);
    EXPECT_EQ(holder->GetOriginComponent<Marker>(), nullptr);
    EXPECT_EQ(holder->view()->childCount(), 0u);
    // With no popup there is no hide animation to wait for, so the holder must switch itself off.
    // If it stayed active, the next activation would not count as an opening.
    holder->OnHide();
    EXPECT_FALSE(holder->view()->activeSelf());
}

TEST_F(PopupCacheTest, AHolderWithoutAnimatorClosesAtOnce) {
    KZ_PopupCache* holder = Holder("CacheTestPlain");
    holder->view()->SetActive(true);
    ASSERT_TRUE(holder->objCache);
    EXPECT_FALSE(holder->popupAnimation);
    // No time is run before the check, so closing has to happen inside the call itself.
    holder->OnHide();
    EXPECT_FALSE(holder->view()->activeSelf());
    holder->view()->SetActive(true);
    EXPECT_TRUE(holder->objCache->activeInHierarchy());
}

}  // namespace
