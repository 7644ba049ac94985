/*
 * Awake claims the static pointer for the first copy and keeps its root across scene loads,
 * OnDestroy gives the pointer back, and the LogEvent overloads ignore their arguments.
 */
#include "services/KZ_SocialEventManager.h"

KZ_SocialEventManager* KZ_SocialEventManager::instance = nullptr;

void KZ_SocialEventManager::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        ds::Destroy(view());
        return;
    }
    ds::DontDestroyOnLoad(view()->root());
}

void KZ_SocialEventManager::OnDestroy() {
    // A rejected duplicate is destroyed too and must not clear the live copy's pointer.
    if (instance == this) instance = nullptr;
}

void KZ_SocialEventManager::LogEvent(const std::string&) {}

void KZ_SocialEventManager::LogEvent(const std::string&, const std::string&, const std::string&) {}

void KZ_SocialEventManager::LogEvent(const std::string&, const std::string&, const std::string&,
                                     const std::string&, const std::string&) {}
