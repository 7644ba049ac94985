/*
 * Draws one random tip from newline-separated text whenever the card is enabled, and passes the OK
 * tap to the ads controller if there is one.
 */
#include "collection/PopupTabInter.h"

#include <sstream>
#include <vector>

#include "core/KZ_ServiceHub.h"
#include "core/KZ_Utilities.h"
#include "platform/ui/Text.h"
#include "services/ads/KZ_AdsControllerBase.h"

void PopupTabInter::UpdateTipMessage() {
    std::vector<std::string> lines;
    std::istringstream in(listTextTipMessage);
    for (std::string line; std::getline(in, line);) {
        // CRLF text leaves a '\r' on each line, which would make a blank line count as a tip.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    if (lines.empty() || !txtTipMessage) return;
    txtTipMessage->SetText(lines[KZ_Utilities::RandomRange(0, static_cast<int>(lines.size()))]);
}

void PopupTabInter::OnOkTapped() {
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    if (hub && hub->adsController()) hub->adsController()->ShowInter("popup_tab_inter");
}
