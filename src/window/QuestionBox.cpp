#include "window/QuestionBox.h"

#include "window/KeyRepeats.h"

#include <QMessageBox>

namespace dorobera {

bool AskYesNoDefaultNo(QWidget* parent, const QString& title, const QString& question) {
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    // Seen by the whole application while the box is open, so it holds whichever of the
    // box's buttons has the focus.
    const KeyRepeats heldKeys(true);
    const int answer = box.exec();
    return answer == QMessageBox::Yes;
}

} // namespace dorobera
