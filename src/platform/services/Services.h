// The native services the game calls, one current implementation each: the desktop sandboxes by
// default, fakes in tests, real SDK bridges per platform later. Main thread only.
#pragma once
#include <memory>

#include "platform/services/MailComposer.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/services/PhotoPermission.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/UrlOpener.h"

namespace ds {

struct Services {
    std::shared_ptr<ShareSheet> share;
    std::shared_ptr<PhotoLibrary> photos;
    std::shared_ptr<PhotoPermission> photoPermission;
    std::shared_ptr<UrlOpener> url;
    std::shared_ptr<MailComposer> mail;

    // The registry; filled with the sandboxes on first use. Assign a member to replace it.
    static Services& Get();
    // Puts the sandboxes back in every slot (after a test swapped in fakes).
    static void ResetToSandbox();
};

}  // namespace ds
