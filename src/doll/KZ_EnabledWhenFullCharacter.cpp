/*
 * Turns the ad button on from two saved dolls up.
 */
#include "doll/KZ_EnabledWhenFullCharacter.h"

void KZ_EnabledWhenFullCharacter::Start() {
    if (!adButton) return;
    size_t dolls = savedDollCount ? savedDollCount() : 0;
    adButton->SetActive(dolls > 1);
}
