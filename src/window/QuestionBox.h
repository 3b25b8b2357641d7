#pragma once
// The records-reset question. Its default answer is No, and a key held down since before
// it opened answers nothing: the Enter that asked, held a moment too long, repeats, and
// the repeats must never answer Yes and wipe the records. Yes takes a deliberate choice:
// a click, Y, or Tab to it and then Enter or Space.

#include <QString>

class QWidget;

namespace dorobera {

// Runs the modal Yes/No box; true for Yes.
bool AskYesNoDefaultNo(QWidget* parent, const QString& title, const QString& question);

} // namespace dorobera
