#pragma once

namespace sprout {
class Node;
}

// The banner rule the cross-promotion views share: each hides the banner while it is open, and
// the last one to close shows it again. A closing view renames itself first (the "removed_"
// names), so it no longer counts as open.
namespace CrossPromoBanner {

inline constexpr const char* kPageName = "app_view";
inline constexpr const char* kRemovedPageName = "removed_app_view";
inline constexpr const char* kExitDialogName = "tuichu_view";
inline constexpr const char* kRemovedExitDialogName = "removed_tuichu_view";
inline constexpr const char* kSuggestionsName = "cai_view";

// Whether a more-games page, an exit dialog or a suggestions pop-up stands in `parent`, or a
// suggestions pop-up in the pop-up layer.
bool othersOpen(sprout::Node* parent);
// Shows the banner again unless othersOpen(parent).
void showUnlessOthersOpen(sprout::Node* parent);

}  // namespace CrossPromoBanner
