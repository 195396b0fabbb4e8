// The small pictures of the program's dialogs, drawn in code so that the player carries no image
// files: the message dialog's question and alert icons and the exit-password dialog's locks.
#pragma once

#include <QPixmap>

namespace folvane {

constexpr int kDialogIconSize = 32;

// Each picture is drawn once and shared; all are 32 x 32 with a transparent background.
const QPixmap& QuestionIcon();
const QPixmap& AlertIcon();
const QPixmap& ClosedLockPicture();
const QPixmap& OpenLockPicture();

}  // namespace folvane
