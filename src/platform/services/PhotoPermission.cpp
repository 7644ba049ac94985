/*
 * Maps a photo permission status to fixed text, and a value outside the three enumerators falls
 * through to "?".
 */
#include "platform/services/PhotoPermission.h"

namespace ds {

const char* ToString(PhotoPermissionStatus status) {
    switch (status) {
        case PhotoPermissionStatus::NotDetermined:
            return "NotDetermined";
        case PhotoPermissionStatus::Granted:
            return "Granted";
        case PhotoPermissionStatus::Denied:
            return "Denied";
    }
    return "?";
}

}  // namespace ds
