#pragma once

#include <QString>
#include <functional>

class PaintedButton;

// The settings page's small button tinted ice cyan, 22 points high and as wide as its title:
// bordered (tinted text on a faint tinted fill) or prominent (dark text on the tint; a checked
// bordered one looks prominent too, for a row of choices). A click calls `action`.
PaintedButton *makeSmallTintedButton(const QString &title, bool prominent, std::function<void()> action);
