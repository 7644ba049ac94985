// Where a native ad would sit in a screen. No native ad is requested or shown yet.
#pragma once
#include "platform/core/Component.h"

class KZ_ServiceNativeAd : public ds::ComponentT<KZ_ServiceNativeAd> {};
