// The social SDK's event sink. The game calls it beside the analytics logger at a few
// milestones (first open, campaign days, doll saves, checkouts and purchases) and alone for
// sessions; this version of the game sends nothing through it, so every call is a no-op.
// A scene singleton that survives scene loads; a second copy destroys its view.
#pragma once
#include <string>

#include "platform/core/Component.h"

class KZ_SocialEventManager : public ds::ComponentT<KZ_SocialEventManager> {
  public:
    // The live sink, or null before its scene ran.
    static KZ_SocialEventManager* instance;

    void Awake() override;
    void OnDestroy() override;

    // Sends nothing.
    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& paramName,
                  const std::string& paramValue);
    void LogEvent(const std::string& eventName, const std::string& paramName,
                  const std::string& paramValue, const std::string& paramName2,
                  const std::string& paramValue2);
};
