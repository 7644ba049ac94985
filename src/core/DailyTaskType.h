// The daily quests, in the order of the quest list. Their names (not their numbers) make the
// quest-completed preference keys, so renaming one resets that quest for every player.
#pragma once
#include <string_view>

enum class DailyTaskType {
    login = 0,
    photo = 1,
    addDoll = 2,
    spin = 3,
    ads = 4,
    share = 5,
    hair = 6,
    dress = 7,
    subface = 8,
    wardrobe = 9,
    dailyDeal = 10,
};

inline constexpr int kDailyTaskTypeCount = 11;

// The task's name as the keys spell it ("login", "addDoll", ...); "" for a value outside the list.
constexpr std::string_view DailyTaskTypeName(DailyTaskType type) {
    switch (type) {
        case DailyTaskType::login:
            return "login";
        case DailyTaskType::photo:
            return "photo";
        case DailyTaskType::addDoll:
            return "addDoll";
        case DailyTaskType::spin:
            return "spin";
        case DailyTaskType::ads:
            return "ads";
        case DailyTaskType::share:
            return "share";
        case DailyTaskType::hair:
            return "hair";
        case DailyTaskType::dress:
            return "dress";
        case DailyTaskType::subface:
            return "subface";
        case DailyTaskType::wardrobe:
            return "wardrobe";
        case DailyTaskType::dailyDeal:
            return "dailyDeal";
    }
    return "";
}
