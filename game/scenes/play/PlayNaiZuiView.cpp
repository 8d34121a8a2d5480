/*
 * Lets the player pick a pacifier, using the shared playpicker code for layout, taps and closing,
 * and supplies only what a pick and a confirm mean in the scene's current step.
 */
#include "game/scenes/play/PlayNaiZuiView.h"

#include <new>

#include "game/scenes/play/PlayPicker.h"
#include "game/scenes/play/PlayView.h"

PlayNaiZuiView* PlayNaiZuiView::create() {
    return createHelper(new (std::nothrow) PlayNaiZuiView());
}

void PlayNaiZuiView::onRun() {
    playpicker::build(this, kLayoutFile, "naizui", false);
}

void PlayNaiZuiView::onToolClick(sprout::Touch* touch) {
    (void)touch;
    playpicker::onClick(
        this, "naizui",
        [this](int number) {
            PlayView* scene = playpicker::scene(this);
            if (!scene) return;
            if (scene->getStep() == PLAY_STEP_NAIZUI_NV_XUAN) scene->addNaiZui1(number);
            if (scene->getStep() == PLAY_STEP_NAIZUI_NAN_XUAN) scene->addNaiZui2(number);
        },
        [this] {
            PlayView* scene = playpicker::scene(this);
            if (!scene) return;
            // The else matters: onChangeStep changes the value tested, and one confirm must
            // advance the scene by one transition only.
            if (scene->getStep() == PLAY_STEP_NAIZUI_NV_XUAN)
                scene->onChangeStep(PLAY_STEP_NAIZUI_NAN);
            else if (scene->getStep() == PLAY_STEP_NAIZUI_NAN_XUAN)
                scene->onChangeStep(PLAY_STEP_XI_NAIZUI);
        });
}
