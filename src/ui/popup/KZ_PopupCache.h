// A light holder that stands in a scene for a heavy popup. The first activation of the holder's
// view loads the popup's template ("Popups/<popupFileName>", registered with
// ds::Resources::RegisterPrefab), instantiates it under the holder and keeps the instance for the
// rest of the scene; every activation then shows it. Closing goes through OnHide(): the popup
// plays its hide and the holder switches itself off when the hide has finished.
//
// Opening a holder = activating its view (holders are made inactive: see CreateHolder).
#pragma once
#include <string>

#include "platform/core/Component.h"

class KZ_PopupAnimation;

class KZ_PopupCache : public ds::ComponentT<KZ_PopupCache> {
  public:
    // Resource folder of the popup templates.
    static constexpr const char* kFolder = "Popups/";

    // Template name inside the folder.
    std::string popupFileName;
    // Use the "tablet_" variant of the template on a tablet (KZ_Utilities::isTablet).
    bool checkTablet = false;
    // The instantiated popup, kept until the scene ends (null again if it destroyed itself).
    ds::Ref<ds::View> objCache;
    // The animator on the instantiated popup's root, if it has one.
    ds::Ref<KZ_PopupAnimation> popupAnimation;

    // A new inactive holder under `parent`, stretched over it, for template `fileName`.
    static KZ_PopupCache* CreateHolder(ds::View* parent, const std::string& name,
                                       const std::string& fileName, bool checkTablet = false);

    // Instantiates the popup on first use (or after it destroyed itself), then activates it.
    // A missing template leaves nothing on screen (one console line).
    void OnShow();
    // Hides the popup with its animation, or switches the holder off at once without animator.
    void OnHide();
    // "Popups/tablet_<name>" when checkTablet is set and the device is a tablet, else
    // "Popups/<name>".
    std::string GetTemplatePath() const;
    // The component of type T on the instantiated popup's root; null before the first opening.
    template <class T>
    T* GetOriginComponent() const {
        ds::View* v = objCache.get();
        return v ? v->GetComponent<T>() : nullptr;
    }

    // Opening the holder opens the popup.
    void OnEnable() override { OnShow(); }

  private:
    bool Instantiate();
};
