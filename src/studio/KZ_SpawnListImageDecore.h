// Marks the view palette pages are created under. It has no fields and no behaviour.
#pragma once
#include "platform/core/Component.h"

class KZ_SpawnListImageDecore : public ds::ComponentT<KZ_SpawnListImageDecore> {};
