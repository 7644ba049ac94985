#include "ui/popup/KZ_PopupCache.h"

#include "core/KZ_Utilities.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "ui/popup/KZ_PopupAnimation.h"

KZ_PopupCache* KZ_PopupCache::CreateHolder(ds::View* parent, const std::string& name,
                                           const std::string& fileName, bool checkTablet) {
    ds::View* v = parent->CreateChild(name);
    v->SetActive(false);  // before the component, so nothing loads until it is opened
    v->StretchToParent();
    auto* cache = v->AddComponent<KZ_PopupCache>();
    cache->popupFileName = fileName;
    cache->checkTablet = checkTablet;
    return cache;
}

std::string KZ_PopupCache::GetTemplatePath() const {
    if (checkTablet && KZ_Utilities::isTablet())
        return std::string(kFolder) + "tablet_" + popupFileName;
    return std::string(kFolder) + popupFileName;
}

void KZ_PopupCache::OnShow() {
    // A popup that destroyed itself on hiding is only gone at the end of its frame.
    if (objCache && objCache->pendingDestroy()) objCache = nullptr;
    if (!objCache && !Instantiate()) return;
    objCache->SetActive(true);
}

void KZ_PopupCache::OnHide() {
    if (KZ_PopupAnimation* anim = popupAnimation.get()) {
        anim->OnHide();
        return;
    }
    view()->SetActive(false);
}

bool KZ_PopupCache::Instantiate() {
    std::string path = GetTemplatePath();
    std::string phonePath = std::string(kFolder) + popupFileName;
    if (path != phonePath && !ds::Resources::HasPrefab(path)) {
        // A popup without its own tablet layout still opens, in its phone layout.
        ds::Log::Warn("[popup] no tablet template '{}', using '{}'", path, phonePath);
        path = phonePath;
    }
    const ds::View* tmpl = ds::Resources::LoadPrefab(path);  // prints its own line when missing
    if (!tmpl) return false;
    auto copy = ds::InstantiateDetached(tmpl);
    // Attached switched off, so the holder's callback is in place before the first show runs.
    copy->SetActive(false);
    ds::View* popup = view()->AddChild(std::move(copy));
    objCache = popup;
    popupAnimation = popup->GetComponent<KZ_PopupAnimation>();
    if (KZ_PopupAnimation* anim = popupAnimation.get()) {
        ds::Ref<ds::View> holder = view();
        anim->onCompleted = [holder](bool isShow) {
            if (!isShow && holder) holder->SetActive(false);
        };
    }
    return true;
}
