/*
 * Holds the hub's static instance pointer and its hooks, created on first use.
 */
#include "core/KZ_UserDataHub.h"

KZ_UserDataHub* KZ_UserDataHub::instance = nullptr;

KZ_UserDataHub::Hooks& KZ_UserDataHub::hooks() {
    static Hooks h;
    return h;
}
