#pragma once

class QLabel;
class QWidget;

namespace HUDText {
// The overlay's empty-list text: 11 pt regular slate blue, padded 12 all round, left aligned.
QLabel *emptyLabel(QWidget *parent);
} // namespace HUDText
