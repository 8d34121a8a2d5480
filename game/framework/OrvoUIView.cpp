#include "game/framework/OrvoUIView.h"

OrvoUIView::OrvoUIView() {
    // Modal: a fixed priority before every view and the drag guard; no sound tick.
    setTouchPriority(kTouchPriority, false);
}

void OrvoUIView::onEnter() {
    OrvoBaseView::onEnter();
}

void OrvoUIView::onExit() {
    OrvoBaseView::onExit();
}
