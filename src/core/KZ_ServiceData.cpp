/*
 * Maps the service flags and counters onto integer preference entries through four local helpers,
 * which hold the encoding in one place. A getter and its setter must name the same key constant,
 * and the getter alone supplies the default for a key not stored yet.
 */
#include "core/KZ_ServiceData.h"

#include "core/KZ_ServiceKeyname.h"
#include "platform/prefs/PrefsStore.h"

namespace {

// The fallback is passed as 1 or 0 so that it goes through the same test as a stored value; a
// stored 2 reads as false.
bool GetBool(const char* key, bool fallback) {
    return ds::PrefsStore::Default().GetInt(key, fallback ? 1 : 0) == 1;
}
void SetBool(const char* key, bool value) {
    ds::PrefsStore::Default().SetInt(key, value ? 1 : 0);
}
int GetInt(const char* key, int fallback) {
    return ds::PrefsStore::Default().GetInt(key, fallback);
}
void SetInt(const char* key, int value) {
    ds::PrefsStore::Default().SetInt(key, value);
}

}  // namespace

bool KZ_ServiceData::noAds() {
    return GetBool(KZ_ServiceKeyname::keyNoAd, false);
}
void KZ_ServiceData::SetNoAds(bool value) {
    SetBool(KZ_ServiceKeyname::keyNoAd, value);
}
bool KZ_ServiceData::playedGame() {
    return GetBool(KZ_ServiceKeyname::keyPlayedGame, false);
}
void KZ_ServiceData::SetPlayedGame(bool value) {
    SetBool(KZ_ServiceKeyname::keyPlayedGame, value);
}
bool KZ_ServiceData::acceptedGDPR() {
    return GetBool(KZ_ServiceKeyname::keyAcceptedGDPR, false);
}
void KZ_ServiceData::SetAcceptedGDPR(bool value) {
    SetBool(KZ_ServiceKeyname::keyAcceptedGDPR, value);
}
int KZ_ServiceData::videoCount() {
    return GetInt(KZ_ServiceKeyname::keyVideoCount, 0);
}
// Stores the total as given, so counting one more video means reading videoCount() first and
// passing that plus one.
void KZ_ServiceData::SetVideoCount(int value) {
    SetInt(KZ_ServiceKeyname::keyVideoCount, value);
}
int KZ_ServiceData::interCount() {
    return GetInt(KZ_ServiceKeyname::keyInterCount, 0);
}
void KZ_ServiceData::SetInterCount(int value) {
    SetInt(KZ_ServiceKeyname::keyInterCount, value);
}
int KZ_ServiceData::crossProductIndex() {
    return GetInt(KZ_ServiceKeyname::keyCrossProductIndex, 0);
}
void KZ_ServiceData::SetCrossProductIndex(int value) {
    SetInt(KZ_ServiceKeyname::keyCrossProductIndex, value);
}
