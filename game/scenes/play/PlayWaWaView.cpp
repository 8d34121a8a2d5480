/*
 * Shows the doll choices through playpicker, hands a tapped number to PlayView::addWaWa and on
 * confirmation moves the scene to PLAY_STEP_NAIZUI_NV.
 */
#include "game/scenes/play/PlayWaWaView.h"

#include <new>

#include "game/scenes/play/PlayPicker.h"
#include "game/scenes/play/PlayView.h"

PlayWaWaView* PlayWaWaView::create() {
    return createHelper(new (std::nothrow) PlayWaWaView());
}

void PlayWaWaView::onRun() {
    playpicker::build(this, kLayoutFile, "wawa", true);
}

void PlayWaWaView::onToolClick(sprout::Touch* touch) {
    (void)touch;
    playpicker::onClick(
        this, "wawa",
        [this](int number) {
            PlayView* scene = playpicker::scene(this);
            // The step check keeps a late tap from changing the doll after the scene has moved on.
            if (scene && scene->getStep() == PLAY_STEP_WAWA_XUAN) scene->addWaWa(number);
        },
        [this] {
            if (PlayView* scene = playpicker::scene(this)) scene->onChangeStep(PLAY_STEP_NAIZUI_NV);
        });
}
