/*
 * Bridges the paint screens to the app's global managers. Each call looks up the manager's static
 * instance at that moment and does nothing, or returns null, when it is absent; a scene change
 * instead falls back to the engine's own scene loader.
 */
#include "paint/PaintServices.h"

#include "core/KZ_CharacterDecoreData.h"
#include "core/KZ_ServiceHub.h"
#include "core/KZ_UserDataHub.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "studio/StudioEntry.h"
#include "ui/popup/KZ_MainPopupController.h"

void PaintServices::LoadScene(int sceneId) {
    if (KZ_UserDataHub* m = KZ_UserDataHub::instance) {
        m->LoadToScene(sceneId, 1);
        return;
    }
    if (ds::Engine::Exists()) ds::Engine::Get().scenes().LoadSceneAsync(sceneId);
}

KZ_AnalyticsEventManager* PaintServices::Analytics() {
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    return hub ? hub->analyticsEvent() : nullptr;
}

void PaintServices::SelectDoll(const KZ_CharacterDecoreData& doll) {
    if (KZ_UserDataHub* m = KZ_UserDataHub::instance) m->SetSelectedCharacter(doll);
}

void PaintServices::ReopenGalleryInStudio() {
    // The flag needs the user data hub, while the studio request below is made even without one.
    if (KZ_UserDataHub* m = KZ_UserDataHub::instance) m->isShowPaintGallery = true;
    StudioEntry::RequestOnNextLoad();  // scene 3 opens on the studio, which reopens the gallery
}

void PaintServices::HideRandomGift() {
    if (KZ_UserDataHub* m = KZ_UserDataHub::instance)
        if (KZ_MainPopupController* popups = m->mainPopupController.get())
            popups->DisableGiftImmediate();
}
