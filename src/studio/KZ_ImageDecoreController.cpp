/*
 * Resolves a palette page's resource name from its tab number and keeps the user data manager's
 * decoreController slot pointing at the live tab bar.
 */
#include "studio/KZ_ImageDecoreController.h"

#include "core/KZ_UserDataHub.h"

std::string KZ_ImageDecoreController::PagePath(int index) {
    return "ImageDecoreScrolls/ImageDecore_" + std::to_string(index) + "_scrollview";
}

std::string KZ_ImageDecoreController::GetScrollPageName(int decoreId) const {
    return PagePath(decoreId);
}

void KZ_ImageDecoreController::Start() {
    OnDecoreTabClicked(GetDefaultIndex());
    if (KZ_UserDataHub* m = KZ_UserDataHub::instance) m->decoreController = this;
}

void KZ_ImageDecoreController::OnDestroy() {
    KZ_UserDataHub* m = KZ_UserDataHub::instance;
    // The slot is cleared just when it still holds this object, so a controller registered since
    // then stays.
    if (m && m->decoreController.get() == this) m->decoreController = nullptr;
}
