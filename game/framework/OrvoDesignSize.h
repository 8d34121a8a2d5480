#pragma once

// The design sizes the layouts are drawn for. Every layout and every sprite placed by code is
// scaled from one of them to the window (OrvoScreenManager's scale functions, OrvoReaderManager).
struct OrvoDesignSize {
    float width;
    float height;
};

// Game screens: the map, the home screen, every activity.
inline constexpr OrvoDesignSize kScreenDesign{1024.f, 768.f};
// Service pop-ups (consent, policy dialog, support, rating) and the loading curtain's logo.
inline constexpr OrvoDesignSize kPopupDesign{1024.f, 680.f};
