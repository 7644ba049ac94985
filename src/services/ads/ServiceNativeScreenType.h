// The screens that could carry a native ad.
#pragma once

enum class ServiceNativeScreenType { wardrobe = 0, gallery = 1, quest = 2 };
