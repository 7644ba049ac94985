#include "studio/KZ_ImageDecoreController.h"

#include "core/hub/KZ_UserDataManager.h"

std::string KZ_ImageDecoreController::PagePath(int index) {
    return "ImageDecoreScrolls/ImageDecore_" + std::to_string(index) + "_scrollview";
}

std::string KZ_ImageDecoreController::GetScrollPageName(int decoreId) const {
    return PagePath(decoreId);
}

void KZ_ImageDecoreController::Start() {
    OnDecoreTabClicked(GetDefaultIndex());
    if (KZ_UserDataManager* m = KZ_UserDataManager::instance) m->decoreController = this;
}

void KZ_ImageDecoreController::OnDestroy() {
    KZ_UserDataManager* m = KZ_UserDataManager::instance;
    if (m && m->decoreController.get() == this) m->decoreController = nullptr;
}
