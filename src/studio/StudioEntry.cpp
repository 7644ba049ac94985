/*
 * Carries the chosen picture and the wish to open the studio across a scene load. A door stores
 * the selected photo, raises a flag and loads the studio's scene, which takes the flag when it is
 * built. OpenStudio tries the scene already up before it resorts to a load.
 */
#include "studio/StudioEntry.h"

#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_UserDataHub.h"
#include "studio/KZ_ImageDecoreManager.h"
#include "studio/StudioScene.h"

namespace {
bool& Requested() {
    static bool requested = false;
    return requested;
}

void LoadStudioScene() {
    // Raised before the load, so the flag is already set when the new scene is built.
    StudioEntry::RequestOnNextLoad();
    if (KZ_UserDataHub* m = KZ_UserDataHub::instance) m->LoadToScene(KZ_SceneType::decore, 1);
}
}  // namespace

StudioEntry::Hooks& StudioEntry::hooks() {
    static Hooks h;
    return h;
}

void StudioEntry::OpenPicture(int imageId) {
    KZ_GameData::SetSelectedPhoto(imageId);
    LoadStudioScene();
}

void StudioEntry::OpenNewPicture() {
    KZ_GameData::SetSelectedPhoto(-1);
    LoadStudioScene();
}

void StudioEntry::OpenStudio() {
    if (!StudioScene::Open()) LoadStudioScene();
}

bool StudioEntry::SaveCurrentPicture() {
    KZ_ImageDecoreManager* studio = KZ_ImageDecoreManager::instance;
    if (!studio || !studio->isActiveAndEnabled()) return false;
    studio->SaveData();
    return true;
}

bool StudioEntry::IsOpen() {
    KZ_ImageDecoreManager* studio = KZ_ImageDecoreManager::instance;
    return studio && studio->isActiveAndEnabled();
}

void StudioEntry::RequestOnNextLoad() {
    Requested() = true;
}

bool StudioEntry::TakeRequest() {
    bool r = Requested();
    // Cleared as it is read, so one request opens the studio once.
    Requested() = false;
    return r;
}
