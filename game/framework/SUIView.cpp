#include "game/framework/SUIView.h"

SUIView::SUIView() {
    // Modal: a fixed priority before every view and the drag guard; no sound tick.
    setTouchPriority(kTouchPriority, false);
}

void SUIView::onEnter() {
    OrvoBaseView::onEnter();
}

void SUIView::onExit() {
    OrvoBaseView::onExit();
}
