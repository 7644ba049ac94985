// The loader of one screen's native ads; holds nothing and loads nothing yet.
#pragma once

class KZ_ServiceNativeAdManager {};
