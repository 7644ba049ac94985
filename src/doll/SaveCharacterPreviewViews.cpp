/*
 * Builds the naming popup's views in code and wires them to a KZ_SaveCharacterPreview. Build and
 * the registered prefab both add the component to a root view and pass it to Fill, so the two
 * routes give the same layout. Fill creates the views from the top down, connects the save button,
 * and finally hands the references to the component, which does the rest.
 */
#include "doll/SaveCharacterPreviewViews.h"

#include "doll/KZ_SaveCharacterPreview.h"
#include "platform/core/View.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/popup/PopupKit.h"

namespace {

constexpr uint32_t kAlert = 0xFF3B5C;

void Fill(ds::View* root, KZ_SaveCharacterPreview* popup) {
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root, {.title = "NAME YOUR DOLL", .panelSize = {920, 680}});
    ds::View* body = p.body;

    ds::Text* prompt = PopupKit::BuildText(body, "Prompt", "Give your doll a name");
    prompt->view()->Place({0.5f, 1}, {0, -16}, {800, 64});

    ds::Image* field = PopupKit::BuildImage(body, "InputName", "ui/input_field");
    field->view()->Place({0.5f, 1}, {0, -104}, {780, 128});
    auto* input = field->view()->AddComponent<ds::InputField>();
    // This limit counts code points while the name rule counts UTF-16 units, so seven emoji can be
    // typed here and are then refused as 14/12.
    input->characterLimit = SaveCharacterPreviewViews::kInputCodePointLimit;

    // Text, placeholder and caret live in a clipped area left of the length, so even a name of
    // wide letters never runs over it.
    ds::View* area = field->view()->CreateChild("TextArea");
    area->StretchToParent(40, 8, 150, 0);
    area->AddComponent<ds::Mask>();
    ds::Text* text = PopupKit::BuildText(area, "Text", "", 48, ds::FontStyle::Bold);
    text->view()->StretchToParent();
    text->SetAlignment(ds::TextAnchor::MiddleLeft);
    text->SetWrap(false);
    input->textComponent = text;
    ds::Text* placeholder =
        PopupKit::BuildText(area, "Placeholder", "Type a name", 44, ds::FontStyle::Medium,
                            ds::Color::Hex(PopupKit::kPlum, 0.4f));
    placeholder->view()->StretchToParent();
    placeholder->SetAlignment(ds::TextAnchor::MiddleLeft);
    placeholder->SetWrap(false);
    input->placeholder = placeholder;

    // The text given here is only the first one; CheckStatusName rewrites it whenever the popup is
    // enabled or the input changes.
    ds::Text* length =
        PopupKit::BuildText(field->view(), "Length", "0/12", 32, ds::FontStyle::Medium,
                            ds::Color::Hex(PopupKit::kPlum, 0.6f));
    // The box takes 110 units plus the 36 of its offset, 146 in all, which fits the 150 that
    // TextArea leaves free. Widen one and the other must follow.
    length->view()->Place({1, 0.5f}, {-36, 4}, {110, 64});
    length->SetAlignment(ds::TextAnchor::MiddleRight);
    length->SetWrap(false);

    ds::Text* status =
        PopupKit::BuildText(body, "Status", "", 32, ds::FontStyle::Bold, ds::Color::Hex(kAlert));
    status->view()->Place({0.5f, 1}, {0, -244}, {780, 56});
    status->SetAlignment(ds::TextAnchor::MiddleLeft);
    status->SetWrap(false);
    // The line does not wrap, so a long localised text has to shrink to fit the 780 units.
    status->SetBestFit(true, 24);

    ds::Button* save = PopupKit::BuildButton(body, "SaveButton", "SAVE");
    save->view()->Place({0.5f, 0}, {0, 16}, {440, 128});
    ds::Ref<KZ_SaveCharacterPreview> self = popup;
    save->onClick.AddListener([self] {
        if (self) self->StartSaving();
    });

    // Awake subscribes to inputName and OnEnable writes to all four, so they must be set before
    // the popup is first shown.
    popup->inputName = input;
    popup->txtStatus = status;
    popup->txtLength = length;
    popup->btnSave = save;
}

}  // namespace

KZ_SaveCharacterPreview* SaveCharacterPreviewViews::Build(ds::View* parent,
                                                          const std::string& name) {
    ds::View* root = parent->CreateChild(name);
    // Switched off before the component is added, since its references are still null until Fill
    // returns.
    root->SetActive(false);
    auto* popup = root->AddComponent<KZ_SaveCharacterPreview>();
    Fill(root, popup);
    return popup;
}

void SaveCharacterPreviewViews::RegisterPrefabs() {
    // The callback builds a new view tree on each call and passes its ownership to the caller.
    ds::Resources::RegisterPrefab(kPrefab, [] {
        auto root = std::make_unique<ds::View>("PopupSaveCharacter");
        auto* popup = root->AddComponent<KZ_SaveCharacterPreview>();
        Fill(root.get(), popup);
        return root;
    });
}
