/*
 * Turns a share outcome into fixed text; a value outside the enum gives "?" instead of null.
 */
#include "platform/services/ShareSheet.h"

namespace ds {

const char* ToString(ShareResult result) {
    switch (result) {
        case ShareResult::Shared:
            return "Shared";
        case ShareResult::Cancelled:
            return "Cancelled";
        case ShareResult::Failed:
            return "Failed";
    }
    return "?";
}

}  // namespace ds
