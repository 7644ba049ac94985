// The asset loading half of KZ_GameConfigScriptableObject, kept apart so the parser builds without
// the engine (fuzzing, tools).
#include "core/KZ_GameConfigScriptableObject.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"

bool KZ_GameConfigScriptableObject::LoadAsset(KZ_GameConfigScriptableObject& out,
                                              const std::string& path) {
    std::optional<std::string> text = ds::Resources::LoadText(path);
    if (!text) {
        ds::Log::Error("{}: (file): missing from the assets", path);
        return false;
    }
    std::string error;
    if (!FromJson(*text, path, out, &error)) {
        ds::Log::Error(error);
        return false;
    }
    return true;
}
