/*
 * Loads the audience's comments when the panel is created, preferring the player's language, and
 * cuts them into a list from which random entries are drawn. Enabling the panel starts the endless
 * climb of its first child. The icon and comment getters return an empty string while their list
 * is empty.
 */
#include "battle/CommentPanel.h"

#include "core/KZ_Utilities.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/tween/Tweens.h"
#include "ui/localization/KZ_Localization.h"

std::vector<std::string> CommentPanel::SplitComments(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('#', start);
        // Without a further '#' the piece runs to the end of the text, and start then lands one
        // past it, which ends the loop: "a # b#" yields "a" and "b".
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        size_t a = piece.find_first_not_of(" \t\r\n");
        size_t b = piece.find_last_not_of(" \t\r\n");
        if (a != std::string::npos) out.push_back(piece.substr(a, b - a + 1));
        start = end + 1;
    }
    return out;
}

void CommentPanel::Awake() {
    // The audience cheers in the player's language where that pool exists ("<path>_<id>").
    std::optional<std::string> text;
    if (KZ_Localization* loc = KZ_Localization::instance) {
        int lang = loc->currentLanguageIndex;
        if (lang >= 0 && lang < static_cast<int>(loc->languageIds.size()))
            text = ds::Resources::LoadText(textDataComments + "_" + loc->languageIds[lang]);
    }
    if (!text) text = ds::Resources::LoadText(textDataComments);
    if (!text) {
        ds::Log::Error("comment feed: {} not found (the bubbles stay empty)", textDataComments);
        return;
    }
    listComments = SplitComments(*text);
}

void CommentPanel::OnEnable() {
    StartAnimation();
}

void CommentPanel::StartAnimation() {
    ds::View* first = view()->child(0);
    if (!first) return;
    // Enabling the panel again would otherwise leave the old endless tween moving the same child.
    if (scroll_) scroll_->Kill();
    scroll_ = ds::Tweens::AnchorPosY(first, 0, 15)->SetEase(ds::Ease::Linear)->SetLoops(-1);
}

std::string CommentPanel::GetRandomIcon() const {
    if (listIconSprites.empty()) return {};
    // The size can be the upper bound because RandomRange leaves that bound out.
    return listIconSprites[static_cast<size_t>(
        KZ_Utilities::RandomRange(0, static_cast<int>(listIconSprites.size())))];
}

std::string CommentPanel::GetRandomComment() const {
    if (listComments.empty()) return {};
    return listComments[static_cast<size_t>(
        KZ_Utilities::RandomRange(0, static_cast<int>(listComments.size())))];
}

std::string CommentPanel::GetRandomReactionCount() {
    return std::to_string(KZ_Utilities::RandomRange(100, 999));
}

std::vector<std::string> CommentPanel::GetShuffleSprites() const {
    std::vector<std::string> copy = listIconSprites;
    KZ_Utilities::Shuffle(copy);
    return copy;
}
