#include "platform/services/Services.h"

#include "platform/services/SandboxMailComposer.h"
#include "platform/services/SandboxPhotoLibrary.h"
#include "platform/services/SandboxPhotoPermission.h"
#include "platform/services/SandboxShareSheet.h"
#include "platform/services/SandboxUrlOpener.h"

namespace ds {
namespace {

// The sandboxes resolve folders and presenters at each call, so creating them early is harmless.
Services Sandboxes() {
    Services s;
    s.share = std::make_shared<SandboxShareSheet>();
    s.photos = std::make_shared<SandboxPhotoLibrary>();
    s.photoPermission = std::make_shared<SandboxPhotoPermission>();
    s.url = std::make_shared<SandboxUrlOpener>();
    s.mail = std::make_shared<SandboxMailComposer>();
    return s;
}

}  // namespace

Services& Services::Get() {
    static Services services = Sandboxes();
    return services;
}

void Services::ResetToSandbox() {
    Get() = Sandboxes();
}

}  // namespace ds
